// The rename journal, its part file, its save as the undo file and the recovery at start.
#include "rename_journal.h"

#include "file_system.h"
#include "main_state.h"
#include "text_file.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool unfitForLine(const QString &path)
{
    return path.isEmpty() || !fitsOnOneLine(path);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the open file is still the one the path names (a recovery may have removed it
// between our open and our lock).
bool stillLinked(int fd, const QByteArray &path)
{
    struct stat opened, named;
    return fstat(fd, &opened) == 0 && lstat(path.constData(), &named) == 0 && sameFile(opened, named);
}

bool writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

bool writeUndoFile(const QString &path, const QStringList &lines)
{
    const QByteArray p = QFile::encodeName(path);
    struct stat st;
    const bool existed = lstat(p.constData(), &st) == 0;
    if (existed)
        setFileReadOnly(path, false);
    const bool written = writeTextLines(path, lines);
    if (written || existed)
        setFileReadOnly(path, true);
    return written;
}

namespace {

bool newerThan(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

std::unique_ptr<RenameJournal> &journalSlot()
{
    static std::unique_ptr<RenameJournal> journal;
    return journal;
}

} // namespace

QString UndoFolderOf(const QString &dataFolder)
{
    return withTrailingSlash(dataFolder) + QStringLiteral("Undos/");
}

QString UndoFilePath(const QString &undoFolder)
{
    return undoFolder + QStringLiteral("rollback.rbk");
}

bool setFileReadOnly(const QString &path, bool readOnly)
{
    const QByteArray p = QFile::encodeName(path);
    struct stat st;
    if (stat(p.constData(), &st) != 0)
        return false;
    const mode_t mode = readOnly ? (st.st_mode & 07555) : ((st.st_mode & 07777) | S_IWUSR);
    return chmod(p.constData(), mode) == 0;
}

RenameJournal::RenameJournal(const QString &undoFolder)
    : m_undoFolder(undoFolder.isEmpty() ? QString() : withTrailingSlash(undoFolder))
{
}

RenameJournal::~RenameJournal()
{
    if (m_fd < 0)
        return;
    // Unsaved pairs stay in the part file for the recovery at the next start.
    if (m_lines.isEmpty())
        dropPartFile();
    else
        ::close(m_fd);
    m_fd = -1;
}

QString RenameJournal::undoFolder() const
{
    if (!m_undoFolder.isEmpty())
        return m_undoFolder;
    const QString data = mainState().DataFolder;
    return data.isEmpty() ? QString() : UndoFolderOf(data);
}

QString RenameJournal::partFilePath() const
{
    if (!m_partPath.isEmpty())
        return m_partPath;
    const QString folder = undoFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("rollback.") + QString::number(qint64(getpid())) + QStringLiteral(".part");
}

bool RenameJournal::openPartFile()
{
    const QString path = partFilePath();
    if (path.isEmpty())
        return false;
    QDir().mkpath(undoFolder());
    const QByteArray p = QFile::encodeName(path);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return false;
        int locked;
        do {
            locked = flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            ::close(fd);
            return false;
        }
        if (!stillLinked(fd, p)) {
            ::close(fd); // a recovery removed it meanwhile: make it again
            continue;
        }
        // A file of this name can only be left by an earlier process with the same id.
        if (ftruncate(fd, 0) != 0) {
            ::close(fd);
            return false;
        }
        m_fd = fd;
        m_partPath = path;
        m_partSize = 0;
        return true;
    }
    return false;
}

void RenameJournal::dropPartFile()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_partPath).constData()); // still under our lock
    ::close(m_fd);
    m_fd = -1;
    m_partPath.clear();
    m_partSize = 0;
}

void RenameJournal::recordRename(const QString &newPath, const QString &oldPath)
{
    if (unfitForLine(newPath) || unfitForLine(oldPath)) {
        ++m_refused;
        return;
    }
    m_lines.append(newPath);
    m_lines.append(oldPath);

    if (m_partFailed)
        return;
    if (m_fd < 0 && !openPartFile()) {
        m_partFailed = true;
        return;
    }
    const QByteArray record = newPath.toUtf8() + "\r\n" + oldPath.toUtf8() + "\r\n";
    if (writeAll(m_fd, record)) {
        m_partSize += record.size();
        return;
    }
    // A partly written pair would shift every later pair: cut it off and write no more, so
    // the part file keeps the pairs up to here (the save writes all of them from memory).
    m_partFailed = true;
    if (ftruncate(m_fd, m_partSize) != 0)
        dropPartFile();
}

