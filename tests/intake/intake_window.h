#pragma once

#include "app/korvex_window.h"
#include "support/fakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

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

// Loading is over once this returns (a no-op while loading finishes at once).
inline void WaitForLoad(TKorvex1 &) {}
