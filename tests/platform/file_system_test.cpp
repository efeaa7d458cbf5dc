// Folder listing in the file system's order, entry information, and the existence tests.
#include "file_system.h"

#include "fault_layer.h"
#include "ini_file.h"
#include "platform_test_util.h"
#include "raw_files.h"
#include "safe_rename.h"
#include "system_text.h"
#include "text_file.h"
#include "trash.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace platform_test;

namespace {

// Each test gets a fresh temporary folder, root with a trailing "/".
class FileSystem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + u'/';
    }

    // Beside "sub" and "file.txt": a fifo, links to both, and a link to nothing.
    void makeFifoAndLinks()
    {
        ASSERT_EQ(mkfifo(enc(root + QStringLiteral("fifo")).constData(), 0600), 0);
        ASSERT_EQ(symlink("sub", enc(root + QStringLiteral("linkdir")).constData()), 0);
        ASSERT_EQ(symlink("file.txt", enc(root + QStringLiteral("linkfile")).constData()), 0);
        ASSERT_EQ(symlink("nowhere", enc(root + QStringLiteral("dangling")).constData()), 0);
    }

    QTemporaryDir dir;
    QString root;
};

QStringList readAllNames(const QString &folder)
{
    FolderReader reader;
    QStringList names;
    if (!reader.open(folder))
        return {QStringLiteral("<cannot open>")};
    EntryInfo e;
    while (reader.next(e))
        names.append(e.name);
    return names;
}

// A temporary folder on a file system that lists entries in the order they were made
// (tmpfs), when there is one; such a listing shows whether ties are ordered by chance.
QString tmpfsBase()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isDir() && access("/dev/shm", W_OK) == 0
               ? QStringLiteral("/dev/shm")
               : QDir::tempPath();
}

// Names in the order upper-cased UTF-16 units give: digits, '_' after 'Z', 'ß' kept as one
// unit (no "SS"), accented letters by their upper-case unit, a surrogate pair (D83D ...)
// before a BMP character above it (U+FF21).
const QStringList kOrderedNames = {
    QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("a b"),
    QStringLiteral("a-b"), QStringLiteral("a.txt"), QStringLiteral("ab"), QStringLiteral("b"),
    // Alike in their first ten units: the rest decides, "B" before "C".
    QStringLiteral("same_name_b"), QStringLiteral("same_name_Cé"), QStringLiteral("ss"),
    QStringLiteral("STa"), QStringLiteral("Z"), QStringLiteral("_"), QStringLiteral("_a"),
    QStringLiteral("~"),
    QStringLiteral("ä"),          // U+00C4 after upper-casing
    QStringLiteral("é"),          // U+00C9
    QStringLiteral("ß"),          // U+00DF stays
    QStringLiteral("ÿ"),          // U+0178
    QStringLiteral("\U0001F600"), // D83D DE00
    QStringLiteral("ａ"),         // U+FF41 -> U+FF21
};

} // namespace

TEST_F(FileSystem, FolderReaderGivesNamesInUpperCasedUtf16Order)
{
    // Made in reverse and in a shuffled order, so the listing cannot follow creation.
    QStringList creation = kOrderedNames;
    std::reverse(creation.begin(), creation.end());
    std::rotate(creation.begin(), creation.begin() + 7, creation.end());
    for (const QString &name : creation) {
        if (name == QStringLiteral("b"))
            ASSERT_TRUE(QDir(dir.path()).mkdir(name)); // folders are ordered with the files
        else
            ASSERT_TRUE(writeBytes(dir.filePath(name), "x")) << name.toStdString();
    }
    EXPECT_EQ(readAllNames(dir.path()), kOrderedNames);
    EXPECT_EQ(readAllNames(dir.path() + u'/'), kOrderedNames);

    // The same order from the comparison used elsewhere.
    QStringList sorted = creation;
    std::sort(sorted.begin(), sorted.end(), fileSystemNameLess);
    EXPECT_EQ(sorted, kOrderedNames);
    const struct
    {
        const char *a, *b;
    } pairs[] = {{"A", "b"}, {"a", "B"}, {"Z", "_"}, {"z", "_"}, {"a", "ab"}, {"ss", "\xC3\x9F"}};
    for (const auto &p : pairs) {
        SCOPED_TRACE(std::string(p.a) + " < " + p.b);
        EXPECT_TRUE(fileSystemNameLess(QString::fromUtf8(p.a), QString::fromUtf8(p.b)));
        EXPECT_FALSE(fileSystemNameLess(QString::fromUtf8(p.b), QString::fromUtf8(p.a)));
    }
    EXPECT_FALSE(fileSystemNameLess(QStringLiteral("abc"), QStringLiteral("ABC")));
    EXPECT_FALSE(fileSystemNameLess(QStringLiteral("ABC"), QStringLiteral("abc")));
}

