// The settings file object: names without regard to case, raw values, numbers and booleans,
// write-through between objects and other writers, atomic saves, foreign lines kept.
#include "ini_file.h"

#include "fault_layer.h"
#include "platform_test_util.h"
#include "registry_store.h"
#include "text_file.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

using namespace platform_test;

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("Settings.ini")); }
    QString folder() const { return m_dir.path(); }

    QTemporaryDir m_dir;
};

ino_t inodeOf(const QString &fileName)
{
    struct stat st;
    return stat(QFile::encodeName(fileName).constData(), &st) == 0 ? st.st_ino : 0;
}

// Runs change() on the file and gives the file its earlier last-write time back.
template<typename Change>
void withinOneClockTick(const QString &fileName, Change change)
{
    const QByteArray name = QFile::encodeName(fileName);
    struct stat before;
    ASSERT_EQ(stat(name.constData(), &before), 0);
    change();
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, name.constData(), times, 0), 0);
}

} // namespace

TEST_F(IniFileTest, SectionAndKeyNamesIgnoreLetterCase)
{
    const struct
    {
        const char *writeSection, *writeKey, *otherSection, *otherKey;
    } cases[] = {
        {"Form", "Top", "FORM", "TOP"},
        {"form", "top", "Form", "Top"},
        {"Option", "Language", "oPtIoN", "lAnGuAgE"},
        {"Folder History", "Folder0", "FOLDER HISTORY", "folder0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.writeSection) + "/" + c.writeKey + " vs " + c.otherSection + "/" +
                     c.otherKey);
        QFile::remove(path());
        IniFile ini(path());
        const QString ws = QString::fromLatin1(c.writeSection), wk = QString::fromLatin1(c.writeKey);
        const QString os = QString::fromLatin1(c.otherSection), ok = QString::fromLatin1(c.otherKey);

        ASSERT_TRUE(ini.writeString(ws, wk, QStringLiteral("first")));
        EXPECT_EQ(ini.readString(os, ok, QStringLiteral("dflt")), QStringLiteral("first"));
        EXPECT_TRUE(ini.valueExists(os, ok));
        EXPECT_TRUE(ini.sectionExists(os));

        // Writing under the other spelling changes the same entry instead of adding one.
        ASSERT_TRUE(ini.writeString(os, ok, QStringLiteral("second")));
        EXPECT_EQ(ini.readString(ws, wk, QStringLiteral("dflt")), QStringLiteral("second"));
        const QList<QByteArray> lines = readBytes(path()).split('\n');
        // One section line, one key line, and the empty rest after the last line end.
        ASSERT_EQ(lines.size(), 3) << readBytes(path()).toStdString();
        EXPECT_EQ(QString::fromUtf8(lines.at(0)).trimmed().compare(u'[' + ws + u']', Qt::CaseInsensitive), 0);
        EXPECT_TRUE(QString::fromUtf8(lines.at(1)).startsWith(wk + u'=', Qt::CaseInsensitive));
        EXPECT_TRUE(lines.at(1).endsWith("=second\r"));

        ASSERT_TRUE(ini.deleteKey(os, ok));
        EXPECT_FALSE(ini.valueExists(ws, wk));
        ASSERT_TRUE(ini.eraseSection(os));
        EXPECT_FALSE(ini.sectionExists(ws));
    }
}

TEST_F(IniFileTest, ValuesAreStoredAndReadRaw)
{
    const QString values[] = {
        QStringLiteral("a,b,c"),
        QStringLiteral("C:\\dir\\sub\\"),
        QStringLiteral("\\\\server\\share"),
        QStringLiteral("x=y=z"),
        QStringLiteral("=leading equals"),
        QStringLiteral("two  words   here"),
        QStringLiteral("/home/user/Folder With Spaces/"),
        QStringLiteral("semi;colon #hash [bracket]"),
        QStringLiteral("%HOME% $HOME ~"),
        QStringLiteral("日本語 Überschrift"),
        QStringLiteral("tab\there"),
        QString(),
    };
    IniFile writer(path());
    for (int i = 0; i < int(std::size(values)); ++i) {
        ASSERT_TRUE(writer.writeString(QStringLiteral("Values"), QStringLiteral("K%1").arg(i), values[i]));
    }
    const QByteArray bytes = readBytes(path());
    IniFile reader(path());
    for (int i = 0; i < int(std::size(values)); ++i) {
        SCOPED_TRACE(values[i].toStdString());
        const QString key = QStringLiteral("K%1").arg(i);
        EXPECT_EQ(reader.readString(QStringLiteral("Values"), key, QStringLiteral("<default>")), values[i]);
        EXPECT_EQ(writer.readString(QStringLiteral("Values"), key, QStringLiteral("<default>")), values[i]);
        // On disk the line is the key, "=", and the value as given: no quoting, no escapes.
        EXPECT_TRUE(bytes.contains("\r\n" + (key + u'=' + values[i]).toUtf8() + "\r\n"))
            << bytes.toStdString();
    }
}

