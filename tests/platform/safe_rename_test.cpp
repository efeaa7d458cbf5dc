// The rename that never replaces an existing item.
#include "safe_rename.h"

#include "acted_file_system.h"
#include "fault_layer.h"
#include "platform_test_util.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform_test;

namespace {

// What an item is, enough to tell whether a rename touched it.
struct Snapshot
{
    QString kind;       // "missing", "file", "folder", "link", "other"
    QByteArray content; // file bytes, link text, or the folder's names
    // The inode tells whether the same item was moved or another one made in its place.
    ino_t inode = 0;
    // Only the permission bits; the file type bits are masked off.
    mode_t mode = 0;
    // The modification time in nanoseconds, compared on its own in the cross-device test.
    qint64 mtimeNs = 0;

    // Mode and time are left out, so that the same item compares equal after a move within one
    // file system.
    bool operator==(const Snapshot &o) const
    {
        return kind == o.kind && content == o.content && inode == o.inode;
    }
};

// GoogleTest finds this function and prints a Snapshot with it when a comparison fails.
void PrintTo(const Snapshot &s, std::ostream *os)
{
    *os << s.kind.toStdString() << " '" << s.content.toStdString() << "' inode " << s.inode;
}

// lstat describes a link itself, not what it points to, so a dangling link counts as present.
Snapshot snapshot(const QString &path)
{
    Snapshot s;
    struct stat st;
    if (lstat(enc(path).constData(), &st) != 0) {
        s.kind = QStringLiteral("missing");
        return s;
    }
    s.inode = st.st_ino;
    s.mode = st.st_mode & 07777;
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (S_ISREG(st.st_mode)) {
        s.kind = QStringLiteral("file");
        s.content = readBytes(path);
    } else if (S_ISDIR(st.st_mode)) {
        s.kind = QStringLiteral("folder");
        // The child names sorted and joined by "|", so adding or removing any entry changes the
        // content.
        s.content = folderNames(path).join(u'|').toUtf8();
    } else if (S_ISLNK(st.st_mode)) {
        s.kind = QStringLiteral("link");
        char buffer[4096];
        // readlink adds no terminating null; the length it returns is used, and a failure (-1)
        // gives empty content.
        const ssize_t n = readlink(enc(path).constData(), buffer, sizeof buffer);
        s.content = QByteArray(buffer, n > 0 ? int(n) : 0);
    } else {
        s.kind = QStringLiteral("other");
    }
    return s;
}

// Makes an item of a kind at path: "file:<text>", "folder", "folder+child", "link:<target>".
bool make(const QString &path, const QString &what)
{
    if (what.startsWith(QStringLiteral("file:")))
        return writeBytes(path, what.mid(5).toUtf8());
    if (what == QStringLiteral("folder"))
        return QDir().mkdir(path);
    if (what == QStringLiteral("folder+child"))
        return QDir().mkdir(path) && writeBytes(path + QStringLiteral("/child.txt"), "child");
    // The target is stored as given, relative to the link's folder, and need not exist.
    if (what.startsWith(QStringLiteral("link:")))
        return symlink(enc(what.mid(5)).constData(), enc(path).constData()) == 0;
    return false;
}

// The device number of the file system holding the path, or 0 when stat fails.
dev_t deviceOf(const QString &path)
{
    struct stat st;
    return stat(enc(path).constData(), &st) == 0 ? st.st_dev : dev_t(0);
}

} // namespace

TEST(SafeRename, NeverReplacesAnExistingItem)
{
    const char *sources[] = {"file:source text", "folder+child", "link:source-target"};
    // "link:nowhere" is a dangling link and "link:src" points at the source; both still exist as
    // targets and must not be replaced.
    const char *targets[] = {"file:target text", "folder", "folder+child", "link:nowhere", "link:src"};
    for (const char *source : sources) {
        for (const char *target : targets) {
            SCOPED_TRACE(std::string(source) + " onto " + target);
            QTemporaryDir dir;
            const QString from = dir.filePath(QStringLiteral("src")),
                          to = dir.filePath(QStringLiteral("dst"));
            ASSERT_TRUE(make(from, QString::fromLatin1(source)));
            ASSERT_TRUE(make(to, QString::fromLatin1(target)));
            // Both items are captured before the rename, to show afterwards that neither was
            // touched.
            const Snapshot before[2] = {snapshot(from), snapshot(to)};
            const QStringList names = folderNames(dir.path());

            EXPECT_FALSE(renameNoReplace(from, to));
            EXPECT_EQ(snapshot(from), before[0]);
            EXPECT_EQ(snapshot(to), before[1]);
            EXPECT_EQ(folderNames(dir.path()), names); // no temporary name left behind
        }
    }
}

