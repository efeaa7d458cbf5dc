// The key/value store: the user's store over read-only defaults, keys and sub-keys, and
// stores that cannot be read or written.
#include "registry_store.h"

#include "platform_test_util.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace platform_test;

namespace {

// The key named by the first section of the fixture's defaults file; some tests open it in another
// letter case.
const QString kKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Torvane");

// Each test gets its own temporary folder holding only the defaults store; the user store's folder
// is left missing, so a test can check whether anything created it.
class RegistryStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // mkpath makes the nested folders so that writeBytes can create the file inside them.
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("defaults/Torvane"))));
        ASSERT_TRUE(writeBytes(defaultsFile(), m_defaults));
    }

    // The user's store lies in a folder that does not exist yet.
    QString userFile() const { return m_dir.filePath(QStringLiteral("user/Torvane/registry.ini")); }
    QString defaultsFile() const { return m_dir.filePath(QStringLiteral("defaults/Torvane/registry.ini")); }
    QString readValue(RegistryStore &store, const QString &name)
    {
        QString value = QStringLiteral("<untouched>");
        return store.readString(name, value) ? value : QStringLiteral("<none>");
    }

    QTemporaryDir m_dir;
    // Sections are named by full key path, with CRLF line ends; the second section gives kKey a
    // sub-key "FromDefaults" that exists in the defaults only.
    const QByteArray m_defaults = "[HKEY_CURRENT_USER\\Software\\Torvane]\r\n"
                                  "InstallDir=/opt/torvane/share/torvane/\r\n"
                                  "Shared=from defaults\r\n"
                                  "\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\Torvane\\FromDefaults]\r\n"
                                  "X=1\r\n";
};

} // namespace

TEST_F(RegistryStoreTest, DefaultsAreVisibleWithoutTouchingTheUserStore)
{
    RegistryStore store(userFile(), defaultsFile());
    // The key is found from the defaults alone, before anything is opened.
    EXPECT_TRUE(store.keyExists(kKey));
    // Opening with create an existing key writes nothing.
    ASSERT_TRUE(store.openKey(kKey, true));
    EXPECT_EQ(readValue(store, QStringLiteral("InstallDir")), QStringLiteral("/opt/torvane/share/torvane/"));
    EXPECT_TRUE(store.valueExists(QStringLiteral("Shared")));
    // A value absent from both stores is reported missing, and reading it fails.
    EXPECT_FALSE(store.valueExists(QStringLiteral("DataDir")));
    EXPECT_EQ(readValue(store, QStringLiteral("DataDir")), QStringLiteral("<none>"));
    EXPECT_TRUE(store.hasSubKey(QStringLiteral("FromDefaults")));
    store.closeKey();
    // After closing, neither the user file nor its folder exists: opening an existing key with
    // create, reading and testing wrote nothing.
    EXPECT_FALSE(QFileInfo::exists(userFile()));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("user"))));
}

