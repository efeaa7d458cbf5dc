// The freedesktop.org Trash: the home trash ($XDG_DATA_HOME/Trash) for items on its file
// system, else the trash at the top of the item's own file system ($topdir/.Trash/$uid or
// $topdir/.Trash-$uid). An item is only ever renamed into a trash on its own file system:
// nothing is copied, nothing deleted, no permission changed.
#include "trash.h"

#include "file_system.h"
#include "system_calls.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder made for this user alone when missing; true when it is a real folder (not a link).
bool ensureFolder(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A trash folder with its "files" and "info" folders.
bool ensureTrash(const QByteArray &trash)
{
    return ensureFolder(trash) && ensureFolder(trash + "/files") && ensureFolder(trash + "/info");
}

// The folder above a path, without a trailing "/" but for the root.
QByteArray parentOf(const QByteArray &path)
{
    QByteArray parent = ExtractFilePath(path);
    if (parent.size() > 1)
        parent.chop(1);
    return parent.isEmpty() ? QByteArray("/") : parent;
}

// The top folder of the file system that holds the folder: the highest folder above it on
// the same device.
QByteArray topFolderOf(const QByteArray &folder, dev_t device)
{
    QByteArray top = folder;
    while (top.size() > 1) {
        const QByteArray parent = parentOf(top);
        struct stat st;
        if (::stat(parent.constData(), &st) != 0 || st.st_dev != device)
            break;
        top = parent;
    }
    return top;
}

// The trash an item on the given device goes to; empty when there is none it may use.
QByteArray trashFor(const QByteArray &folder, dev_t device)
{
    // Without the home trash's folder it is unknown which file system the home trash is on:
    // no trash then.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || dataHome.contains(QChar(0)) || !QDir().mkpath(dataHome))
        return QByteArray();
    const QByteArray home = systemPath(dataHome);
    struct stat homeInfo;
    if (::stat(home.constData(), &homeInfo) != 0)
        return QByteArray();
    if (homeInfo.st_dev == device)
        return ensureTrash(home + "/Trash") ? home + "/Trash" : QByteArray();
    const QByteArray top = topFolderOf(folder, device);
    const QByteArray base = top == "/" ? QByteArray() : top;
    const QByteArray uid = QByteArray::number(uint(::getuid()));
    // An administrator's shared trash: a real folder with the sticky bit.
    struct stat shared;
    const QByteArray sharedTrash = base + "/.Trash";
    if (::lstat(sharedTrash.constData(), &shared) == 0 && S_ISDIR(shared.st_mode) &&
        (shared.st_mode & S_ISVTX) && ensureTrash(sharedTrash + '/' + uid))
        return sharedTrash + '/' + uid;
    const QByteArray own = base + "/.Trash-" + uid;
    struct stat st;
    if (ensureTrash(own) && ::lstat(own.constData(), &st) == 0 && st.st_uid == ::getuid())
        return own;
    return QByteArray();
}

bool writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = systemCalls().write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Renames within one file system, never replacing: where the file system has no rename that
// refuses an existing target, the name checked free just before is taken.
bool renameIntoTrash(const QByteArray &item, const QByteArray &target)
{
    if (systemCalls().renameAt(AT_FDCWD, item.constData(), AT_FDCWD, target.constData(), kRenameNoReplace) ==
        0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    struct stat st;
    if (systemCalls().lstat(target.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return systemCalls().rename(item.constData(), target.constData()) == 0;
}

} // namespace

bool moveToTrash(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString p = absolutePath(path);
    if (p == QLatin1String("/"))
        return false;
    // Empty for a path the system cannot take (a NUL would cut it short and name another item).
    const QByteArray item = systemPath(p);
    struct stat info;
    if (item.isEmpty() || systemCalls().lstat(item.constData(), &info) != 0)
        return false;
    const QByteArray folder = parentOf(item);
    const QByteArray name = ExtractFileName(item);
    const QByteArray trash = trashFor(folder, info.st_dev);
    if (trash.isEmpty())
        return false;

    // The information file is made first, under a name no other item in the trash has.
    const QByteArray text =
        "[Trash Info]\nPath=" + item.toPercentEncoding("/") + "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + '\n';
    for (int n = 1; n < 10000; ++n) {
        const QByteArray trashName = n == 1 ? name : name + '.' + QByteArray::number(n);
        const QByteArray target = trash + "/files/" + trashName;
        const QByteArray infoFile = trash + "/info/" + trashName + ".trashinfo";
        struct stat st;
        if (::lstat(target.constData(), &st) == 0)
            continue;
        const int fd = ::open(infoFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false; // the trash cannot take it (no room, no permission)
        }
        const bool written = writeAll(fd, text);
        const bool closed = ::close(fd) == 0;
        if (written && closed && renameIntoTrash(item, target))
            return true;
        const int error = errno;
        ::unlink(infoFile.constData());
        // Another item took the name meanwhile: the next one.
        if (written && closed && error == EEXIST)
            continue;
        return false;
    }
    return false;
}