// Names that differ only in letter case can both exist here; the first file and the
// numbering order must still not depend on the order the names were made in.
TEST_F(FileSystem, NamesEqualAfterUpperCasingComeInAFixedOrder)
{
    QTemporaryDir base(tmpfsBase() + QStringLiteral("/order-XXXXXX"));
    ASSERT_TRUE(base.isValid());
    const QStringList names = {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("photo.JPG"),
                               QStringLiteral("Photo.jpg"), QStringLiteral("PHOTO.jpg")};
    QStringList listings[2];
    for (int run = 0; run < 2; ++run) {
        const QString folder = base.filePath(QString::number(run));
        ASSERT_TRUE(QDir().mkdir(folder));
        QStringList creation = names;
        if (run == 1)
            std::reverse(creation.begin(), creation.end());
        for (const QString &name : creation)
            ASSERT_TRUE(writeBytes(folder + u'/' + name, "x"));
        listings[run] = readAllNames(folder);
    }
    EXPECT_EQ(listings[0], listings[1]);
}

TEST_F(FileSystem, EntryInformationMarksHiddenSystemFoldersAndLinks)
{
    ASSERT_TRUE(writeBytes(root + QStringLiteral("file.txt"), "12345"));
    ASSERT_TRUE(writeBytes(root + QStringLiteral(".hidden"), "123"));
    ASSERT_TRUE(QDir().mkdir(root + QStringLiteral(".hiddendir")));
    ASSERT_TRUE(QDir().mkdir(root + QStringLiteral("sub")));
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(writeBytes(root + QStringLiteral("sub/f%1").arg(i), QByteArray(1000, 'x')));
    ASSERT_NO_FATAL_FAILURE(makeFifoAndLinks());
    bool haveSocket = false;
    {
        const QByteArray socketPath = enc(root + QStringLiteral("sock"));
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (size_t(socketPath.size()) < sizeof addr.sun_path) {
            memcpy(addr.sun_path, socketPath.constData(), size_t(socketPath.size()));
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            haveSocket = fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
            if (fd >= 0)
                close(fd);
        }
    }
    // A known last-write time.
    const struct timespec times[2] = {{1000000000, 0}, {1234567890, 123456789}};
    ASSERT_EQ(utimensat(AT_FDCWD, enc(root + QStringLiteral("file.txt")).constData(), times, 0), 0);

    const struct
    {
        const char *name;
        bool folder, hidden, system;
        qint64 size; // -1: not checked
    } expected[] = {
        {".hidden", false, true, false, 3},    {".hiddendir", true, true, false, 0},
        {"dangling", false, false, false, -1}, {"fifo", false, false, true, 0},
        {"file.txt", false, false, false, 5},  {"linkdir", false, false, false, -1},
        {"linkfile", false, false, false, -1}, {"sock", false, false, true, 0},
        {"sub", true, false, false, 0},
    };

    FolderReader reader;
    ASSERT_TRUE(reader.open(dir.path()));
    EXPECT_EQ(reader.count(), qsizetype(std::size(expected)) - (haveSocket ? 0 : 1));
    EntryInfo e;
    for (const auto &x : expected) {
        if (!haveSocket && QLatin1String(x.name) == QLatin1String("sock"))
            continue;
        SCOPED_TRACE(x.name);
        ASSERT_TRUE(reader.next(e));
        EXPECT_EQ(e.name, QString::fromLatin1(x.name));
        EntryInfo single;
        ASSERT_TRUE(entryInfo(root + QString::fromLatin1(x.name), single));
        for (const EntryInfo *info : {&e, &single}) {
            EXPECT_EQ(info->name, QString::fromLatin1(x.name));
            EXPECT_EQ(info->isFolder, x.folder);
            EXPECT_EQ(info->isHidden, x.hidden);
            EXPECT_EQ(info->isSystem, x.system);
            if (x.size >= 0) {
                EXPECT_EQ(info->size, x.size);
            }
            if (QLatin1String(x.name) == QLatin1String("file.txt")) {
                EXPECT_EQ(info->modifiedSecs, 1234567890);
                EXPECT_EQ(info->modifiedNsecs, 123456789);
            }
        }
    }
    EXPECT_FALSE(reader.next(e));

    // Reading the kinds only gives the same names and kinds.
    FolderReader kinds;
    ASSERT_TRUE(kinds.openKindsOnly(dir.path()));
    for (const auto &x : expected) {
        if (!haveSocket && QLatin1String(x.name) == QLatin1String("sock"))
            continue;
        SCOPED_TRACE(x.name);
        ASSERT_TRUE(kinds.next(e));
        EXPECT_EQ(e.name, QString::fromLatin1(x.name));
        EXPECT_EQ(e.isFolder, x.folder);
        EXPECT_EQ(e.isHidden, x.hidden);
        EXPECT_EQ(e.isSystem, x.system);
    }
    EXPECT_FALSE(kinds.next(e));
}

