// The file-manager helper: which items it hands over and how, the folders it takes from the
// registry store, and its registration.
#include "file_system.h"
#include "registry_store.h"
#include "shell_command.h"

#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

QByteArray readBytes(const QString &file)
{
    QFile f(file);
    // A missing or unreadable file reads as "<missing>", so it never matches an expected list, not
    // even an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &file, const QByteArray &bytes)
{
    // Parent folders are made first, since the store file and hand-over file lie in folders that
    // may not exist yet.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A program file; the tests record its start instead of making it.
QString makeProgram(const QString &folder)
{
    const QString program = folder + QStringLiteral("program");
    writeBytes(program, "#!/bin/sh\n");
    // Only the owner may read, write and run it, so it passes checks that the recorded program is
    // an executable file.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return program;
}

// Each test gets a temporary base holding data/, dir1, dir2, a file and the program, plus a store
// recording the program path, data folder and install folder; run() drives shell::run in-process.
class ShellHelper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        base = m_dir.path() + u'/';
        data = base + QStringLiteral("data/");
        QDir().mkpath(data);
        QDir().mkpath(base + QStringLiteral("dir1"));
        QDir().mkpath(base + QStringLiteral("dir2"));
        writeBytes(base + QStringLiteral("file"), "x");
        program = makeProgram(base);
        // record() rewrites this whole file each time, so the previous values never linger between
        // rows.
        storeFile = base + QStringLiteral("config/Torvane/registry.ini");
        record({QStringLiteral("Programpath=") + program, QStringLiteral("DataDir=") + data,
                QStringLiteral("InstallDir=") + base});
    }

    // The product's key with the given values.
    void record(const QStringList &values)
    {
        // An INI-style file: the key's name as the section header, then one value per line, each
        // followed by CRLF.
        writeBytes(storeFile, (QStringLiteral("[HKEY_CURRENT_USER\\Software\\Torvane]\r\n") +
                               values.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                                  .toUtf8());
    }

    // Runs a command line in-process; the program start is recorded, not made.
    int run(const QList<QByteArray> &arguments, bool startWorks = true)
    {
        // A fresh store on every run reads the file as it is now, so values recorded between runs
        // take effect.
        RegistryStore registry(storeFile, QString());
        shell::Context context;
        context.registry = &registry;
        // Relative names resolve against base/cwd; that folder is not made here, but the hand-over
        // test creates cwd/dir1 for its "dir1" row.
        context.currentFolder = base + QStringLiteral("cwd");
        context.ownPath = QStringLiteral("/opt/torvane/bin/torvane-shell");
        // Instead of starting a process, the program and its arguments are stored in started, and
        // startWorks decides the reported result, so a failed start can be tested.
        context.startProgram = [&](const QString &p, const QStringList &a) {
            started = {p, a};
            return startWorks;
        };
        // Cleared before each run so a refused row cannot see a start left by the row before.
        started.reset();
        const int code = shell::run(arguments, context);
        messages = context.messages;
        return code;
    }

    // The list of items is handed over in this fixed file in the data folder, one name per line
    // ending in CRLF.
    QString handOver() const { return data + QStringLiteral("fn000.tmp"); }

    QTemporaryDir m_dir;
    QString base, data, program, storeFile;
    std::optional<std::pair<QString, QStringList>> started;
    QStringList messages;
};

QList<QByteArray> args(std::initializer_list<const char *> list)
{
    QList<QByteArray> result;
    for (const char *a : list)
        result.append(QByteArray(a));
    return result;
}

} // namespace

