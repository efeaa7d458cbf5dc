// Moving items to the Trash: the information file and the item in the trash's folders, and
// every failure leaving the item where it was, with nothing left behind in the trash.
#include "fault_layer.h"
#include "platform_test_util.h"
#include "trash.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace platform_test;

namespace {

// GenericDataLocation follows XDG_DATA_HOME, so rows that change that variable also move the trash
// this test inspects; the trailing slash lets callers append "info" or "files/" directly, and
// chopped(1) gives the trash folder's own path.
QString trashFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/");
}

// Replacement for the write call: every write fails with ENOSPC, so the information file can never
// be written.
ssize_t noRoom(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}

// Replacement for the rename call: every rename fails with EBUSY, so the item cannot be moved into
// the trash's files folder.
int busy(int, const char *, int, const char *, unsigned)
{
    errno = EBUSY;
    return -1;
}

TEST(Trash, MovesItemsOrLeavesThemInPlace)
{
    // Each row prepares the trash, optionally installs faults, then states whether the item leaves
    // its place; trashName is read only when moved is true, and names the entry in both the files
    // and info folders.
    const struct
    {
        const char *what;
        const char *item;                 // a name ending in "/" is a folder holding one file
        bool earlierItemOfTheSameName;    // the trash holds one already
        std::function<void()> breakTrash; // run before the move
        void (*fault)(SystemCalls &);     // replaced system calls during the move
        bool moved;
        const char *trashName;
    } rows[] = {
        {"a file", "report 100%.txt", false, {}, nullptr, true, "report 100%.txt"},
        {"a folder with its contents", "photos/", false, {}, nullptr, true, "photos"},
        {"a second item of the same name", "report.txt", true, {}, nullptr, true, "report.txt.2"},
        {"the trash is not a folder", "a.txt", false,
         [] {
             QDir(trashFolder()).removeRecursively();
             // A plain file now sits where the trash folder belongs, so its info and files folders
             // cannot be made.
             writeBytes(trashFolder().chopped(1), "x");
         },
         nullptr, false, ""},
        {"the home trash's folder cannot be made (it would lie below a file)", "a.txt", false,
         [] {
             // XDG_DATA_HOME is pointed below a regular file, so neither the data folder nor the
             // trash beneath it can be created.
             const QString blocker = QDir::currentPath() + QStringLiteral("/blocker");
             writeBytes(blocker, "x");
             qputenv("XDG_DATA_HOME", QFile::encodeName(blocker + QStringLiteral("/data")));
         },
         nullptr, false, ""},
        {"no room for the information file",
         "a.txt",
         false,
         {},
         [](SystemCalls &c) { c.write = noRoom; },
         false,
         ""},
        {"the item cannot be renamed",
         "a.txt",
         false,
         {},
         [](SystemCalls &c) { c.renameAt = busy; },
         false,
         ""},
    };
    // Saved once and restored at the start of every row, because the blocker row changes
    // XDG_DATA_HOME and later rows must find the trash in the usual place.
    const QByteArray dataHomeBefore = qgetenv("XDG_DATA_HOME");
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        qputenv("XDG_DATA_HOME", dataHomeBefore);
        // Each row gets its own folder for the item; the trash folder, and any file the
        // trash-is-a-file row left at its path, are removed so every row starts without a trash.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QDir(trashFolder()).removeRecursively();
        QFile::remove(trashFolder().chopped(1));
        const QString name = QString::fromUtf8(r.item);
        // A trailing slash marks a folder row: "photos/" becomes the folder "photos" holding one
        // file "inside" with "in", while file rows hold "item".
        const bool isFolder = name.endsWith(u'/');
        const QString path = dir.path() + u'/' + (isFolder ? name.chopped(1) : name);
        if (isFolder) {
            ASSERT_TRUE(QDir().mkdir(path));
            ASSERT_TRUE(writeBytes(path + QStringLiteral("/inside"), "in"));
        } else {
            ASSERT_TRUE(writeBytes(path, "item"));
        }
        if (r.earlierItemOfTheSameName) {
            // The earlier item sits in a sibling folder "other", with the same name but a
            // different path; once it is trashed the trash holds "report.txt", so the second move
            // must choose "report.txt.2".
            const QString other = dir.path() + QStringLiteral("/other/");
            ASSERT_TRUE(QDir().mkpath(other));
            ASSERT_TRUE(writeBytes(other + name, "earlier"));
            ASSERT_TRUE(moveToTrash(other + name));
        }
        if (r.breakTrash)
            r.breakTrash();
        // Listed after breakTrash and before the move, so a failed move can be checked to have
        // added no information file.
        const QStringList before = folderNames(trashFolder() + QStringLiteral("info"));
        bool moved = false;
        {
            // The block limits the replaced calls to the move under test; the earlier same-name
            // move ran before it with the real calls.
            ScopedSystemCalls calls;
            if (r.fault)
                r.fault(calls.calls());
            moved = moveToTrash(path);
        }
        EXPECT_EQ(moved, r.moved);
        // The item must be gone exactly when the move reports success, and still present when it
        // fails.
        EXPECT_EQ(QFileInfo::exists(path), !r.moved);
        if (!r.moved) {
            // Nothing is left behind: no information file without its item.
            EXPECT_EQ(folderNames(trashFolder() + QStringLiteral("info")), before);
            // Any name containing "info" in the current folder would be a stray information file
            // written beside the trash instead of in it.
            EXPECT_EQ(folderNames(QDir::currentPath()).filter(QStringLiteral("info")), QStringList());
            continue;
        }
        const QString trashName = QString::fromUtf8(r.trashName);
        // A folder's content is checked through its file "inside", so the whole tree must have
        // moved.
        const QString inTrash = trashFolder() + QStringLiteral("files/") + trashName;
        EXPECT_EQ(readBytes(isFolder ? inTrash + QStringLiteral("/inside") : inTrash),
                  QByteArray(isFolder ? "in" : "item"));
        const QByteArray info =
            readBytes(trashFolder() + QStringLiteral("info/") + trashName + QStringLiteral(".trashinfo"));
        // Splitting on line feeds gives four pieces for three lines ending in a line feed, so the
        // file must hold exactly three lines and end with one.
        const QList<QByteArray> lines = info.split('\n');
        ASSERT_EQ(lines.size(), 4) << info.constData();
        EXPECT_EQ(lines[0], QByteArray("[Trash Info]"));
        // The path is percent-encoded with "/" kept: "report 100%.txt" is expected as
        // "report%20100%25.txt".
        EXPECT_EQ(lines[1], "Path=" + QUrl::toPercentEncoding(path, "/"));
        // mid(13) skips the 13 characters of "DeletionDate=", leaving just the timestamp to parse
        // as an ISO date-time.
        EXPECT_TRUE(QDateTime::fromString(QString::fromLatin1(lines[2].mid(13)), Qt::ISODate).isValid())
            << lines[2].constData();
        EXPECT_TRUE(lines[2].startsWith("DeletionDate="));
    }
}

