// Qt's own texts, the file dialogs' and the message boxes' standard buttons, speak the
// language of the edition the site selector picks.
#include "app/qt_translation.h"
#include "support/fakes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct QtTexts
{
    QString yes, no, open, cancel, fileName, lookIn;
};

// What a standard Yes/No box and the program's open dialog show, as they are made now.
QtTexts ShownNow(QWidget *parent, const QString &picture)
{
    QtTexts shown;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Korvex"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    shown.yes = box.button(QMessageBox::Yes)->text();
    shown.no = box.button(QMessageBox::No)->text();
    // Qt's own dialog, as on a desktop that offers none of its own.
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto *buttons = dialog.findChild<QDialogButtonBox *>();
    shown.open = buttons->button(QDialogButtonBox::Open)->text();
    shown.cancel = buttons->button(QDialogButtonBox::Cancel)->text();
    shown.fileName = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text();
    shown.lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"))->text();
    if (!picture.isEmpty()) {
        box.show();
        box.grab().save(picture + QStringLiteral("-box.png"));
        dialog.show();
        dialog.grab().save(picture + QStringLiteral("-dialog.png"));
    }
    return shown;
}

TEST(QtOwnTexts, FollowTheSiteSelector)
{
    const struct
    {
        int site;
        const char *expected[6]; // yes, no, open, cancel, file name, look in
    } cases[] = {
        {0, {"&Tak", "&Nie", "&Otwórz", "Anuluj", "Nazwa &pliku:", "Szukaj w:"}},
        {1, {"&Yes", "&No", "&Open", "Cancel", "File &name:", "Look in:"}},
        {2, {"&Ja", "&Nein", "&Öffnen", "Abbrechen", "Datei&name:", "Suchen in:"}},
        {3, {"&Sì", "&No", "&Apri", "Annulla", "&Nome del file:", "Cerca in:"}},
        {4, {"&Yes", "&No", "&Open", "Cancel", "File &name:", "Look in:"}},
        {5, {"&Oui", "&Non", "&Ouvrir", "Annuler", "&Nom de fichier :", "Voir dans :"}},
        {6, {"&Sí", "&No", "&Abrir", "Cancelar", "&Nombre de fichero:", "Ver en:"}},
    };
    TestWindow t;
    TKorvex1 &w = *t.window;
    // There and back: a language left behind must not linger in the next one.
    for (int round = 0; round < 2; ++round) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.site);
            w.ComboBox1->setCurrentIndex(c.site);
            w.ComboBox1Change();
            const QtTexts shown =
                ShownNow(&w, round == 0 ? QStringLiteral("/tmp/korvex-qt-texts-%1").arg(c.site) : QString());
            const QStringList all{shown.yes,    shown.no,       shown.open,
                                  shown.cancel, shown.fileName, shown.lookIn};
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(all[i], QString::fromUtf8(c.expected[i]));
        }
    }
}

// Before the user picks anything: the question about an unfinished check comes first.
TEST(QtOwnTexts, TheEditionsFromTheStart)
{
    for (const bool english : {false, true, false}) {
        SCOPED_TRACE(english);
        TestWindow t;
        t.window->CheckBox2 = english;
        t.window->show();
        const QtTexts shown = ShownNow(t.window.get(), QString());
        EXPECT_EQ(shown.yes, english ? QStringLiteral("&Yes") : QStringLiteral("&Tak"));
        EXPECT_EQ(shown.cancel, english ? QStringLiteral("Cancel") : QStringLiteral("Anuluj"));
    }
}

} // namespace