TEST_F(RegistryStoreTest, AUserValueHidesTheDefaultAndWritesGoToTheUserStoreOnly)
{
    {
        // The inner scope destroys the store before the files are checked below.
        RegistryStore store(userFile(), defaultsFile());
        ASSERT_TRUE(store.openKey(kKey, false));
        ASSERT_TRUE(store.writeString(QStringLiteral("Shared"), QStringLiteral("from user")));
        ASSERT_TRUE(store.writeString(QStringLiteral("DataDir"), QStringLiteral("/home/u/.local/share/x/")));
        EXPECT_EQ(readValue(store, QStringLiteral("Shared")), QStringLiteral("from user"));
    }
    // A byte-for-byte comparison shows that the defaults file was not rewritten.
    EXPECT_EQ(readBytes(defaultsFile()), m_defaults);
    ASSERT_TRUE(QFileInfo::exists(userFile()));
    const QByteArray user = readBytes(userFile());
    EXPECT_TRUE(user.contains("Shared=from user\r\n"));
    EXPECT_FALSE(user.contains("InstallDir")) << "defaults are not copied into the user store";

    // A fresh store object sees the same, in any letter case of key and value names.
    RegistryStore again(userFile(), defaultsFile());
    // Key names match regardless of letter case; so do the value names read below.
    ASSERT_TRUE(again.openKey(QStringLiteral("hkey_current_user\\SOFTWARE\\torvane"), false));
    EXPECT_EQ(readValue(again, QStringLiteral("SHARED")), QStringLiteral("from user"));
    EXPECT_EQ(readValue(again, QStringLiteral("datadir")), QStringLiteral("/home/u/.local/share/x/"));
    // A value missing from the user store is still read from the defaults.
    EXPECT_EQ(readValue(again, QStringLiteral("InstallDir")), QStringLiteral("/opt/torvane/share/torvane/"));

    // Deleting the user's value shows the default again; the defaults are never changed.
    ASSERT_TRUE(again.deleteValue(QStringLiteral("Shared")));
    EXPECT_EQ(readValue(again, QStringLiteral("Shared")), QStringLiteral("from defaults"));
    ASSERT_TRUE(again.deleteValue(QStringLiteral("DataDir")));
    // DataDir existed only in the user store, so deleting it there leaves no value at all.
    EXPECT_FALSE(again.valueExists(QStringLiteral("DataDir")));
    EXPECT_EQ(readBytes(defaultsFile()), m_defaults);
}

TEST_F(RegistryStoreTest, OpeningAMissingKeyCreatesItOnlyWhenAsked)
{
    // A key that lies in neither store.
    const QString key = QStringLiteral("*\\shellex\\ContextMenuHandlers\\Torvane");
    RegistryStore store(userFile(), defaultsFile());
    // Without create, a missing key does not open, and no user file is written.
    EXPECT_FALSE(store.openKey(key, false));
    EXPECT_FALSE(store.keyExists(key));
    EXPECT_FALSE(QFileInfo::exists(userFile()));
    // Nothing is open: no value can be written to some other key.
    EXPECT_FALSE(store.writeString(QStringLiteral("V"), QStringLiteral("x")));
    EXPECT_FALSE(QFileInfo::exists(userFile()));

    // With create, the user file is written at once, as a fresh store reading the same files
    // confirms.
    ASSERT_TRUE(store.openKey(key, true));
    EXPECT_TRUE(QFileInfo::exists(userFile()));
    EXPECT_TRUE(RegistryStore(userFile(), defaultsFile()).keyExists(key));
    // A newly created key has no default value, the one with the empty name, until one is written.
    EXPECT_FALSE(store.valueExists(QString()));

    // The default value of a key has the empty name.
    const QString clsid = QStringLiteral("{5C3A9E41-7B2D-4F68-A1C0-93D7E2B4F816}");
    ASSERT_TRUE(store.writeString(QString(), clsid));
    EXPECT_EQ(readValue(store, QString()), clsid);
    // A value named like the key's last path part is a different value from the default one.
    EXPECT_FALSE(store.valueExists(QStringLiteral("Torvane")));
    store.closeKey();
    EXPECT_FALSE(store.writeString(QStringLiteral("V"), QStringLiteral("x")));
    EXPECT_EQ(readValue(store, QString()), QStringLiteral("<none>"));
}

