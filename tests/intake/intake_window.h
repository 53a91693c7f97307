#pragma once

#include "app/korvex_window.h"
#include "support/fakes.h"
#include "support/wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A converter that answers from the test: it records the files it was asked for.
using FakeConverter = NoConverter;

// The main window with the intake's services stood in for (or a real converter given).
struct IntakeWindow
{
    explicit IntakeWindow(std::shared_ptr<IDocumentConverter> converter = std::make_shared<FakeConverter>())
        : browser(new FakeBrowser), messages(std::make_shared<FakeMessages>()),
          chooser(std::make_shared<FakeChooser>())
    {
        KorvexServices services;
        services.browser = browser;
        services.messages = messages;
        services.desktop = std::make_shared<FakeDesktop>();
        services.fileChooser = chooser;
        services.converter = std::move(converter);
        window = std::make_unique<TKorvex1>(services);
    }
    TKorvex1 &operator*() { return *window; }
    TKorvex1 *operator->() { return window.get(); }

    FakeBrowser *browser;
    std::shared_ptr<FakeMessages> messages;
    std::shared_ptr<FakeChooser> chooser;
    std::unique_ptr<TKorvex1> window;
};

inline QString IntakeFixture(const QString &name)
{
    QString root = qEnvironmentVariable("KORVEX_SOURCE_DIR");
    if (root.isEmpty())
        root = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../.."));
    return QDir(root).filePath(QStringLiteral("tests/fixtures/intake/") + name);
}

// Writes a file of the given bytes into the folder and returns its path.
inline QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(f.write(bytes), bytes.size());
    return path;
}

// Lets the event loop run until the window has finished loading a document.
inline void WaitForLoad(TKorvex1 &w, int timeoutMs = 120'000)
{
    EXPECT_TRUE(testing_wait::WaitUntil([&w] { return !w.IsLoadingDocument(); }, timeoutMs))
        << "the load did not end";
}

// Helpers for tests that run stand-ins of LibreOffice.

inline QString WriteScript(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

inline QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A process counts as gone once it has exited, reaped or not.
inline bool ProcessAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

template <typename Pred> bool WaitUntil(Pred pred, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}