void RenameJournal::clearSaved()
{
    m_lines.clear();
    m_refused = 0;
    m_partFailed = false;
    dropPartFile();
}

RenameJournal &renameJournal()
{
    std::unique_ptr<RenameJournal> &journal = journalSlot();
    if (!journal)
        journal = std::make_unique<RenameJournal>();
    return *journal;
}

void resetRenameJournal()
{
    journalSlot().reset();
}

bool SaveRenameJournal(RenameJournal &journal)
{
    if (journal.isEmpty()) {
        journal.clearSaved();
        return true;
    }
    const QString folder = journal.undoFolder();
    if (folder.isEmpty())
        return false;
    QDir().mkpath(folder);
    if (!writeUndoFile(UndoFilePath(folder), journal.lines()))
        return false;
    journal.clearSaved();
    return true;
}

bool SaveRenameJournal()
{
    return SaveRenameJournal(renameJournal());
}

bool SavePendingRenameJournal()
{
    RenameJournal &journal = renameJournal();
    return journal.isEmpty() || SaveRenameJournal(journal);
}

QStringList CompletePairLines(const QByteArray &data)
{
    QStringList lines;
    QString first;
    bool haveFirst = false;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype end = data.indexOf("\r\n", pos);
        if (end < 0)
            break;
        const QByteArray raw = data.mid(pos, end - pos);
        pos = end + 2;
        if (raw.isEmpty() || raw.contains('\r') || raw.contains('\n') || raw.contains('\0'))
            break;
        const QString line = QString::fromUtf8(raw);
        if (!haveFirst) {
            first = line;
            haveFirst = true;
        } else {
            lines.append(first);
            lines.append(line);
            haveFirst = false;
        }
    }
    return lines;
}

JournalRecovery RecoverRenameJournal(const QString &undoFolderIn)
{
    JournalRecovery result;
    if (undoFolderIn.isEmpty())
        return result;
    const QString undoFolder = withTrailingSlash(undoFolderIn);

    struct Part
    {
        QString path;
        int fd;
        QStringList lines;
        struct timespec modified;
    };
    std::vector<Part> parts;
    const QStringList names =
        QDir(undoFolder)
            .entryList({QStringLiteral("rollback.*.part")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString id = name.mid(9, name.size() - 9 - 5);
        if (id.isEmpty() || !std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        const QString path = undoFolder + name;
        const QByteArray p = QFile::encodeName(path);
        const int fd = ::open(p.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        struct stat st;
        // A live program holds its part file locked; a part file removed between our open
        // and our lock was recovered by another start.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
            !stillLinked(fd, p)) {
            ::close(fd);
            continue;
        }
        QFile file;
        QByteArray data;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            data = file.readAll();
        parts.push_back({path, fd, CompletePairLines(data), st.st_mtim});
    }
    result.partFilesSeen = int(parts.size());

    const Part *newest = nullptr;
    for (const Part &part : parts) {
        if (!part.lines.isEmpty() && (!newest || newerThan(part.modified, newest->modified)))
            newest = &part;
    }
    if (newest) {
        const QString undoFile = UndoFilePath(undoFolder);
        struct stat st;
        const bool laterSave = stat(QFile::encodeName(undoFile).constData(), &st) == 0 &&
                               newerThan(st.st_mtim, newest->modified);
        if (!laterSave) {
            if (writeUndoFile(undoFile, newest->lines)) {
                result.recoveredPairs = int(newest->lines.size() / 2);
                result.recoveredFrom = newest->path;
            } else {
                result.writeFailed = true;
            }
        }
    }
    for (const Part &part : parts) {
        if (!(result.writeFailed && &part == newest))
            ::unlink(QFile::encodeName(part.path).constData());
        ::close(part.fd);
    }
    return result;
}