TEST_F(IniFileTest, BooleansAreWrittenAsOneAndZero)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeBool(QStringLiteral("Form"), QStringLiteral("Maximize"), true));
    ASSERT_TRUE(ini.writeBool(QStringLiteral("Form"), QStringLiteral("Autopreview"), false));
    EXPECT_EQ(readBytes(path()), QByteArray("[Form]\r\nMaximize=1\r\nAutopreview=0\r\n"));
    EXPECT_TRUE(ini.readBool(QStringLiteral("Form"), QStringLiteral("Maximize"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("Form"), QStringLiteral("Autopreview"), true));

    ASSERT_TRUE(ini.writeBool(QStringLiteral("Form"), QStringLiteral("Maximize"), false));
    EXPECT_EQ(readBytes(path()), QByteArray("[Form]\r\nMaximize=0\r\nAutopreview=0\r\n"));
}

TEST_F(IniFileTest, NumbersAndBooleansFallBackToTheDefaultOnUnreadableText)
{
    const struct
    {
        const char *text; // nullptr: the key is missing
        bool number;      // the text reads as a number
        int value;
    } cases[] = {
        {"42", true, 42},
        {"-7", true, -7},
        {"0", true, 0},
        {" 12 ", true, 12},
        {"2147483647", true, 2147483647},
        {"", false, 0},
        {"abc", false, 0},
        {"12abc", false, 0},
        {"1.5", false, 0},
        {"true", false, 0},
        {"99999999999", false, 0},
        {nullptr, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "<missing>");
        QByteArray file = "[S]\r\n";
        if (c.text)
            file += QByteArray("K=") + c.text + "\r\n";
        ASSERT_TRUE(writeBytes(path(), file));
        IniFile ini(path());
        EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 513), c.number ? c.value : 513);
        EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), c.number ? c.value : -1);
        // A boolean is a number: zero is false, any other number true.
        EXPECT_EQ(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), true),
                  c.number ? c.value != 0 : true);
        EXPECT_EQ(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), false),
                  c.number ? c.value != 0 : false);
    }
}

TEST_F(IniFileTest, AnEmptyValueExistsAndIsReadAsEmptyText)
{
    ASSERT_TRUE(writeBytes(path(), "[S]\r\nK=\r\n"));
    IniFile ini(path());
    EXPECT_TRUE(ini.valueExists(QStringLiteral("S"), QStringLiteral("K")));
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("dflt")), QString());
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 9), 9);
}

// Two objects on one file (or the program and another writer) must never see stale values.
// File times come from a coarse clock: writes within one tick leave the last-write time as
// it was, and with same-sized values the size stays too. The tests make that happen every
// time by giving the file its earlier time back after the write.
TEST_F(IniFileTest, EveryWriteIsSeenAtOnceByAnotherObjectOnTheSameFile)
{
    IniFile a(path());
    IniFile b(path());
    ASSERT_TRUE(a.writeString(QStringLiteral("S"), QStringLiteral("Shared"), QStringLiteral("-")));
    ASSERT_TRUE(a.writeString(QStringLiteral("S"), QStringLiteral("ByA"), QStringLiteral("-")));
    ASSERT_TRUE(a.writeString(QStringLiteral("S"), QStringLiteral("ByB"), QStringLiteral("-")));
    for (int i = 0; i < 10; ++i) {
        IniFile &writer = i % 2 ? a : b;
        IniFile &reader = i % 2 ? b : a;
        const QString mine = i % 2 ? QStringLiteral("ByA") : QStringLiteral("ByB");
        const QString theirs = i % 2 ? QStringLiteral("ByB") : QStringLiteral("ByA");
        const QString previous = i == 0 ? QStringLiteral("-") : QString::number(i - 1);
        SCOPED_TRACE(i);
        // Both objects have the file as it is now in hand.
        EXPECT_EQ(reader.readString(QStringLiteral("S"), QStringLiteral("Shared"), QString()), previous);
        EXPECT_EQ(writer.readString(QStringLiteral("S"), QStringLiteral("Shared"), QString()), previous);

        withinOneClockTick(path(), [&] {
            ASSERT_TRUE(writer.writeInteger(QStringLiteral("S"), QStringLiteral("Shared"), i));
            ASSERT_TRUE(writer.writeInteger(QStringLiteral("S"), mine, i));
        });
        EXPECT_EQ(reader.readInteger(QStringLiteral("S"), QStringLiteral("Shared"), -1), i);
        EXPECT_EQ(reader.readInteger(QStringLiteral("S"), mine, -1), i);
        // The reader's next save starts from the file as the writer left it.
        ASSERT_TRUE(reader.writeString(QStringLiteral("S"), theirs, previous));
        EXPECT_EQ(IniFile(path()).readInteger(QStringLiteral("S"), mine, -1), i);
        EXPECT_EQ(IniFile(path()).readInteger(QStringLiteral("S"), QStringLiteral("Shared"), -1), i);
    }
}