TEST(Trash, AnItemInAFolderTheUserMayNotChangeStaysUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/locked/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString data = dir.path() + QStringLiteral("/data");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(writeBytes(folder + QStringLiteral("a.txt"), "a"));
    // The temporary tree is handed over so the unprivileged run acts on it; the data folder is
    // then opened to everyone so a trash could be made, while the item's folder loses all write
    // permission, so its entries cannot be removed.
    ASSERT_TRUE(giveToUnprivilegedUser(dir.path()));
    ASSERT_TRUE(QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                                QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    const QFileDevice::Permissions before = QFile::permissions(folder + QStringLiteral("a.txt"));
    // An empty optional means no unprivileged user exists; inside, "moved" reports a successful
    // move and an empty string a refusal, and XDG_DATA_HOME is set there so any trash would land
    // in the prepared data folder.
    const std::optional<QString> report = runUnprivileged([&] {
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        if (moveToTrash(folder + QStringLiteral("a.txt")))
            return QStringLiteral("moved");
        return QString();
    });
    if (!report)
        GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(*report, QString());
    EXPECT_EQ(readBytes(folder + QStringLiteral("a.txt")), QByteArray("a"));
    EXPECT_EQ(QFile::permissions(folder + QStringLiteral("a.txt")), before);
    EXPECT_EQ(folderNames(data + QStringLiteral("/Trash/info")), QStringList());
}

} // namespace