TEST_F(FileSystem, ReadingAllInformationAtOpenGivesTheSameEntriesAndCanStop)
{
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(
            writeBytes(root + QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')), QByteArray(i, 'x')));
    ASSERT_TRUE(QDir().mkdir(root + QStringLiteral("Sub")));
    ASSERT_TRUE(writeBytes(root + QStringLiteral(".hidden"), "h"));
    ASSERT_EQ(mkfifo(enc(root + QStringLiteral("fifo")).constData(), 0600), 0);
    ASSERT_EQ(symlink("Sub", enc(root + QStringLiteral("link")).constData()), 0);

    auto describe = [](const EntryInfo &e) {
        return QStringLiteral("%1 folder=%2 hidden=%3 system=%4 size=%5 time=%6.%7")
            .arg(e.name)
            .arg(e.isFolder)
            .arg(e.isHidden)
            .arg(e.isSystem)
            .arg(e.size)
            .arg(e.modifiedSecs)
            .arg(e.modifiedNsecs);
    };
    QStringList lazy, eager;
    EntryInfo e;
    FolderReader lazyReader;
    ASSERT_TRUE(lazyReader.open(dir.path()));
    while (lazyReader.next(e))
        lazy.append(describe(e));
    int calls = 0;
    FolderReader eagerReader;
    ASSERT_TRUE(eagerReader.openWithInfo(dir.path(), [&] { return ++calls > 0; }));
    while (eagerReader.next(e))
        eager.append(describe(e));
    EXPECT_EQ(lazy.size(), 16);
    EXPECT_EQ(eager, lazy);
    EXPECT_EQ(calls, 16);

    // Stopped after three entries: only those three come out, still in name order.
    calls = 0;
    FolderReader stopped;
    ASSERT_TRUE(stopped.openWithInfo(dir.path(), [&] { return ++calls < 3; }));
    EXPECT_EQ(calls, 3);
    QStringList partial;
    while (stopped.next(e))
        partial.append(describe(e));
    ASSERT_EQ(partial.size(), 3);
    int last = -1;
    for (const QString &entry : partial) {
        const int at = int(lazy.indexOf(entry));
        EXPECT_GT(at, last) << entry.toStdString();
        last = at;
    }

    FolderReader missing;
    EXPECT_FALSE(missing.openWithInfo(root + QStringLiteral("missing"), [] { return true; }));
    EXPECT_FALSE(missing.next(e));
}

TEST_F(FileSystem, EntriesThatVanishAfterOpeningAreSkipped)
{
    for (const char *name : {"a", "b", "c", "d"})
        ASSERT_TRUE(writeBytes(dir.filePath(QString::fromLatin1(name)), "x"));
    FolderReader reader;
    ASSERT_TRUE(reader.open(dir.path()));
    EXPECT_EQ(reader.count(), 4);
    EntryInfo e;
    ASSERT_TRUE(reader.next(e));
    EXPECT_EQ(e.name, QStringLiteral("a"));
    // Meanwhile: "b" and "d" are removed, "c" becomes a folder, "bb" appears.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("b"))));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("d"))));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("c"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("c")));
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("bb")), "x"));
    ASSERT_TRUE(reader.next(e));
    EXPECT_EQ(e.name, QStringLiteral("c"));
    EXPECT_TRUE(e.isFolder);
    EXPECT_EQ(e.size, 0);
    EXPECT_FALSE(reader.next(e));
    EXPECT_FALSE(reader.next(e));
}