TEST_F(IniFileTest, AChangeMadeByAnotherWriterIsSeenAndKept)
{
    const struct
    {
        const char *name;
        QByteArray replacement;
    } cases[] = {
        {"same size", "[S]\r\nK=2\r\n"},
        {"other size", "[S]\r\nK=345\r\nOther=x\r\n"},
        {"same size, LF endings", "[S]\nK=6\n\n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(path(), "[S]\r\nK=1\r\n"));
        IniFile ini(path());
        ASSERT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QString()), QStringLiteral("1"));

        // Another program rewrites the file in place.
        withinOneClockTick(path(), [&] { ASSERT_TRUE(writeBytes(path(), c.replacement)); });
        const QString expected =
            IniFile(path()).readString(QStringLiteral("S"), QStringLiteral("K"), QString());
        ASSERT_NE(expected, QStringLiteral("1"));
        EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QString()), expected);

        // A write of this object keeps the other writer's value.
        ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("Mine"), QStringLiteral("m")));
        IniFile after(path());
        EXPECT_EQ(after.readString(QStringLiteral("S"), QStringLiteral("K"), QString()), expected);
        EXPECT_EQ(after.readString(QStringLiteral("S"), QStringLiteral("Mine"), QString()),
                  QStringLiteral("m"));
    }
}

TEST_F(IniFileTest, ASaveReplacesTheFileAsAWholeAndLeavesNoTemporaryFile)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
    for (int i = 0; i < 20; ++i) {
        const ino_t before = inodeOf(path());
        ASSERT_TRUE(ini.writeInteger(QStringLiteral("S"), QStringLiteral("K%1").arg(i), i));
        // Written beside the file and renamed over it: a new file, never a half-written old one.
        EXPECT_NE(inodeOf(path()), before);
    }
    ASSERT_TRUE(ini.deleteKey(QStringLiteral("S"), QStringLiteral("K3")));
    ASSERT_TRUE(ini.eraseSection(QStringLiteral("S")));
    // Beside the file only the lock file the writers share.
    EXPECT_EQ(folderNames(folder()),
              (QStringList{QStringLiteral("Settings.ini"), QStringLiteral("Settings.ini.lock")}));
}