TEST_F(ShellHelper, HandsOverTheItemsOrRefusesThemAll)
{
    struct Row
    {
        const char *name;
        QList<QByteArray> arguments;
        int exit;
        QStringList lines; // relative to the test folder where they start with "~/"
        const char *word;
    };
    // The word passed on depends on the items, not on the word given: a single folder starts the
    // program with "Savealls", anything else with "Savesomes".
    const Row rows[] = {
        {"names with blanks, quotes, dollars and backslashes stay",
         args({"Removpart", "/w/a b", "/w/it's \"q\"", "/w/$HOME`x`", "/w/back\\slash"}),
         0,
         {"/w/a b", "/w/it's \"q\"", "/w/$HOME`x`", "/w/back\\slash"},
         "Removpart"},
        {"relative names are taken from the current folder",
         args({"Replapart", "x", "./sub/../-y"}),
         0,
         {"~/cwd/x", "~/cwd/-y"},
         "Replapart"},
        {"file URIs are decoded",
         args({"--uris", "Addnewnum", "file:///w/a%20b", "file://localhost/w/%24x%22y",
               "FILE:///w/%E2%82%AC"}),
         0,
         {"/w/a b", "/w/$x\"y", "/w/\u20ac"},
         "Addnewnum"},
        {"a line feed is refused", args({"Changnew", "/w/a", "/w/b\nc"}), 1, {}, nullptr},
        {"a carriage return is refused", args({"Changnew", "/w/b\rc"}), 1, {}, nullptr},
        {"an encoded line break is refused", args({"--uris", "Changnew", "file:///w/b%0Ac"}), 1, {}, nullptr},
        {"a name that is not UTF-8 keeps its bytes",
         args({"--uris", "Changnew", "file:///w/%FF"}),
         0,
         {QStringLiteral("/w/") + QChar(0xDCFF)},
         "Changnew"},
        {"an encoded NUL is refused", args({"--uris", "Changnew", "file:///w/a%00b"}), 1, {}, nullptr},
        {"another scheme is refused", args({"--uris", "Changnew", "sftp://host/w/a"}), 1, {}, nullptr},
        {"another host is refused", args({"--uris", "Changnew", "file://host/w/a"}), 1, {}, nullptr},
        {"a query is refused", args({"--uris", "Changnew", "file:///w/a?x"}), 1, {}, nullptr},
        {"a broken escape is refused", args({"--uris", "Changnew", "file:///w/a%4"}), 1, {}, nullptr},
        {"no item is refused", args({"Changexten"}), 1, {}, nullptr},
        {"an unknown word is no command", args({"Rename", "/w/a"}), 2, {}, nullptr},
        {"the flag alone is no command", args({"--uris"}), 2, {}, nullptr},
        {"saving one folder", args({"Savesomes", "dir1"}), 0, {"~/cwd/dir1"}, "Savealls"},
        {"saving two folders",
         args({"Savealls", "../dir1", "../dir2"}),
         0,
         {"~/dir1", "~/dir2"},
         "Savesomes"},
        {"saving one file", args({"Savealls", "../file"}), 0, {"~/file"}, "Savesomes"},
    };
    QDir().mkpath(base + QStringLiteral("cwd/dir1"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Seeded with "old\r\n" so a refused row can be checked to leave the file untouched, with
        // no partial list written.
        writeBytes(handOver(), "old\r\n");
        EXPECT_EQ(run(row.arguments), row.exit) << messages.join(u'|').toStdString();
        if (row.exit != 0) {
            EXPECT_EQ(readBytes(handOver()), QByteArray("old\r\n"));
            EXPECT_FALSE(started.has_value());
            continue;
        }
        QByteArray expected;
        // "~/" is replaced by the test folder: "~/cwd/x" becomes base + "cwd/x", then each line is
        // converted by systemPath and ends in CRLF.
        for (QString line : row.lines)
            expected += systemPath(line.replace(QStringLiteral("~/"), base)) + "\r\n";
        EXPECT_EQ(readBytes(handOver()), expected);
        ASSERT_TRUE(started.has_value());
        EXPECT_EQ(started->first, program);
        EXPECT_EQ(started->second, QStringList{QString::fromLatin1(row.word)});
    }
}

TEST_F(ShellHelper, NeedsTheProgramAndItsDataFolderRecorded)
{
    const QString p = QStringLiteral("Programpath=") + program;
    const QString d = QStringLiteral("DataDir=") + data;
    const QString i = QStringLiteral("InstallDir=") + base;
    struct Row
    {
        const char *name;
        QStringList values;
        bool startWorks;
        int exit;
    };
    // Each row replaces the whole store; "no program folder" lacks InstallDir, and the first row
    // shows the data folder is accepted without its trailing slash.
    const Row rows[] = {
        {"all recorded, data folder without its slash", {p, d.chopped(1), i}, true, 0},
        {"no data folder", {p, i}, true, 1},
        {"no program folder", {p, d}, true, 1},
        {"no program", {d, i}, true, 1},
        {"a program that is no file", {QStringLiteral("Programpath=") + data, d, i}, true, 1},
        {"a data folder that does not exist", {p, QStringLiteral("DataDir=/nonexistent/"), i}, true, 1},
        {"the program does not start", {p, d, i}, false, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Removed first, so after the run its existence shows only what this row wrote; even when
        // just the program start fails, no hand-over file may remain.
        QFile::remove(handOver());
        record(row.values);
        EXPECT_EQ(run(args({"Removpart", "/w/a"}), row.startWorks), row.exit);
        EXPECT_EQ(QFileInfo::exists(handOver()), row.exit == 0);
        EXPECT_EQ(messages.isEmpty(), row.exit == 0) << messages.join(u'|').toStdString();
    }
}

TEST_F(ShellHelper, RegistersItsClassInTheStoreAndFailsWhenTheStoreCannotBeWritten)
{
    // The class's server key: the class parent key, then the class id, then LocalServer32.
    const QString server =
        shell::kClassParentKey + u'\\' + shell::kClassId + QStringLiteral("\\LocalServer32");
    // Unregistering when nothing is registered still succeeds.
    EXPECT_EQ(run(args({"unregister"})), 0); // never registered
    EXPECT_EQ(run(args({"register"})), 0);
    RegistryStore store(storeFile, QString());
    ASSERT_TRUE(store.openKey(server, false));
    QString value;
    EXPECT_TRUE(store.readString(shell::kDefaultValue, value));
    // The registered default value is context.ownPath as set by run().
    EXPECT_EQ(value, QStringLiteral("/opt/torvane/bin/torvane-shell"));
    EXPECT_EQ(run(args({"unregister"})), 0);
    // Unregistering removes the class's server key but keeps the product's own key and its values.
    EXPECT_FALSE(store.keyExists(server));
    EXPECT_TRUE(store.keyExists(shell::kProductKey)); // the program's values stay

    // A store that cannot be read (a folder where the file should be) fails both commands.
    QFile::remove(storeFile);
    // A folder at the store's path makes it unreadable, so both commands exit with 1 and leave a
    // message.
    QDir().mkpath(storeFile);
    EXPECT_EQ(run(args({"register"})), 1);
    EXPECT_EQ(run(args({"unregister"})), 1);
    EXPECT_FALSE(messages.isEmpty());
}
