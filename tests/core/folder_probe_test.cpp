// The folder probe: first file, first subfolder, any file in a tree, and its counts.
#include "fault_layer.h"
#include "folder_probe.h"
#include "main_state.h"
#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FolderProbe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        resetMainState();
    }

    // A folder below the test's temporary folder, with a trailing "/".
    QString folder(const QString &name)
    {
        const QString path = m_dir.path() + u'/' + name + u'/';
        QDir().mkpath(path);
        return path;
    }
    void file(const QString &path)
    {
        QDir().mkpath(path.left(path.lastIndexOf(u'/')));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    void link(const QString &target, const QString &path)
    {
        ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
    }
    // Files f00, f01 ... in the folder.
    void files(const QString &dir, int n)
    {
        for (int i = 0; i < n; ++i)
            file(dir + QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')));
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FolderProbe, FirstFileStopsAtElevenFiles)
{
    const QString dir = folder(QStringLiteral("fifty"));
    files(dir, 50);
    EXPECT_EQ(ProbeFolder(dir, 1), dir + QStringLiteral("f00"));
    EXPECT_EQ(mainState().ProbeCount, 11);

    const QString few = folder(QStringLiteral("few"));
    files(few, 5);
    EXPECT_EQ(ProbeFolder(few, 1), few + QStringLiteral("f00"));
    EXPECT_EQ(mainState().ProbeCount, 5);

    // The first file in the folder's order (letters compared upper-cased, then as they are;
    // other scripts by their upper-cased units; a folder is no file), whatever order the names
    // were made in.
    const struct
    {
        QStringList names;
        QString first;
    } rows[] = {
        {{"b", "A", "a", "_x"}, "A"},
        {{"é1", "E2", "e1"}, "e1"},
        {{"Ω", "ω", "z"}, "z"},
        {{"a/", "b"}, "b"},
    };
    for (const auto &row : rows) {
        const QString dir = folder(row.names.join(u'-').remove(u'/'));
        for (const QString &name : row.names) {
            if (name.endsWith(u'/'))
                folder(QDir(dir).dirName() + u'/' + name.chopped(1));
            else
                file(dir + name);
        }
        EXPECT_EQ(ProbeFolder(dir, 1), dir + row.first) << row.names.join(u' ').toStdString();
    }
}

TEST_F(FolderProbe, FirstSubfolderCountsFilesUpToThirtyOne)
{
    const QString dir = folder(QStringLiteral("fifty"));
    files(dir, 50);
    EXPECT_EQ(ProbeFolder(dir, 2), QString());
    EXPECT_EQ(mainState().ProbeCount, 31);

    const QString mixed = folder(QStringLiteral("mixed"));
    files(mixed, 3);
    folder(QStringLiteral("mixed/Zed"));
    folder(QStringLiteral("mixed/m"));
    EXPECT_EQ(ProbeFolder(mixed, 2), mixed + QStringLiteral("m"));
}

TEST_F(FolderProbe, FirstFileFollowsTheFileSystemOrderAndSkipsFolders)
{
    // The file system's order compares upper-cased names: "a" comes before "B".
    const QString dir = folder(QStringLiteral("order"));
    folder(QStringLiteral("order/0sub"));
    file(dir + QStringLiteral("B"));
    file(dir + QStringLiteral("a"));
    EXPECT_EQ(ProbeFolder(dir, 1), dir + QStringLiteral("a"));
    EXPECT_EQ(mainState().ProbeCount, 2);
    // Without the trailing "/" the result is the same full path.
    const QString bare = dir.chopped(1);
    EXPECT_EQ(ProbeFolder(bare, 1), dir + QStringLiteral("a"));
}

TEST_F(FolderProbe, AnyFileSearchesTheWholeTree)
{
    const QString deep = folder(QStringLiteral("deep"));
    folder(QStringLiteral("deep/a/empty"));
    folder(QStringLiteral("deep/b/c"));
    file(deep + QStringLiteral("b/c/only.txt"));
    folder(QStringLiteral("deep/d"));
    EXPECT_EQ(ProbeFolder(deep, 3), deep + QStringLiteral("b/c/only.txt"));

    const QString empty = folder(QStringLiteral("empty"));
    folder(QStringLiteral("empty/x/y/z"));
    folder(QStringLiteral("empty/w"));
    mainState().FolderProbeEmpty = true;
    EXPECT_EQ(ProbeFolder(empty, 3), QString());
    EXPECT_FALSE(mainState().FolderProbeEmpty);
}

TEST_F(FolderProbe, SeesHiddenEntries)
{
    const QString dir = folder(QStringLiteral("hidden"));
    file(dir + QStringLiteral(".profile"));
    EXPECT_EQ(ProbeFolder(dir, 1), dir + QStringLiteral(".profile"));
    EXPECT_EQ(mainState().ProbeCount, 1);

    const QString tree = folder(QStringLiteral("tree"));
    file(tree + QStringLiteral(".a/.b/.keep"));
    EXPECT_EQ(ProbeFolder(tree, 3), tree + QStringLiteral(".a/.b/.keep"));
    EXPECT_EQ(ProbeFolder(tree, 2), tree + QStringLiteral(".a"));
}

TEST_F(FolderProbe, EmptyFlagIsClearedOnlyByAnEntry)
{
    const QString empty = folder(QStringLiteral("nothing"));
    mainState().FolderProbeEmpty = true;
    for (int mode : {1, 2, 3}) {
        EXPECT_EQ(ProbeFolder(empty, mode), QString());
        EXPECT_TRUE(mainState().FolderProbeEmpty);
        EXPECT_EQ(mainState().ProbeCount, 0);
    }

    const QString one = folder(QStringLiteral("onefolder"));
    folder(QStringLiteral("onefolder/sub"));
    EXPECT_EQ(ProbeFolder(one, 1), QString());
    EXPECT_FALSE(mainState().FolderProbeEmpty);
}

TEST_F(FolderProbe, OtherModesAndMissingFoldersGiveNothing)
{
    const QString dir = folder(QStringLiteral("some"));
    files(dir, 3);
    folder(QStringLiteral("some/sub"));
    EXPECT_EQ(ProbeFolder(dir, 0), QString());
    EXPECT_EQ(ProbeFolder(dir, 4), QString());
    EXPECT_EQ(ProbeFolder(dir + QStringLiteral("missing/"), 1), QString());
    EXPECT_EQ(ProbeFolder(dir + QStringLiteral("missing/"), 3), QString());
    // A file is no folder to search.
    EXPECT_EQ(ProbeFolder(dir + QStringLiteral("f00"), 1), QString());
}

TEST_F(FolderProbe, LinksToFoldersAreItemsNotFolders)
{
    const QString target = folder(QStringLiteral("target"));
    files(target, 3);
    folder(QStringLiteral("target/inner"));

    // A link to a folder is never searched: the tree's only item is the link itself.
    const QString root = folder(QStringLiteral("root"));
    folder(QStringLiteral("root/sub"));
    link(target, root + QStringLiteral("sub/link"));
    const QString found = ProbeFolder(root, 3);
    EXPECT_EQ(found, root + QStringLiteral("sub/link"));
    EXPECT_EQ(ProbeFolder(root + QStringLiteral("sub"), 2), QString());

    // A link back up the tree ends the probe at once instead of going round.
    const QString loop = folder(QStringLiteral("loop"));
    folder(QStringLiteral("loop/a"));
    link(loop, loop + QStringLiteral("a/up"));
    EXPECT_EQ(ProbeFolder(loop, 3), loop + QStringLiteral("a/up"));
    EXPECT_EQ(ProbeFolder(loop, 2), loop + QStringLiteral("a"));
}

namespace {

// The error the replaced status call gives for entries named "hurt".
int g_hurtError = 0;

int fstatatHurt(int dirFd, const char *name, struct stat *info, int flags)
{
    if (QByteArray(name) == "hurt") {
        errno = g_hurtError;
        return -1;
    }
    return realSystemCalls().fstatat(dirFd, name, info, flags);
}

bool makeFolderAt(const QByteArray &path)
{
    return mkdir(path.constData(), 0755) == 0;
}

bool makeFileAt(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    return fd >= 0 && ::close(fd) == 0;
}

} // namespace

// A tree is shown empty only when every folder and entry of it could be read, each folder by
// its own name: one whose name is not valid UTF-8 is searched by its bytes.
TEST_F(FolderProbe, ATreeIsEmptyOnlyWhenAllOfItWasRead)
{
    const QByteArray base = QFile::encodeName(folder(QStringLiteral("trees")));
    const struct
    {
        const char *name;
        std::function<void(const QByteArray &)> fill;
        int error; // what the status call of an entry "hurt" gives
        bool findsItem;
        bool searchedAll;
    } cases[] = {
        {"empty folders", [](const QByteArray &d) { ASSERT_TRUE(makeFolderAt(d + "a")); }, 0, false, true},
        {"a file below a folder whose name is not UTF-8, beside an empty one that shows alike",
         [](const QByteArray &d) {
             ASSERT_TRUE(makeFolderAt(d + "d\xff"));
             ASSERT_TRUE(makeFileAt(d + "d\xff/kept"));
             ASSERT_TRUE(makeFolderAt(d + "d\xef\xbf\xbd"));
         },
         0, true, true},
        {"an entry gone meanwhile", [](const QByteArray &d) { ASSERT_TRUE(makeFileAt(d + "hurt")); }, ENOENT,
         false, true},
        {"an entry that cannot be looked at",
         [](const QByteArray &d) { ASSERT_TRUE(makeFileAt(d + "hurt")); }, EACCES, false, false},
        {"an entry with an I/O error below",
         [](const QByteArray &d) {
             ASSERT_TRUE(makeFolderAt(d + "sub"));
             ASSERT_TRUE(makeFileAt(d + "sub/hurt"));
         },
         EIO, false, false},
        {"a subfolder that cannot be opened",
         [](const QByteArray &d) {
             ASSERT_TRUE(makeFolderAt(d + "locked"));
             ASSERT_TRUE(makeFileAt(d + "locked/inside"));
             ASSERT_EQ(chmod((d + "locked").constData(), 0), 0);
         },
         0, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray dir = base + QByteArray::number(int(&c - cases)) + '/';
        ASSERT_TRUE(makeFolderAt(dir));
        c.fill(dir);
        ScopedSystemCalls calls;
        calls.calls().fstatat = fstatatHurt;
        g_hurtError = c.error;
        bool searchedAll = false;
        ScopedPermissionChecks permissions;
        if (!permissions.active() && QByteArray(c.name).contains("opened")) {
            std::printf("skipped: this process reads folders whatever their permissions\n");
            continue;
        }
        const QString found = ProbeFolder(QFile::decodeName(dir), 3, &searchedAll);
        EXPECT_EQ(!found.isEmpty(), c.findsItem) << found.toStdString();
        EXPECT_EQ(searchedAll, c.searchedAll);
        chmod((dir + "locked").constData(), 0755);
    }
    // Names the temporary folder's own removal could not reach.
    std::filesystem::remove_all(base.constData());
}