TEST_F(IniFileTest, AWriteThatCannotReachTheDiskReportsFailure)
{
    // The folder does not exist: nothing is created.
    IniFile missingFolder(folder() + QStringLiteral("/missing/Settings.ini"));
    EXPECT_FALSE(missingFolder.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/missing")));

    // A folder stands where the file should be: it stays a folder.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("Settings.ini")));
    IniFile blocked(path());
    EXPECT_FALSE(blocked.writeBool(QStringLiteral("S"), QStringLiteral("K"), true));
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(blocked.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST_F(IniFileTest, LinesTheClassDoesNotUnderstandAreKeptInPlace)
{
    ASSERT_TRUE(writeBytes(path(), "; settings written by hand\n"
                                   "a line without an equals sign\n"
                                   "\n"
                                   "[Form]\n"
                                   ";Top=999\n"
                                   "Top=1\n"
                                   "  Left = 5 \n"
                                   "# not a comment to us=7\n"
                                   "\n"
                                   "[Other]\n"
                                   "Top=50\n"));
    IniFile ini(path());
    // A commented-out key is no key, and keys are found in their own section only.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Form"), QStringLiteral("Top"), -1), 1);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Form"), QStringLiteral("Left"), -1), 5);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Other"), QStringLiteral("Top"), -1), 50);
    EXPECT_EQ(ini.readSectionKeys(QStringLiteral("Form")),
              (QStringList{QStringLiteral("Top"), QStringLiteral("Left"),
                           QStringLiteral("# not a comment to us")}));

    ASSERT_TRUE(ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Top"), 2));
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Width"), 626));
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("Other"), QStringLiteral("Top"), 51));
    ASSERT_TRUE(ini.writeString(QStringLiteral("New"), QStringLiteral("Z"), QStringLiteral("z")));
    EXPECT_EQ(readBytes(path()), QByteArray("; settings written by hand\r\n"
                                            "a line without an equals sign\r\n"
                                            "\r\n"
                                            "[Form]\r\n"
                                            ";Top=999\r\n"
                                            "Top=2\r\n"
                                            "  Left = 5 \r\n"
                                            "# not a comment to us=7\r\n"
                                            "Width=626\r\n"
                                            "\r\n"
                                            "[Other]\r\n"
                                            "Top=51\r\n"
                                            "\r\n"
                                            "[New]\r\n"
                                            "Z=z\r\n"));
}

TEST_F(IniFileTest, TheFileIsCreatedOnlyByTheFirstWrite)
{
    IniFile ini(path());
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 3), 3);
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), true));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("S"), QStringLiteral("K")));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("S")));
    EXPECT_TRUE(ini.readSectionKeys(QStringLiteral("S")).isEmpty());
    EXPECT_TRUE(ini.deleteKey(QStringLiteral("S"), QStringLiteral("K")));
    EXPECT_TRUE(ini.eraseSection(QStringLiteral("S")));
    EXPECT_FALSE(QFileInfo::exists(path()));

    ASSERT_TRUE(ini.writeInteger(QStringLiteral("S"), QStringLiteral("K"), 4));
    EXPECT_EQ(readBytes(path()), QByteArray("[S]\r\nK=4\r\n"));
}

TEST_F(IniFileTest, DeletingAKeyOrASectionTouchesNothingElse)
{
    const QByteArray original = "[A]\r\nK1=1\r\nK2=2\r\nK3=3\r\n\r\n[B]\r\nK2=b\r\n\r\n[C]\r\nX=c\r\n";
    ASSERT_TRUE(writeBytes(path(), original));
    IniFile ini(path());

    // Missing keys and sections: success, the file unchanged.
    EXPECT_TRUE(ini.deleteKey(QStringLiteral("A"), QStringLiteral("K9")));
    EXPECT_TRUE(ini.deleteKey(QStringLiteral("Z"), QStringLiteral("K1")));
    EXPECT_TRUE(ini.eraseSection(QStringLiteral("Z")));
    EXPECT_EQ(readBytes(path()), original);

    ASSERT_TRUE(ini.deleteKey(QStringLiteral("a"), QStringLiteral("k2")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("A"), QStringLiteral("K2")));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("B"), QStringLiteral("K2")));
    EXPECT_EQ(ini.readSectionKeys(QStringLiteral("A")),
              (QStringList{QStringLiteral("K1"), QStringLiteral("K3")}));

    ASSERT_TRUE(ini.eraseSection(QStringLiteral("b")));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("B")));
    EXPECT_EQ(ini.readString(QStringLiteral("B"), QStringLiteral("K2"), QStringLiteral("gone")),
              QStringLiteral("gone"));
    EXPECT_EQ(ini.readString(QStringLiteral("C"), QStringLiteral("X"), QString()), QStringLiteral("c"));
    EXPECT_EQ(readBytes(path()), QByteArray("[A]\r\nK1=1\r\nK3=3\r\n\r\n[C]\r\nX=c\r\n"));
}