TEST(SafeRename, AnotherHardLinkOfTheSameFileIsNotReplaced)
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("one.txt")),
                  to = dir.filePath(QStringLiteral("two.txt"));
    ASSERT_TRUE(writeBytes(from, "shared"));
    // Two names of one inode: POSIX rename() between them succeeds doing nothing, but here the
    // target exists and must be refused.
    ASSERT_EQ(link(enc(from).constData(), enc(to).constData()), 0);
    EXPECT_FALSE(renameNoReplace(from, to));
    EXPECT_EQ(readBytes(from), QByteArray("shared"));
    EXPECT_EQ(readBytes(to), QByteArray("shared"));
    // Both names remain, and no third name was left behind.
    EXPECT_EQ(folderNames(dir.path()), (QStringList{QStringLiteral("one.txt"), QStringLiteral("two.txt")}));
}

TEST(SafeRename, RenamesFilesFoldersAndLinksToFreeNames)
{
    const struct
    {
        const char *what;
        const char *to; // relative; "sub" exists as a folder
    } cases[] = {
        {"file:abc", "new.txt"},
        {"file:abc", "SRC"},
        {"file:abc", "Bild 1 ü: \\ *?.jpg"},
        {"file:abc", "sub/moved.txt"},
        {"folder+child", "renamed"},
        {"folder+child", "sub/inner"},
        {"link:sub", "otherlink"},
        {"link:nowhere", "still-dangling"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.what) + " to " + c.to);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("sub"))));
        const QString from = dir.filePath(QStringLiteral("src")), to = dir.filePath(QString::fromUtf8(c.to));
        ASSERT_TRUE(make(from, QString::fromLatin1(c.what)));
        const Snapshot before = snapshot(from);

        EXPECT_TRUE(renameNoReplace(from, to));
        EXPECT_EQ(snapshot(from).kind, QStringLiteral("missing"));
        // An equal snapshot, the inode included, shows the item was moved and not copied.
        EXPECT_EQ(snapshot(to), before); // the same item, moved
    }
}

TEST(SafeRename, ARenamerKeepsNoHandleOfAFolderItMoved)
{
    QTemporaryDir dir;
    const QString d = dir.path() + u'/';
    ASSERT_TRUE(make(d + QStringLiteral("sub"), QStringLiteral("folder+child")));
    NoReplaceRenamer renamer;
    // The first rename works inside "sub"; the second then moves "sub" itself away to "moved".
    ASSERT_TRUE(renamer.rename(d + QStringLiteral("sub/child.txt"), d + QStringLiteral("sub/a.txt")));
    ASSERT_TRUE(renamer.rename(d + QStringLiteral("sub"), d + QStringLiteral("moved")));
    // The folder is gone from its path: its old handle must not rename inside it elsewhere.
    EXPECT_FALSE(renamer.rename(d + QStringLiteral("sub/a.txt"), d + QStringLiteral("sub/b.txt")));
    // Only a.txt is in the moved folder: the refused third rename created nothing there.
    EXPECT_EQ(folderNames(d + QStringLiteral("moved")), QStringList{QStringLiteral("a.txt")});
}

TEST(SafeRename, FailsHarmlesslyWhereNothingCanBeRenamed)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file.txt"));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(writeBytes(file, "keep"));
    ASSERT_TRUE(make(folder, QStringLiteral("folder+child")));
    const QStringList names = folderNames(dir.path());
    const Snapshot fileBefore = snapshot(file), folderBefore = snapshot(folder);

    const struct
    {
        const char *name;
        QString from, to;
    } cases[] = {
        {"file onto itself", file, file},
        {"folder onto itself", folder, folder},
        {"missing source", dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("new"))},
        {"into a missing folder", file, dir.filePath(QStringLiteral("missing/file.txt"))},
        {"below a file", file, file + QStringLiteral("/x")},
        {"folder into itself", folder, folder + QStringLiteral("/inside")},
        {"empty names", QString(), QString()},
    };
    // Every case must fail and leave the file, the folder and the folder's listing as they were.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(renameNoReplace(c.from, c.to));
        EXPECT_EQ(snapshot(file), fileBefore);
        EXPECT_EQ(snapshot(folder), folderBefore);
        EXPECT_EQ(folderNames(dir.path()), names);
    }

    // The same file under another spelling of its path: whatever the answer, it stays as it was.
    renameNoReplace(dir.path() + QStringLiteral("/./file.txt"), file);
    EXPECT_EQ(readBytes(file), QByteArray("keep"));
    EXPECT_EQ(folderNames(dir.path()), names);
}

