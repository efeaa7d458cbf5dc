// The test runner: every test process gets its own temporary home and XDG folders, a
// working folder inside it, the C locale, and the scripted prompter; test programs of the
// window libraries also get the offscreen platform and a widget application (the desktop
// tests make theirs on their own X server).
#include "scripted_prompter.h"
#include "user_folders_env.h"

#if defined(TORVANE_TEST_WIDGETS)
#include <QApplication>
#elif !defined(TORVANE_TEST_DESKTOP)
#include <QCoreApplication>
#endif
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/torvane-test-XXXXXX"));
    if (!root.isValid())
        return 2;
    UseUserFoldersBelow(root.path());
    if (qEnvironmentVariableIsEmpty("TORVANE_TEST_KEEP_LOCALE")) {
        qputenv("LC_ALL", "C.UTF-8");
        qunsetenv("LANG");
        qunsetenv("LC_MESSAGES");
        qunsetenv("LANGUAGE");
    }
    QDir::setCurrent(root.path() + QStringLiteral("/home"));

    ::testing::InitGoogleTest(&argc, argv);
#if defined(TORVANE_TEST_WIDGETS)
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
#elif !defined(TORVANE_TEST_DESKTOP)
    QCoreApplication app(argc, argv);
#endif
    installScriptedPrompter();
    return RUN_ALL_TESTS();
}