TEST_F(RegistryStoreTest, SubKeysAreTestedAndDeletedByName)
{
    RegistryStore store(userFile(), defaultsFile());
    ASSERT_TRUE(store.openKey(QStringLiteral("*\\shellex\\ContextMenuHandlers\\Torvane"), true));
    ASSERT_TRUE(store.writeString(QString(), QStringLiteral("{clsid}")));
    ASSERT_TRUE(store.openKey(QStringLiteral("*\\shellex\\ContextMenuHandlers\\Other"), true));
    ASSERT_TRUE(store.writeString(QString(), QStringLiteral("{other}")));
    ASSERT_TRUE(store.openKey(kKey, true));
    ASSERT_TRUE(store.writeString(QStringLiteral("Programpath"), QStringLiteral("/usr/bin/torvane")));
    store.closeKey();

    // Opened with create, although its sub-keys already exist in the user store.
    ASSERT_TRUE(store.openKey(QStringLiteral("*\\shellex\\ContextMenuHandlers"), true));
    EXPECT_TRUE(store.hasSubKey(QStringLiteral("Torvane")));
    // Sub-key names match in any letter case but only whole: the prefix "Torvan" is not a sub-key.
    EXPECT_TRUE(store.hasSubKey(QStringLiteral("TORVANE")));
    EXPECT_FALSE(store.hasSubKey(QStringLiteral("Torvan")));
    EXPECT_FALSE(store.hasSubKey(QStringLiteral("Missing")));
    // Deleting by name also ignores letter case.
    ASSERT_TRUE(store.deleteSubKey(QStringLiteral("torvane")));
    EXPECT_FALSE(store.hasSubKey(QStringLiteral("Torvane")));
    // A missing sub-key: nothing to do.
    EXPECT_TRUE(store.deleteSubKey(QStringLiteral("Torvane")));
    store.closeKey();

    // Everything else is still there.
    RegistryStore again(userFile(), defaultsFile());
    // The deletion reached the user file, while the sibling "Other" and kKey's value survived.
    EXPECT_FALSE(again.keyExists(QStringLiteral("*\\shellex\\ContextMenuHandlers\\Torvane")));
    ASSERT_TRUE(again.openKey(QStringLiteral("*\\shellex\\ContextMenuHandlers\\Other"), false));
    EXPECT_EQ(readValue(again, QString()), QStringLiteral("{other}"));
    ASSERT_TRUE(again.openKey(kKey, false));
    EXPECT_EQ(readValue(again, QStringLiteral("Programpath")), QStringLiteral("/usr/bin/torvane"));
    EXPECT_EQ(readBytes(defaultsFile()), m_defaults);
}

// A registry key is a tree: deleting a key takes its own sub-keys with it.
TEST_F(RegistryStoreTest, DeletingASubKeyRemovesItsSubKeysToo)
{
    RegistryStore store(userFile(), defaultsFile());
    // The deepest key is created first; the keys above it are then opened with create.
    ASSERT_TRUE(store.openKey(QStringLiteral("Parent\\Child\\Grandchild"), true));
    ASSERT_TRUE(store.writeString(QStringLiteral("V"), QStringLiteral("1")));
    ASSERT_TRUE(store.openKey(QStringLiteral("Parent\\Child"), true));
    ASSERT_TRUE(store.openKey(QStringLiteral("Parent\\Childless"), true));
    ASSERT_TRUE(store.openKey(QStringLiteral("Parent"), true));

    ASSERT_TRUE(store.deleteSubKey(QStringLiteral("Child")));
    EXPECT_FALSE(store.hasSubKey(QStringLiteral("Child")));
    // keyExists takes a full path, so it checks the grandchild even while "Parent" is open.
    EXPECT_FALSE(store.keyExists(QStringLiteral("Parent\\Child\\Grandchild")));
    // "Childless" begins with "Child" yet is no sub-key of it, so deleting "Child" must leave it.
    EXPECT_TRUE(store.hasSubKey(QStringLiteral("Childless")));
}