TEST(SafeRename, MovesAFileToAnotherFileSystemButNotAFolder)
{
    QTemporaryDir here;
    // /dev/shm is used as a second file system; the test is skipped where it cannot be made or
    // shares a device with the first folder.
    QTemporaryDir there(QStringLiteral("/dev/shm/rename-XXXXXX"));
    if (!there.isValid() || deviceOf(here.path()) == deviceOf(there.path()))
        GTEST_SKIP() << "no second file system to move to";

    const QString from = here.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(writeBytes(from, QByteArray(300000, 'p')));
    // Known mode and times are set so that the move can be checked to carry them over.
    ASSERT_EQ(chmod(enc(from).constData(), 0640), 0);
    // utimensat takes access time first, then modification time; the modification time carries 500
    // nanoseconds.
    const struct timespec times[2] = {{1000000000, 0}, {1300000000, 500}};
    ASSERT_EQ(utimensat(AT_FDCWD, enc(from).constData(), times, 0), 0);
    const Snapshot before = snapshot(from);

    // An existing target there is kept, and so is the source.
    const QString taken = there.filePath(QStringLiteral("taken.jpg"));
    ASSERT_TRUE(writeBytes(taken, "taken"));
    EXPECT_FALSE(renameNoReplace(from, taken));
    EXPECT_EQ(readBytes(taken), QByteArray("taken"));
    EXPECT_EQ(snapshot(from), before);

    const QString to = there.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(renameNoReplace(from, to));
    EXPECT_EQ(snapshot(from).kind, QStringLiteral("missing"));
    const Snapshot after = snapshot(to);
    EXPECT_EQ(after.kind, QStringLiteral("file"));
    // Content, mode and time are compared one by one, since the inode differs on the other file
    // system and Snapshot equality would fail.
    EXPECT_EQ(after.content, before.content);
    EXPECT_EQ(after.mode, mode_t(0640));
    EXPECT_EQ(after.mtimeNs, before.mtimeNs);

    // A folder is not moved across: it stays whole where it is, nothing appears there.
    const QString folder = here.filePath(QStringLiteral("album"));
    ASSERT_TRUE(make(folder, QStringLiteral("folder+child")));
    const Snapshot folderBefore = snapshot(folder);
    EXPECT_FALSE(renameNoReplace(folder, there.filePath(QStringLiteral("album"))));
    EXPECT_EQ(snapshot(folder), folderBefore);
    // Only the moved file and the earlier target are in the other folder; no part of the album
    // appears.
    EXPECT_EQ(folderNames(there.path()),
              (QStringList{QStringLiteral("photo.jpg"), QStringLiteral("taken.jpg")}));
}

// The temporary name is taken only where the target is the item's own name spelt in another
// letter case, within one folder, on a file system that ignores case; then once. Any other
// name of the same item (a hard link, in any folder, of any spelling) is refused at once,
// without moving the item anywhere. Long names have room for the temporary name.
TEST(SafeRename, TheTemporaryNameIsTakenOnlyForAChangeOfLetterCase)
{
    // 251 'a' bytes plus ".jpg" make 255 bytes, the usual longest name a Linux file system allows.
    const QByteArray longName = QByteArray(251, 'a') + ".jpg"; // 255 bytes
    const struct
    {
        const char *name;
        bool caseless;
        const char *from, *to;
        const char *hardLink; // another name of the source made before, or nullptr
        bool renamed;
        // The count that ActedFileSystem::namesGiven must read after the rename: 2 for each case
        // change, 0 where the rename is refused.
        int namesGiven;
    } cases[] = {
        {"case change of a file", true, "photo.jpg", "PHOTO.JPG", nullptr, true, 2},
        {"case change of a folder", true, "Album", "ALBUM", nullptr, true, 2},
        {"case change of a 255-byte name", true, longName.constData(), "LONG", nullptr, true, 2},
        {"hard link, other name", false, "one.txt", "two.txt", "two.txt", false, 0},
        {"hard link, other case", false, "one.txt", "ONE.TXT", "ONE.TXT", false, 0},
        {"hard link, 255-byte names", false, longName.constData(), "LONG", "LONG", false, 0},
        {"hard link in another folder", false, "one.txt", "sub/one.txt", "sub/one.txt", false, 0},
        {"hard link on a caseless file system", true, "one.txt", "TWO.TXT", "two.txt", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("sub"))));
        const QString from = dir.filePath(QString::fromUtf8(c.from));
        // A "LONG" target stands for the long source name upper-cased, also 255 bytes.
        const QString to = dir.filePath(QByteArray(c.to) == "LONG" ? QString::fromUtf8(longName.toUpper())
                                                                   : QString::fromUtf8(c.to));
        // "Album" is the only source made as a folder; every other source is a file.
        ASSERT_TRUE(make(from, QByteArray(c.from) == "Album" ? QStringLiteral("folder+child")
                                                             : QStringLiteral("file:the item")));
        if (c.hardLink) {
            // In the hard-link cases the target exists before the rename, as another name of the
            // source.
            ASSERT_EQ(link(enc(from).constData(), enc(to).constData()), 0);
        }
        const Snapshot before = snapshot(from);
        const QStringList names = folderNames(dir.path());

        ActedFileSystem acted(c.caseless, ActedFileSystem::Native);
        EXPECT_EQ(renameNoReplace(from, to), c.renamed);
        EXPECT_EQ(ActedFileSystem::namesGiven, c.namesGiven);
        if (c.renamed) {
            QStringList expected = names;
            // The expected listing has the source's name swapped for the target's, sorted again as
            // folderNames sorts.
            expected.replace(expected.indexOf(QFileInfo(from).fileName()), QFileInfo(to).fileName());
            expected.sort();
            EXPECT_EQ(folderNames(dir.path()), expected);
            EXPECT_EQ(snapshot(to), before);
        } else {
            EXPECT_EQ(folderNames(dir.path()), names);
            EXPECT_EQ(snapshot(from), before);
        }
    }
}

