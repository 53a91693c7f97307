#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {
void SetDefault(const char *name, const QByteArray &value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}
} // namespace

// Every test program runs headless. Qt WebEngine's sandbox cannot start as root, which is
// how the tests run in CI; an ordinary user keeps it.
int main(int argc, char **argv)
{
    SetDefault("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0)
        SetDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");
    SetDefault("QTWEBENGINE_CHROMIUM_FLAGS",
               "--disable-gpu --disable-background-networking --disable-component-update --no-first-run");
    SetDefault("KORVEX_SOURCE_DIR", KORVEX_TEST_SOURCE_DIR);
    SetDefault("KORVEX_BINARY_DIR", KORVEX_TEST_BINARY_DIR);
    // The browser keeps its profile in the user's data folder: a test never touches the real one.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    // Nor the user's settings, which the window writes the user's choices into.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvex"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