// A settings file or registry store that exists but cannot be read (here: write-only) must
// not be replaced by the one key being written.
TEST(IniFileFaults, AFileThatCannotBeReadIsNeverWritten)
{
    QTemporaryDir dir(QStringLiteral("/tmp/torvane-unreadable-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString settings = dir.filePath(QStringLiteral("Settings.ini"));
    const QString registry = dir.filePath(QStringLiteral("registry.ini"));
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\Torvane");
    const QByteArray settingsBytes = "[Option]\r\nLanguage=Deutsch\r\nConfirm=1\r\n[Form]\r\nTop=5\r\n";
    const QByteArray registryBytes = "[HKEY_CURRENT_USER\\Software\\Torvane]\r\nDataDir=/data/\r\n";
    ASSERT_TRUE(writeBytes(settings, settingsBytes));
    ASSERT_TRUE(writeBytes(registry, registryBytes));
    ASSERT_EQ(chmod(enc(settings).constData(), 0200), 0);
    ASSERT_EQ(chmod(enc(registry).constData(), 0200), 0);
    ASSERT_TRUE(giveToUnprivilegedUser(dir.path()));

    const struct
    {
        const char *name;
        std::function<bool()> write;
    } cases[] = {
        {"new key", [&] { return IniFile(settings).writeString("Option", "Icon", "Blue"); }},
        {"existing key", [&] { return IniFile(settings).writeBool("Option", "Confirm", false); }},
        {"delete a key", [&] { return IniFile(settings).deleteKey("Form", "Top"); }},
        {"erase a section", [&] { return IniFile(settings).eraseSection("Form"); }},
        {"batch",
         [&] {
             IniFile ini(settings);
             IniBatch batch(ini);
             ini.writeInteger("Form", "Left", 1);
             ini.writeInteger("Form", "Width", 2);
             return batch.commit();
         }},
        {"registry value",
         [&] {
             RegistryStore store(registry, QString());
             return store.openKey(key, true) && store.writeString("Programpath", "/x");
         }},
        {"registry key",
         [&] { return RegistryStore(registry, QString()).openKey("HKEY_CURRENT_USER\\New", true); }},
    };
    const std::optional<QString> report = runUnprivileged([&] {
        QString failures;
        for (const auto &c : cases) {
            if (c.write())
                failures += QStringLiteral("%1 reported success; ").arg(QLatin1String(c.name));
        }
        return failures;
    });
    if (!report)
        GTEST_SKIP() << "no unprivileged user to run the check as";
    EXPECT_EQ(*report, QString());
    EXPECT_EQ(readBytes(settings), settingsBytes);
    EXPECT_EQ(readBytes(registry), registryBytes);
    QStringList left = folderNames(dir.path());
    left.removeAll(QStringLiteral("Settings.ini.lock"));
    left.removeAll(QStringLiteral("registry.ini.lock"));
    EXPECT_EQ(left, (QStringList{QStringLiteral("Settings.ini"), QStringLiteral("registry.ini")}));
}

// A value (a folder named by a hostile user) that holds a line end would add lines of its
// own: "[Option]" and "Language=..." keys. It is refused, and so is a name that would read
// back as another name.
TEST(IniFileFaults, ValuesCannotInjectKeysOrLines)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("Settings.ini"));
    const QString registry = dir.filePath(QStringLiteral("registry.ini"));
    const QByteArray settingsBytes = "[Form]\r\nLastfolder=/kept/\r\n";
    const QByteArray registryBytes = "[K]\r\nDataDir=/kept/\r\n";
    const QString evil = QStringLiteral("/tmp/evil");
    const struct
    {
        const char *name;
        QString section, key, value;
    } cases[] = {
        {"LF in a value", "Form", "Lastfolder", evil + "\n[Option]\nLanguage=Deutsch"},
        {"CR in a value", "Form", "Lastfolder", evil + "\r[Option]\rLanguage=Deutsch"},
        {"CR LF in a value", "Form", "Lastfolder", evil + "\r\n[Option]\r\nLanguage=Deutsch"},
        {"NUL in a value", "Form", "Lastfolder", evil + QChar(0) + "x"},
        {"line break in a key", "Form", "Folder0\nLanguage", "x"},
        {"line break in a section", "Form]\n[Option", "Language", "x"},
        {"equals sign in a key", "Form", "Language=Deutsch", "x"},
        {"key that reads as a section", "Form", "[Option", "x]"},
        {"key that reads as a comment", "Form", ";Lastfolder", "x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(settings, settingsBytes));
        ASSERT_TRUE(writeBytes(registry, registryBytes));
        IniFile ini(settings);
        EXPECT_FALSE(ini.writeString(c.section, c.key, c.value));
        {
            IniBatch batch(ini);
            EXPECT_FALSE(ini.writeString(c.section, c.key, c.value));
            EXPECT_TRUE(batch.commit());
        }
        EXPECT_EQ(readBytes(settings), settingsBytes);
        EXPECT_FALSE(ini.valueExists(QStringLiteral("Option"), QStringLiteral("Language")));

        // The registry store's key paths are its sections.
        RegistryStore store(registry, QString());
        const QString registryKey = c.section == QStringLiteral("Form") ? QStringLiteral("K") : c.section;
        EXPECT_FALSE(store.openKey(registryKey, true) && store.writeString(c.key, c.value));
        EXPECT_EQ(readBytes(registry), registryBytes);
    }
}

// Two programs changing one settings file or registry store at the same time: every key
// either of them wrote is there afterwards.
TEST(IniFileFaults, TwoProcessesWritingOneFileLoseNothing)
{
    constexpr int kKeys = 300;
    const struct
    {
        const char *name;
        std::function<bool(const QString &file, int process, int first, int count)> write;
        std::function<QString(const QString &file, int process, int i)> read;
    } cases[] = {
        {"settings keys one by one",
         [](const QString &file, int p, int first, int count) {
             IniFile ini(file);
             for (int i = first; i < first + count; ++i) {
                 if (!ini.writeInteger(QStringLiteral("P%1").arg(p), QStringLiteral("K%1").arg(i), i))
                     return false;
             }
             return true;
         },
         [](const QString &file, int p, int i) {
             return IniFile(file).readString(QStringLiteral("P%1").arg(p), QStringLiteral("K%1").arg(i),
                                             QString());
         }},
        {"settings keys in batches",
         [](const QString &file, int p, int first, int count) {
             IniFile ini(file);
             IniBatch batch(ini);
             for (int i = first; i < first + count; ++i)
                 ini.writeInteger(QStringLiteral("P%1").arg(p), QStringLiteral("K%1").arg(i), i);
             return batch.commit();
         },
         [](const QString &file, int p, int i) {
             return IniFile(file).readString(QStringLiteral("P%1").arg(p), QStringLiteral("K%1").arg(i),
                                             QString());
         }},
        {"registry values",
         [](const QString &file, int p, int first, int count) {
             RegistryStore store(file, QString());
             if (!store.openKey(QStringLiteral("P%1").arg(p), true))
                 return false;
             for (int i = first; i < first + count; ++i) {
                 if (!store.writeString(QStringLiteral("K%1").arg(i), QString::number(i)))
                     return false;
             }
             return true;
         },
         [](const QString &file, int p, int i) {
             RegistryStore store(file, QString());
             QString value;
             return store.openKey(QStringLiteral("P%1").arg(p), false) &&
                            store.readString(QStringLiteral("K%1").arg(i), value)
                        ? value
                        : QString();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Settings.ini"));
        const bool batches = QByteArray(c.name).contains("batches");
        const QString failures = runInProcesses(2, [&](int p) {
            const int step = batches ? 10 : kKeys;
            for (int first = 0; first < kKeys; first += step) {
                if (!c.write(file, p, first, step))
                    return QStringLiteral("a write failed");
            }
            return QString();
        });
        EXPECT_EQ(failures, QString());
        int lost = 0;
        for (int p = 0; p < 2; ++p) {
            for (int i = 0; i < kKeys; ++i)
                lost += c.read(file, p, i) != QString::number(i);
        }
        EXPECT_EQ(lost, 0);
    }
}

// A batch reads the file once and saves it once, however many writes it holds; reads inside
// it see its writes, the disk sees them only when it is committed.
TEST(IniFileFaults, ABatchSavesOnce)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Settings.ini"));
    ASSERT_TRUE(writeBytes(file, "[Option]\r\nKept=1\r\nGone=1\r\n"));
    ScopedSystemCalls calls;
    static int renames;
    renames = 0;
    calls.calls().rename = [](const char *from, const char *to) {
        ++renames;
        return realSystemCalls().rename(from, to);
    };

    IniFile ini(file);
    {
        IniBatch batch(ini);
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(ini.writeInteger(QStringLiteral("Option"), QStringLiteral("K%1").arg(i), i));
        EXPECT_TRUE(ini.deleteKey(QStringLiteral("Option"), QStringLiteral("Gone")));
        EXPECT_EQ(ini.readInteger(QStringLiteral("Option"), QStringLiteral("K7"), -1), 7);
        EXPECT_FALSE(ini.valueExists(QStringLiteral("Option"), QStringLiteral("Gone")));
        EXPECT_EQ(IniFile(file).readInteger(QStringLiteral("Option"), QStringLiteral("K7"), -1), -1);
        EXPECT_EQ(renames, 0);
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(renames, 1);
    IniFile after(file);
    EXPECT_EQ(after.readSectionKeys(QStringLiteral("Option")).size(), 21);
    EXPECT_EQ(after.readInteger(QStringLiteral("Option"), QStringLiteral("K19"), -1), 19);
    EXPECT_FALSE(after.valueExists(QStringLiteral("Option"), QStringLiteral("Gone")));
}