// Where the file system has no rename that refuses an existing target, files move by link
// and unlink, and what cannot be linked (folders, or any item without hard links) is renamed
// once the target is seen free. Neither ever replaces an existing item.
TEST(SafeRename, TheFallbacksNeverReplaceEither)
{
    // 255 bytes, the longest name, so the fallbacks are tried at the length limit too.
    const QByteArray longName = QByteArray(255, 'b');
    const struct
    {
        const char *name;
        const char *what; // the source, as make() takes it
        const char *to;   // "sub" exists as a folder, "taken" as a file
        bool caseless;
        bool renamed;
    } cases[] = {
        {"file to a free name", "file:abc", "new.txt", false, true},
        {"file into a folder", "file:abc", "sub/new.txt", false, true},
        {"file to a 255-byte name", "file:abc", longName.constData(), false, true},
        {"file onto a file", "file:abc", "taken", false, false},
        {"file onto a folder", "file:abc", "sub", false, false},
        {"folder to a free name", "folder+child", "renamed", false, true},
        {"folder onto a file", "folder+child", "taken", false, false},
        {"link to a free name", "link:sub", "otherlink", false, true},
        {"link onto a file", "link:sub", "taken", false, false},
        {"case change on a caseless file system", "file:abc", "SRC", true, true},
        {"case change of a folder on a caseless file system", "folder+child", "SRC", true, true},
    };
    // Each case is run under both fallbacks.
    for (const ActedFileSystem::Rename how :
         {ActedFileSystem::LinkAndUnlink, ActedFileSystem::CheckThenRename}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (how == ActedFileSystem::LinkAndUnlink
                                                    ? ", link and unlink"
                                                    : ", check then rename"));
            QTemporaryDir dir;
            ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("sub"))));
            // "taken" and "sub" are the existing targets that must never be replaced.
            ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("taken")), "taken"));
            const QString from = dir.filePath(QStringLiteral("src")),
                          to = dir.filePath(QString::fromUtf8(c.to));
            ASSERT_TRUE(make(from, QString::fromLatin1(c.what)));
            const Snapshot before = snapshot(from);
            const Snapshot target = snapshot(to);
            const QStringList names = folderNames(dir.path());

            ActedFileSystem acted(c.caseless, how);
            EXPECT_EQ(renameNoReplace(from, to), c.renamed);
            if (c.renamed) {
                EXPECT_EQ(snapshot(to), before);
                EXPECT_FALSE(folderNames(dir.path()).contains(QStringLiteral("src")));
                // Moving into "sub" removes one entry from the top folder; a rename inside it
                // keeps the count.
                EXPECT_EQ(folderNames(dir.path()).size(),
                          names.size() - (QByteArray(c.to).contains('/') ? 1 : 0));
            } else {
                EXPECT_EQ(snapshot(from), before);
                // A refused rename also leaves the existing target as it was.
                EXPECT_EQ(snapshot(to), target);
                EXPECT_EQ(folderNames(dir.path()), names);
            }
        }
    }
}
