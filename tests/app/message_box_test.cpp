// The real question box: only its two buttons answer it.
#include "app/real_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Asks through the real box and acts on it once it is up, as a user would.
IMessages::Answer AskAndThen(const std::function<void(QMessageBox &)> &act)
{
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            poll.stop();
            act(*box);
        } else if (++waited > 500) { // never left hanging on a box that did not come
            poll.stop();
            ADD_FAILURE() << "the question box did not come up";
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    poll.start(10);
    BoxMessages messages;
    return messages.AskYesNo(nullptr, QStringLiteral("Caption"), QStringLiteral("Take it up?"));
}

TEST(QuestionBox, OnlyItsTwoButtonsAnswer)
{
    using Answer = IMessages::Answer;
    const struct
    {
        const char *name;
        std::function<void(QMessageBox &)> act;
        Answer expected;
    } cases[] = {
        {"Yes", [](QMessageBox &b) { b.button(QMessageBox::Yes)->click(); }, Answer::Yes},
        {"No", [](QMessageBox &b) { b.button(QMessageBox::No)->click(); }, Answer::No},
        {"Escape", [](QMessageBox &b) { QTest::keyClick(&b, Qt::Key_Escape); }, Answer::None},
        {"the close button", [](QMessageBox &b) { b.close(); }, Answer::None},
        {"the program ends", [](QMessageBox &) { QCoreApplication::exit(0); }, Answer::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AskAndThen(c.act), c.expected) << c.name;
    // The application's own loop clears the "quit now" that the ending left, which would
    // otherwise end every later event loop of this test program at once.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace
