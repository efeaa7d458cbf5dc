// The test runner: every test process gets its own temporary home and XDG folders and the
// offscreen platform before the application object exists.
#include "scripted_prompter.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/torvane-test-XXXXXX"));
    if (!root.isValid())
        return 2;
    const QString base = root.path();
    const struct
    {
        const char *name;
        const char *sub;
    } folders[] = {{"HOME", "/home"},
                   {"XDG_CONFIG_HOME", "/home/.config"},
                   {"XDG_DATA_HOME", "/home/.local/share"},
                   {"XDG_CACHE_HOME", "/home/.cache"},
                   {"XDG_CONFIG_DIRS", "/etc/xdg"},
                   {"XDG_RUNTIME_DIR", "/run"}};
    for (const auto &f : folders) {
        const QString path = base + QString::fromLatin1(f.sub);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(f.name, QFile::encodeName(path));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TORVANE_TEST_KEEP_LOCALE")) {
        qputenv("LC_ALL", "C.UTF-8");
        qunsetenv("LANG");
        qunsetenv("LC_MESSAGES");
        qunsetenv("LANGUAGE");
    }
    QDir::setCurrent(base + QStringLiteral("/home"));

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installScriptedPrompter();
    return RUN_ALL_TESTS();
}