TEST_F(FileSystem, AFolderThatCannotBeSearchedDoesNotOpen)
{
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("file")), "x"));
    ASSERT_EQ(symlink(enc(dir.path()).constData(), enc(dir.filePath(QStringLiteral("selflink"))).constData()),
              0);
    for (const QString &path :
         {dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("file")), QString()}) {
        SCOPED_TRACE(path.toStdString());
        FolderReader reader;
        EXPECT_FALSE(reader.open(path));
        EntryInfo e;
        EXPECT_FALSE(reader.next(e));
        EXPECT_EQ(reader.count(), 0);
    }
    // Reopening on a missing folder forgets the earlier listing.
    FolderReader reader;
    ASSERT_TRUE(reader.open(dir.path()));
    EXPECT_FALSE(reader.open(dir.filePath(QStringLiteral("missing"))));
    EntryInfo e;
    EXPECT_FALSE(reader.next(e));
}

TEST_F(FileSystem, ExistenceTestsTreatLinksByTheirOwnName)
{
    ASSERT_TRUE(QDir().mkdir(root + QStringLiteral("sub")));
    ASSERT_TRUE(writeBytes(root + QStringLiteral("file.txt"), "x"));
    ASSERT_NO_FATAL_FAILURE(makeFifoAndLinks());

    const struct
    {
        const char *path; // relative to the temporary folder; "/" alone is the root
        bool folder, file, any, folderEntry;
    } cases[] = {
        {"sub", true, false, true, true},
        {"sub/", true, false, true, true},
        {"file.txt", false, true, true, false},
        {"file.txt/", false, false, false, false},
        {"fifo", false, true, true, false},
        // "Can the user go there": yes; but by its own name it is a link, not a folder.
        {"linkdir", true, true, true, false},
        {"linkdir/", true, false, true, false},
        {"linkfile", false, true, true, false},
        {"dangling", false, true, true, false},
        {"missing", false, false, false, false},
        {"missing/", false, false, false, false},
        {"sub/missing", false, false, false, false},
        {"file.txt/x", false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = root + QString::fromLatin1(c.path);
        EXPECT_EQ(folderExists(path), c.folder);
        EXPECT_EQ(fileExists(path), c.file);
        EXPECT_EQ(pathExists(path), c.any);
        EXPECT_EQ(isFolderEntry(path), c.folderEntry);
    }
    EXPECT_TRUE(folderExists(QStringLiteral("/")));
    EXPECT_TRUE(isFolderEntry(QStringLiteral("/")));
    EXPECT_FALSE(fileExists(QStringLiteral("/")));
    for (const auto test : {folderExists, fileExists, pathExists, isFolderEntry})
        EXPECT_FALSE(test(QString()));
}

// A path holding NUL names nothing: a call given one fails instead of acting on the part
// before the NUL (the folder "victim" for ".../victim\0/x").
TEST_F(FileSystem, APathIsNeverCutAtANul)
{
    ASSERT_TRUE(QDir().mkdir(root + QStringLiteral("victim")));
    ASSERT_TRUE(writeBytes(root + QStringLiteral("victim/inside.txt"), "inside"));
    ASSERT_TRUE(writeBytes(root + QStringLiteral("victim.txt"), "victim"));
    const QString nul(QChar(0));
    const QString folder = root + QStringLiteral("victim") + nul + QStringLiteral("/x");
    const QString file = root + QStringLiteral("victim.txt") + nul + QStringLiteral("x");
    const QStringList before = folderNames(root);
    EntryInfo info;
    FolderReader reader;
    const struct
    {
        const char *name;
        std::function<bool()> call;
    } cases[] = {
        {"rename from", [&] { return renameNoReplace(folder, root + QStringLiteral("moved")); }},
        {"rename to",
         [&] {
             return renameNoReplace(root + QStringLiteral("victim.txt"),
                                    root + QStringLiteral("new") + nul + "/x");
         }},
        {"entry information", [&] { return entryInfo(folder, info); }},
        {"folder exists", [&] { return folderExists(folder); }},
        {"file exists", [&] { return fileExists(file); }},
        {"path exists", [&] { return pathExists(file); }},
        {"folder entry", [&] { return isFolderEntry(folder); }},
        {"folder writable", [&] { return folderWritable(folder); }},
        {"folder listing", [&] { return reader.open(folder); }},
        {"text file", [&] { return writeTextLines(file, {QStringLiteral("over")}); }},
        {"settings file", [&] { return IniFile(file).writeString("S", "K", "v"); }},
        {"trash", [&] { return moveToTrash(folder); }},
        {"system path", [&] { return !systemPath(folder).isEmpty(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.call());
        EXPECT_EQ(folderNames(root), before);
        EXPECT_EQ(readBytes(root + QStringLiteral("victim.txt")), QByteArray("victim"));
        EXPECT_EQ(folderNames(root + QStringLiteral("victim")), QStringList{QStringLiteral("inside.txt")});
    }
}

namespace {

// The error the replaced status calls give for the entry named "b" (0: the real call).
int g_failB = 0;

int fstatatFailingB(int dirFd, const char *name, struct stat *info, int flags)
{
    if (g_failB != 0 && QByteArray(name) == "b") {
        errno = g_failB;
        return -1;
    }
    return realSystemCalls().fstatat(dirFd, name, info, flags);
}

int lstatFailing(const char *, struct stat *)
{
    errno = g_failB;
    return -1;
}

} // namespace

TEST_F(FileSystem, NamesThatAreNotUtf8KeepTheirBytes)
{
    const struct
    {
        QByteArray name;
        bool escaped; // some byte stands as U+DC80..U+DCFF
    } cases[] = {
        {"plain", false},           {"caf\xc3\xa9", false},
        {"bad\xef\xbf\xbd", false}, // U+FFFD itself is valid UTF-8
        {"bad\xff", true},          {"bad\xfe", true},
        {"cut\xc3", true},          {"surrogate\xed\xa0\x80", true},
        {"overlong\xc0\xaf", true},
    };
    const QByteArray folder = enc(root);
    for (const auto &c : cases)
        ASSERT_TRUE(writeAt(folder + c.name, c.name));

    FolderReader reader;
    ASSERT_TRUE(reader.openAt(folder));
    EntryInfo e;
    int seen = 0;
    while (reader.next(e)) {
        ++seen;
        const QByteArray name = systemPath(e.name);
        SCOPED_TRACE(name.toHex().toStdString());
        // Every entry reaches its own file.
        EXPECT_EQ(readAt(folder + name), name);
        const auto c =
            std::find_if(std::begin(cases), std::end(cases), [&](const auto &x) { return x.name == name; });
        ASSERT_NE(c, std::end(cases));
        EXPECT_EQ(std::any_of(e.name.begin(), e.name.end(), isByteEscape), c->escaped);
        EXPECT_EQ(shownText(e.name).contains(QChar(0xFFFD)), c->escaped || name.startsWith("bad\xef"));

        EntryInfo at;
        ASSERT_TRUE(entryInfoAt(folder + name, at));
        EXPECT_EQ(at.name, e.name);
        EXPECT_EQ(at.size, name.size());
        // The name as text reaches the same file.
        EXPECT_TRUE(fileExists(root + e.name));
        EXPECT_TRUE(fileExistsAt(folder + name));
    }
    EXPECT_EQ(seen, int(std::size(cases)));
    EXPECT_TRUE(reader.complete());
    // Names the temporary folder's own removal could not reach.
    for (const auto &c : cases)
        unlink((folder + c.name).constData());
}

// Bytes to text and back without loss; text that stands for no bytes is no path.
TEST(SystemText, EveryByteComesBack)
{
    const auto units = [](std::initializer_list<char16_t> u) {
        return QStringView(std::data(u), qsizetype(u.size())).toString();
    };
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", units({0xE9, 0x20AC, 0xD83D, 0xDE00})},
        {"a\xff\x80\xc3", units({'a', 0xDCFF, 0xDC80, 0xDCC3})},                   // stray bytes, a cut end
        {"\xed\xa0\x80\xc0\xaf", units({0xDCED, 0xDCA0, 0xDC80, 0xDCC0, 0xDCAF})}, // a surrogate, overlong
        {"\xf4\x90\x80\x80\xe2\x82x", units({0xDCF4, 0xDC90, 0xDC80, 0xDC80, 0xDCE2, 0xDC82, 'x'})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(decodeSystemText(c.bytes), c.text);
        EXPECT_EQ(systemPath(c.text), c.bytes);
    }
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes(round % 13 + 1, Qt::Uninitialized);
        std::generate(bytes.begin(), bytes.end(), [] { return char(1 + std::rand() % 255); });
        ASSERT_EQ(systemPath(decodeSystemName(bytes)), bytes) << bytes.toHex().constData();
    }
    // Surrogates that stand for no byte: a high one alone, a low one outside U+DC80..U+DCFF.
    for (const QString &broken : {units({0xD83D, 'a'}), units({0xDC7F}), units({0xDE00})}) {
        bool exact = true;
        EXPECT_EQ(encodeSystemText(broken, &exact), "?" + broken.mid(1).toLatin1());
        EXPECT_FALSE(exact);
        EXPECT_TRUE(systemPath(broken).isEmpty());
    }
    // Shown: each byte as U+FFFD, a pair left whole.
    EXPECT_EQ(shownText(units({'a', 0xDCFF, 0xD83D, 0xDE00})), units({'a', 0xFFFD, 0xD83D, 0xDE00}));
}

TEST_F(FileSystem, AnEntryThatCannotBeReadIsNeverTakenForGone)
{
    for (const char *name : {"a", "b", "c"})
        ASSERT_TRUE(writeBytes(root + QString::fromLatin1(name), "x"));
    const struct
    {
        int error;
        bool complete;
    } cases[] = {{0, true}, {ENOENT, true}, {EACCES, false}, {EIO, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        ScopedSystemCalls calls;
        calls.calls().fstatat = fstatatFailingB;
        g_failB = c.error;
        for (const bool withInfo : {false, true}) {
            FolderReader reader;
            ASSERT_TRUE(withInfo ? reader.openWithInfo(root, [] { return true; }) : reader.open(root));
            QStringList names;
            EntryInfo e;
            while (reader.next(e))
                names.append(e.name);
            EXPECT_EQ(names, c.error == 0 ? QStringList({"a", "b", "c"}) : QStringList({"a", "c"}));
            EXPECT_EQ(reader.complete(), c.complete);
        }

        // An item is gone only when its path names nothing.
        calls.calls().lstat = c.error == 0 ? realSystemCalls().lstat : lstatFailing;
        EXPECT_EQ(itemGone(enc(root + QStringLiteral("a"))), c.error == ENOENT);
        GoneCheck check;
        EXPECT_FALSE(check.gone(enc(root + QStringLiteral("a"))));
        EXPECT_EQ(check.gone(enc(root + QStringLiteral("b"))), c.error == ENOENT);
        EXPECT_TRUE(check.gone(enc(root + QStringLiteral("missing"))));
        EXPECT_TRUE(check.gone(enc(root + QStringLiteral("missing/below"))));
        EXPECT_TRUE(check.gone(enc(root + QStringLiteral("c/below-a-file"))));
    }
    g_failB = 0;
    EXPECT_TRUE(itemGone(enc(root + QStringLiteral("missing"))));
    EXPECT_TRUE(itemGone(enc(root + QStringLiteral("a/below-a-file"))));
    EXPECT_FALSE(itemGone(enc(root + QStringLiteral("b"))));
    EXPECT_FALSE(itemGone(QByteArray()));

    // The same with real permissions: a folder whose entries can be listed but not looked at,
    // and a file in a folder that cannot be entered.
    ASSERT_TRUE(giveToUnprivilegedUser(root));
    const QString listOnly = root + QStringLiteral("list-only/");
    const QString closed = root + QStringLiteral("closed/");
    ASSERT_TRUE(QDir().mkpath(listOnly) && QDir().mkpath(closed));
    ASSERT_TRUE(writeBytes(listOnly + QStringLiteral("inside"), "x"));
    ASSERT_TRUE(writeBytes(closed + QStringLiteral("inside"), "x"));
    // Run as root, the check runs as another user, whom the "other" bits concern; else as the
    // owner, whom the owner bits concern.
    const bool asOther = geteuid() == 0;
    ASSERT_EQ(chmod(enc(listOnly).constData(), asOther ? 0744 : 0644), 0);
    ASSERT_EQ(chmod(enc(closed).constData(), asOther ? 0700 : 0), 0);
    const std::optional<QString> report = runUnprivileged([&] {
        QString failures;
        FolderReader reader;
        EntryInfo e;
        if (!reader.open(listOnly))
            failures += QStringLiteral("a folder that can be listed did not open; ");
        while (reader.next(e))
            failures += QStringLiteral("an entry that cannot be looked at was given; ");
        if (reader.complete())
            failures += QStringLiteral("the listing says it read everything; ");
        if (itemGone(enc(closed + QStringLiteral("inside"))))
            failures += QStringLiteral("a file in a closed folder counts as gone; ");
        GoneCheck check;
        if (check.gone(enc(closed + QStringLiteral("inside"))))
            failures += QStringLiteral("a file in a closed folder counts as gone when checked in turn; ");
        return failures;
    });
    chmod(enc(listOnly).constData(), 0755);
    chmod(enc(closed).constData(), 0755);
    if (!report)
        GTEST_SKIP() << "no unprivileged user to run the permission check as";
    EXPECT_EQ(*report, QString());
}

TEST_F(FileSystem, ReadEachHandsOverAManyEntriedFolderInItsOrderOnce)
{
    // Enough entries for batches read on several threads; "b" sits among them.
    const QString many = root + QStringLiteral("many/");
    ASSERT_TRUE(QDir().mkpath(many));
    for (int i = 0; i < 9000; ++i)
        ASSERT_TRUE(writeBytes(many + QString::number(i), ""));
    ASSERT_TRUE(writeBytes(many + QStringLiteral("b"), "x"));
    const QStringList listed = QDir(many).entryList(QDir::Files, QDir::Unsorted);
    const auto readUpTo = [&](qsizetype most, QStringList &names) {
        FolderReader reader;
        EXPECT_TRUE(reader.readEach(many, [&](const FolderReader::Entry &e) {
            names.append(decodeSystemName(e.name));
            return names.size() < most; // the taker stops the reading
        }));
        return reader.complete();
    };
    ScopedSystemCalls calls;
    calls.calls().fstatat = fstatatFailingB;
    for (const int error : {0, ENOENT, EIO}) {
        SCOPED_TRACE(error);
        g_failB = error;
        QStringList names, expected = listed;
        if (error != 0)
            expected.removeOne(QStringLiteral("b"));
        EXPECT_EQ(readUpTo(listed.size(), names), error != EIO);
        EXPECT_EQ(names, expected);
    }
    g_failB = 0;
    QStringList names;
    readUpTo(5000, names);
    EXPECT_EQ(names, listed.mid(0, 5000));
}