TEST_F(RegistryStoreTest, AStoreThatCannotBeReadFailsEveryOperation)
{
    const struct
    {
        const char *name;
        bool userIsFolder; // else the defaults file is a folder
    } cases[] = {{"user store is a folder", true}, {"defaults store is a folder", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString blocked = dir.filePath(QStringLiteral("registry.ini"));
        // A folder in place of the store file makes that store unreadable.
        ASSERT_TRUE(QDir().mkdir(blocked));
        // One path is the blocking folder; the other is the fixture's user or defaults path.
        RegistryStore store(c.userIsFolder ? blocked : userFile(), c.userIsFolder ? defaultsFile() : blocked);
        // Even a key present in the readable defaults is reported missing when either store cannot
        // be read.
        EXPECT_FALSE(store.keyExists(kKey));
        EXPECT_FALSE(store.openKey(kKey, false));
        EXPECT_FALSE(store.openKey(kKey, true));
        QString value = QStringLiteral("untouched");
        EXPECT_FALSE(store.readString(QStringLiteral("InstallDir"), value));
        EXPECT_FALSE(store.writeString(QStringLiteral("DataDir"), QStringLiteral("/x/")));
        // The folder is left in place, neither removed nor replaced by a file.
        EXPECT_TRUE(QFileInfo(blocked).isDir());
    }
}

TEST_F(RegistryStoreTest, AStoreThatCannotBeWrittenReportsFailure)
{
    // The user's store would lie inside a regular file.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    ASSERT_TRUE(writeBytes(blocker, "not a folder"));
    // The user path lies below a regular file, so its folders can never be made.
    RegistryStore store(blocker + QStringLiteral("/Torvane/registry.ini"), defaultsFile());

    // Creating a key that exists nowhere needs a write to the user store, so it fails.
    EXPECT_FALSE(store.openKey(QStringLiteral("HKEY_CURRENT_USER\\Software\\Missing"), true));
    // A default key opens, but nothing can be written under it.
    ASSERT_TRUE(store.openKey(kKey, true));
    EXPECT_EQ(readValue(store, QStringLiteral("InstallDir")), QStringLiteral("/opt/torvane/share/torvane/"));
    EXPECT_FALSE(store.writeString(QStringLiteral("DataDir"), QStringLiteral("/x/")));
    // The failed write leaves no value behind that could be read.
    EXPECT_FALSE(store.valueExists(QStringLiteral("DataDir")));
    EXPECT_EQ(readBytes(blocker), QByteArray("not a folder"));
    EXPECT_EQ(readBytes(defaultsFile()), m_defaults);
}

TEST(RegistryStoreFiles, TheUserStoreAndTheFirstDefaultsStoreFollowTheXdgFolders)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first")),
                  second = dir.filePath(QStringLiteral("second"));
    ASSERT_TRUE(QDir().mkpath(second + QStringLiteral("/Torvane")));
    ASSERT_TRUE(writeBytes(second + QStringLiteral("/Torvane/registry.ini"), "[K]\r\nV=second\r\n"));
    // The environment is put back at the end of the test, for the tests that follow.
    const QByteArray savedDirs = qgetenv("XDG_CONFIG_DIRS");

    // The XDG list is separated by colons and searched in order.
    qputenv("XDG_CONFIG_DIRS", (first + u':' + second).toLocal8Bit());
    // The first folder has no store yet, so the second folder's file is chosen; once the first
    // gets one, it is chosen instead.
    EXPECT_EQ(RegistryStore::defaultsStoreFile(), second + QStringLiteral("/Torvane/registry.ini"));
    ASSERT_TRUE(QDir().mkpath(first + QStringLiteral("/Torvane")));
    ASSERT_TRUE(writeBytes(first + QStringLiteral("/Torvane/registry.ini"), "[K]\r\nV=first\r\n"));
    EXPECT_EQ(RegistryStore::defaultsStoreFile(), first + QStringLiteral("/Torvane/registry.ini"));

    // The user store follows XDG_CONFIG_HOME as it is set in the test's environment.
    EXPECT_EQ(RegistryStore::userStoreFile(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Torvane/registry.ini"));

    // The plain constructor uses both.
    RegistryStore store;
    ASSERT_TRUE(store.openKey(QStringLiteral("K"), false));
    QString value;
    ASSERT_TRUE(store.readString(QStringLiteral("V"), value));
    // The value comes from the first XDG folder's store, not the second's.
    EXPECT_EQ(value, QStringLiteral("first"));
    ASSERT_TRUE(store.writeString(QStringLiteral("V"), QStringLiteral("mine")));
    // The write lands in the real user store, which the test removes at its end.
    EXPECT_TRUE(readBytes(RegistryStore::userStoreFile()).contains("V=mine"));
    // The defaults file that supplied the value keeps its bytes.
    EXPECT_EQ(readBytes(first + QStringLiteral("/Torvane/registry.ini")), QByteArray("[K]\r\nV=first\r\n"));

    qputenv("XDG_CONFIG_DIRS", savedDirs);
    QFile::remove(RegistryStore::userStoreFile());
}

// The defaults name the program folder and, through "DataDir", where the hand-over file is
// read: they are read only from the XDG configuration folders and from the installation's
// own folder, the latter only by the installed program itself. A copy of the program run
// from an open folder never trusts what lies beside it.
TEST(RegistryStoreFiles, DefaultsComeOnlyFromTrustedPlaces)
{
    QTemporaryDir dir;
    const QString t = dir.path();
    // Makes the file's parent folders, then writes a small store with one section and one value.
    const auto plant = [](const QString &file) {
        return QDir().mkpath(QFileInfo(file).absolutePath()) && writeBytes(file, "[K]\r\nV=1\r\n");
    };
    // Both program paths are planted as small files: one in an open folder, one as the installed
    // program.
    const QString copy = t + QStringLiteral("/x/bin/torvane"),
                  installed = t + QStringLiteral("/inst/bin/torvane");
    // The installation's own configuration folder, given as the last argument of defaultsStoreFile
    // below.
    const QString installedConfig = t + QStringLiteral("/inst/etc/xdg");
    // A store at the same place relative to the copy as ofInstall lies relative to the installed
    // program; no case may return it.
    const QString beside = t + QStringLiteral("/x/etc/xdg/Torvane/registry.ini");
    const QString ofInstall = installedConfig + QStringLiteral("/Torvane/registry.ini");
    const QString ofXdg = t + QStringLiteral("/xdg/Torvane/registry.ini");
    for (const QString &file : {copy, installed, beside, ofInstall, ofXdg})
        ASSERT_TRUE(plant(file));
    ASSERT_TRUE(QDir().mkpath(t + QStringLiteral("/empty")));
    ASSERT_TRUE(QDir().mkpath(t + QStringLiteral("/link")));
    // A symbolic link to the installed program, for the case where the program is started through
    // a link.
    ASSERT_EQ(symlink(enc(installed).constData(), enc(t + QStringLiteral("/link/torvane")).constData()), 0);

    const struct
    {
        const char *name;
        // dirs is a colon-separated folder list as in XDG_CONFIG_DIRS; an empty expected means no
        // defaults store is used.
        QString dirs, program, installedProgram, expected;
    } cases[] = {
        {"a copy run from an open folder", t + "/empty", copy, installed, QString()},
        {"the installed program", t + "/empty", installed, installed, ofInstall},
        {"the installed program through a link", t + "/empty", t + "/link/torvane", installed, ofInstall},
        {"the XDG folders come first", t + "/empty:" + t + "/xdg", installed, installed, ofXdg},
        {"the XDG folders serve any program", t + "/xdg", copy, installed, ofXdg},
        {"no installation compiled in", t + "/empty", copy, QString(), QString()},
        {"the installed program is missing", t + "/empty", t + "/inst/bin/gone", t + "/inst/bin/gone",
         QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the XDG folders, the running program, the installed program and the installation's
        // configuration folder in that order.
        EXPECT_EQ(RegistryStore::defaultsStoreFile(c.dirs, c.program, c.installedProgram, installedConfig),
                  c.expected);
    }

    // The running program (this test) is not the installed one: a file planted beside it is
    // not read. (Only where nothing lies there yet, so nothing of anyone else's is touched.)
    const QString etc = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../etc"));
    // Planted only where "../etc" beside the test program does not exist, so removing it
    // afterwards deletes only what the test made.
    if (!QFileInfo::exists(etc) && plant(etc + QStringLiteral("/xdg/Torvane/registry.ini"))) {
        const QByteArray savedDirs = qgetenv("XDG_CONFIG_DIRS");
        // An empty XDG folder, so that only the planted file beside the program could give a
        // store.
        qputenv("XDG_CONFIG_DIRS", enc(t + QStringLiteral("/empty")));
        // The no-argument call returns empty: the planted file is not used.
        EXPECT_EQ(RegistryStore::defaultsStoreFile(), QString());
        qputenv("XDG_CONFIG_DIRS", savedDirs);
        QDir(etc).removeRecursively();
    }
}
