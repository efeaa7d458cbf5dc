// The rename journal, its part file, its save as the undo file and the recovery at start.
#include "rename_journal.h"

#include "file_system.h"
#include "language_table.h"
#include "open_folder.h"
#include "system_calls.h"
#include "system_text.h"
#include "text_file.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool lineSafe(QByteArrayView path)
{
    for (const char c : path) {
        if (c == '\r' || c == '\n' || c == 0)
            return false;
    }
    return true;
}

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

// The part file is mapped into memory in pieces of growing size: a pair is copied into the
// mapping right after its rename, which costs no system call, and the pages belong to the
// file, so they reach the disk also when the program is killed. The rest of the last piece
// reads as NUL bytes, which end the pairs for the recovery.
constexpr qint64 kFirstPiece = 256 * 1024;
constexpr qint64 kLargestStep = 16 * 1024 * 1024;

bool writeAllAt(int fd, const QByteArray &data, qint64 offset)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = systemCalls().pwrite(fd, data.constData() + done, size_t(data.size() - done),
                                               off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

namespace {

bool existsAt(const QByteArray &path)
{
    struct stat st;
    return statEntry(path, st);
}

// An intended move happened when the item is under its new name and no longer under its
// old one; a folder to be made, when it exists.
bool moveHappened(const QByteArray &after, const QByteArray &before)
{
    struct stat st;
    if (after == before)
        return after.endsWith('/') && statEntry(after, st) && S_ISDIR(st.st_mode);
    return existsAt(after) && !existsAt(before);
}

} // namespace

namespace {

// Replaces the undo file by the bytes next() makes and leaves it read-only. A link of its name
// is replaced like any file, never written through.
bool replaceUndoFile(const QString &path, const TextPieces &next)
{
    const QByteArray p = systemPath(path);
    struct stat st;
    const bool existed = lstat(p.constData(), &st) == 0 && S_ISREG(st.st_mode);
    if (existed)
        setFileReadOnly(path, false);
    const bool written = replaceTextPieces(path, next);
    if (written || existed)
        setFileReadOnly(path, true);
    return written;
}

// The folder that holds a folder (both ending in "/").
QString parentFolder(const QString &folder)
{
    return ExtractFilePath(withoutTrailingSlash(folder));
}

// Makes the undo folder where it is missing, closed to other users.
void makeUndoFolder(const QString &folder)
{
    QDir().mkpath(parentFolder(folder));
    makePrivateFolder(folder);
}

} // namespace

bool writeUndoFile(const QString &path, const QStringList &lines)
{
    for (const QString &line : lines) {
        if (!fitsOnOneLine(line))
            return false;
    }
    return replaceUndoFile(path, utf8LinePieces(lines));
}

QString UndoRootsFile(const QString &undoFile)
{
    return ExtractFilePath(undoFile) + QStringLiteral("rollback.roots");
}

bool writeUndoRoots(const QString &undoFile, const QStringList &roots)
{
    const QString path = UndoRootsFile(undoFile);
    if (roots.isEmpty()) {
        const QByteArray p = systemPath(path);
        return ::unlink(p.constData()) == 0 || errno == ENOENT;
    }
    return replaceTextPieces(path, utf8LinePieces(roots));
}

bool UndoFolderTrusted(const QString &undoFolder)
{
    return !undoFolder.isEmpty() && folderClosedToOthers(undoFolder) &&
           folderClosedToOthers(parentFolder(withTrailingSlash(undoFolder)));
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
    // The file by its own name: a link, and what it names, are left as they are.
    const QByteArray p = systemPath(path);
    const int fd = p.isEmpty() ? -1 : ::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool done = false;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const mode_t mode = readOnly ? (st.st_mode & 07555) : ((st.st_mode & 07777) | S_IWUSR);
        done = fchmod(fd, mode) == 0;
    }
    ::close(fd);
    return done;
}

RenameJournal::RenameJournal(const QString &undoFolder)
    : m_undoFolder(undoFolder.isEmpty() ? QString() : withTrailingSlash(undoFolder))
{
}

RenameJournal::~RenameJournal()
{
    if (m_fd < 0)
        return;
    // Unsaved pairs stay in the part file for the recovery at the next start, the file cut
    // to what they take.
    if (isEmpty()) {
        dropPartFile();
    } else {
        unmapPartFile();
        ::close(m_fd);
    }
    m_fd = -1;
}

void RenameJournal::setUndoFolder(const QString &undoFolder)
{
    m_undoFolder = undoFolder.isEmpty() ? QString() : withTrailingSlash(undoFolder);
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
    makeUndoFolder(undoFolder());
    const QByteArray p = systemPath(path);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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

bool RenameJournal::growMapping(qint64 needed)
{
    qint64 capacity = m_mapSize > 0 ? m_mapSize : kFirstPiece;
    while (capacity < needed)
        capacity += std::min(capacity, kLargestStep);
    // The blocks are taken now, so that copying into the pages can never meet a full disk.
    if (const int error = systemCalls().fallocate(m_fd, 0, off_t(capacity)); error != 0) {
        errno = error;
        return false;
    }
    void *map = ::mmap(nullptr, size_t(capacity), PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (map == MAP_FAILED)
        return false;
    if (m_map)
        ::munmap(m_map, size_t(m_mapSize));
    m_map = static_cast<char *>(map);
    m_mapSize = capacity;
    return true;
}

void RenameJournal::unmapPartFile()
{
    if (!m_map)
        return;
    ::munmap(m_map, size_t(m_mapSize));
    m_map = nullptr;
    m_mapSize = 0;
    // From here on the file holds the pairs only (where it cannot be cut, NUL bytes after
    // them end the pairs all the same).
    [[maybe_unused]] const int cut = ftruncate(m_fd, off_t(m_partSize));
}

void RenameJournal::dropPartFile()
{
    if (m_fd < 0)
        return;
    if (m_map) {
        ::munmap(m_map, size_t(m_mapSize));
        m_map = nullptr;
        m_mapSize = 0;
    }
    ::unlink(systemPath(m_partPath).constData()); // still under our lock
    ::close(m_fd);
    m_fd = -1;
    m_partPath.clear();
    m_partSize = 0;
}

void RenameJournal::partFailed(int error)
{
    m_partFailed = true;
    m_partError = error;
}

bool RenameJournal::appendRecord(SystemPathParts after, SystemPathParts before, char mark)
{
    if (m_partFailed) {
        errno = m_partError;
        return false;
    }
    if (m_fd < 0 && !openPartFile()) {
        partFailed(m_undoFolder.isEmpty() ? ENOENT : errno);
        errno = m_partError;
        return false;
    }
    const qint64 start = m_partSize;
    const qint64 end =
        start + after.folder.size() + after.name.size() + before.folder.size() + before.name.size() + 4;
    char *out = nullptr;
    QByteArray record;
    if (!m_mapFailed && (end <= m_mapSize || growMapping(end))) {
        out = m_map + start;
    } else {
        // No mapping (a file system without one, or no room for another piece): the records
        // are written one by one after the last.
        if (!m_mapFailed) {
            m_mapFailed = true;
            unmapPartFile();
        }
        record.resize(end - start);
        out = record.data();
    }
    char *const first = out;
    for (const QByteArrayView piece : {after.folder, after.name, QByteArrayView("\r\n"), before.folder,
                                       before.name, QByteArrayView("\r\n")}) {
        if (piece.isEmpty())
            continue;
        std::memcpy(out, piece.data(), size_t(piece.size()));
        out += piece.size();
    }
    if (mark)
        *first = mark;
    if (record.isEmpty() || writeAllAt(m_fd, record, start)) {
        m_partSize = end;
        return true;
    }
    // A partly written record would shift every later one: cut it off and write no more, so
    // the part file keeps the records up to here.
    partFailed(errno);
    if (ftruncate(m_fd, start) != 0)
        dropPartFile();
    errno = m_partError;
    return false;
}

QString RenameJournal::recordFailure() const
{
    if (!m_partFailed)
        return QString();
    const QString dataFolder = withoutTrailingSlash(parentFolder(m_undoFolder));
    return GetLangText(AddedText::JournalNotWritten).arg(dataFolder, qt_error_string(m_partError));
}

void RenameJournal::settleIntended(bool done)
{
    const qint64 start = m_intended;
    m_intended = -1;
    if (start < 0 || m_fd < 0)
        return;
    if (m_map) {
        if (done)
            m_map[start] = '/';
        else
            std::memset(m_map + start, 0, size_t(m_partSize - start)); // reads as the end
    } else if (done) {
        if (!writeAllAt(m_fd, QByteArray(1, '/'), start)) {
            partFailed(errno); // the record stays intended: the recovery checks the disk
            return;
        }
    } else if (ftruncate(m_fd, start) != 0) {
        partFailed(errno);
        dropPartFile();
        return;
    }
    if (!done)
        m_partSize = start;
}

bool RenameJournal::moveStarting(SystemPathParts from, SystemPathParts to)
{
    m_intended = -1;
    // Only full paths that a line can hold are recorded (the pass renames no other items). The
    // folders of a batch are the same bytes every time: each is looked at once.
    const auto folderSafe = [this](QByteArrayView folder) {
        if (folder.data() != m_safeFolder.data() || folder.size() != m_safeFolder.size()) {
            if (!folder.startsWith('/') || !lineSafe(folder))
                return false;
            m_safeFolder = folder;
        }
        return true;
    };
    if (!folderSafe(from.folder) || !folderSafe(to.folder) || !lineSafe(from.name) || !lineSafe(to.name)) {
        m_movesSafe = false;
        return true;
    }
    const qint64 start = m_partSize;
    if (!appendRecord(to, from, '?'))
        return false;
    m_intended = start;
    ++m_moves;
    return true;
}

void RenameJournal::moveEnded(bool moved)
{
    settleIntended(moved);
    if (moved)
        m_moved = true;
}

bool RenameJournal::folderStarting(const QString &folder)
{
    m_intended = -1;
    m_folderPending = withTrailingSlash(folder);
    const QByteArray path = systemPath(m_folderPending);
    if (unfitForLine(m_folderPending) || !path.startsWith('/'))
        return true;
    const qint64 start = m_partSize;
    if (!appendRecord({path, {}}, {path, {}}, '?')) {
        m_folderPending.clear();
        return false;
    }
    m_intended = start;
    return true;
}

bool RenameJournal::recordBase(const QString &folder)
{
    const QString base = withTrailingSlash(folder);
    const QByteArray path = systemPath(base);
    if (m_pairs.bases().contains(base) || unfitForLine(base) || !IsPlainAbsolutePath(path))
        return true;
    if (!appendRecord({path, {}}, {path, {}}, '!'))
        return false;
    m_pairs.addBase(base);
    return true;
}

void RenameJournal::folderEnded(bool made)
{
    const bool inPartFile = m_intended >= 0;
    settleIntended(made);
    if (made && !unfitForLine(m_folderPending)) {
        if (inPartFile)
            ++m_filePairs;
        else
            m_pairs.append(m_folderPending, m_folderPending);
    }
    m_folderPending.clear();
}

void RenameJournal::recordRename(const QString &newPath, const QString &oldPath)
{
    const qsizetype a = FileNameStart(newPath), b = FileNameStart(oldPath);
    recordRename(newPath.left(a), newPath.mid(a), oldPath.left(b), oldPath.mid(b));
}

void RenameJournal::recordRename(const QString &newFolder, const QString &newName, const QString &oldFolder,
                                 const QString &oldName)
{
    const bool moved = std::exchange(m_moved, false);
    if (moved && m_movesSafe && m_moves > 0) {
        ++m_filePairs; // its moves are in the part file
        return;
    }
    if (newName.isEmpty() || oldName.isEmpty() || unfitForLine(newFolder + newName) ||
        unfitForLine(oldFolder + oldName)) {
        ++m_refused;
        return;
    }
    // A pair whose moves were not recorded goes to the part file now; where that takes no
    // more, it is kept here, after those it holds.
    if (!moved && !m_partFailed &&
        appendRecord({systemPath(newFolder), systemPath(newName)},
                     {systemPath(oldFolder), systemPath(oldName)}, 0)) {
        ++m_filePairs;
        return;
    }
    m_pairs.append(newFolder, newName, oldFolder, oldName);
}

QByteArray RenameJournal::partBytes() const
{
    if (m_fd < 0 || m_partSize == 0)
        return QByteArray();
    if (m_map)
        return QByteArray::fromRawData(m_map, qsizetype(m_partSize));
    // Written record by record: read back.
    QByteArray bytes(qsizetype(m_partSize), Qt::Uninitialized);
    qint64 done = 0;
    while (done < m_partSize) {
        const ssize_t n = ::pread(m_fd, bytes.data() + done, size_t(m_partSize - done), off_t(done));
        if (n <= 0 && !(n < 0 && errno == EINTR))
            break;
        done += std::max<ssize_t>(n, 0);
    }
    bytes.truncate(qsizetype(done));
    return bytes;
}

QStringList RenameJournal::lines() const
{
    QStringList all = CompletePairLines(partBytes(), moveHappened);
    all << m_pairs.lines();
    return all;
}

TextPieces RenameJournal::undoPieces() const
{
    // The part file's pairs as they lie there, then those kept here; about a piece at a time.
    struct State
    {
        QByteArray part;
        std::unique_ptr<PartPairs> pairs;
        qsizetype kept = 0;
    };
    auto state = std::make_shared<State>();
    state->part = partBytes();
    state->pairs = std::make_unique<PartPairs>(state->part, moveHappened);
    return [this, state](QByteArray &out) {
        for (QByteArray after, before; out.size() < kTextPieceSize && state->pairs->next(after, before);)
            out += after + "\r\n" + before + "\r\n";
        for (; out.size() < kTextPieceSize && state->kept < m_pairs.size(); ++state->kept)
            m_pairs.appendLines(state->kept, out);
        return out.size() >= kTextPieceSize;
    };
}

void RenameJournal::clearSaved()
{
    m_pairs.clear();
    m_filePairs = 0;
    m_refused = 0;
    m_partFailed = false;
    m_partError = 0;
    m_mapFailed = false;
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
    makeUndoFolder(folder);
    // Written piece by piece from the journal's part file (mapped, or read whole where it cannot
    // be mapped).
    const QString path = UndoFilePath(folder);
    const TextPieces pieces = journal.undoPieces();
    // The roots first: roots that outlive an undo file not written in their place only ever
    // make its undo enter fewer folders through links.
    if (!writeUndoRoots(path, journal.bases()) || !replaceUndoFile(path, pieces))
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

namespace {

// A name the rename gives an item for a moment on its way to a new spelling of its name:
// its own name, ".~tv" and a few hexadecimal digits.
bool isTemporaryName(QByteArrayView path)
{
    const QByteArrayView name = path.sliced(FileNameStart(path));
    const qsizetype mark = name.lastIndexOf(".~tv");
    if (mark < 0 || mark + 4 == name.size())
        return false;
    for (const char c : name.sliced(mark + 4)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

PartPairs::PartPairs(QByteArrayView data, MoveHappened happened, QStringList *bases)
    : m_data(data), m_happened(std::move(happened)), m_bases(bases)
{
}

bool PartPairs::nextRecord(QByteArray &after, QByteArray &before)
{
    while (!m_ended) {
        QByteArrayView lines[2];
        for (QByteArrayView &line : lines) {
            const qsizetype end = m_data.indexOf("\r\n", m_pos);
            const QByteArrayView raw = end < 0 ? QByteArrayView() : m_data.sliced(m_pos, end - m_pos);
            if (end < 0 || raw.isEmpty() || raw.contains('\r') || raw.contains('\n') || raw.contains('\0')) {
                m_ended = true; // the pairs end at the first line that is not whole
                return false;
            }
            line = raw;
            m_pos = end + 2;
        }
        const char mark = lines[0].front();
        after = lines[0].toByteArray();
        if (mark == '?' || mark == '!')
            after[0] = '/';
        before = lines[1].toByteArray();
        if (!IsPlainAbsolutePath(after) || !IsPlainAbsolutePath(before))
            continue; // no line the program writes
        if (mark == '!') {
            if (m_bases && after == before && after.endsWith('/'))
                m_bases->append(decodeSystemText(after));
            continue;
        }
        if (mark == '?' && (!m_happened || !m_happened(after, before)))
            continue; // the move was not made
        return true;
    }
    return false;
}

bool PartPairs::next(QByteArray &after, QByteArray &before)
{
    QByteArray a, b;
    while (nextRecord(a, b)) {
        // The move out of a temporary name joins the move into it: one pair for the item.
        if (m_pending && b == m_pendingAfter && isTemporaryName(m_pendingAfter)) {
            m_pendingAfter = a;
            if (m_pendingAfter == m_pendingBefore)
                m_pending = false; // back where it was: nothing to undo
            continue;
        }
        const bool had = std::exchange(m_pending, true);
        std::swap(a, m_pendingAfter);
        std::swap(b, m_pendingBefore);
        if (had) {
            after = std::move(a);
            before = std::move(b);
            return true;
        }
    }
    if (!std::exchange(m_pending, false))
        return false;
    after = std::move(m_pendingAfter);
    before = std::move(m_pendingBefore);
    return true;
}

QStringList CompletePairLines(const QByteArray &data, const MoveHappened &happened, QStringList *bases)
{
    QStringList lines;
    PartPairs pairs(data, happened, bases);
    for (QByteArray after, before; pairs.next(after, before);)
        lines << decodeSystemText(after) << decodeSystemText(before);
    return lines;
}

namespace {

// A part file that no live process holds, read.
struct PartFile
{
    QString path;
    int fd;
    QStringList lines;
    QStringList bases;
    struct timespec modified;
};

// The part files of the undo folder that no live process holds, read and locked.
std::vector<PartFile> abandonedPartFiles(const QString &undoFolder)
{
    std::vector<PartFile> parts;
    const QStringList names =
        QDir(undoFolder)
            .entryList({QStringLiteral("rollback.*.part")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString id = name.mid(9, name.size() - 9 - 5);
        if (id.isEmpty() || !std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        const QString path = undoFolder + name;
        const QByteArray p = systemPath(path);
        const int fd = ::open(p.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st;
        // A live program holds its part file locked; a part file removed between our open
        // and our lock was recovered by another start.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_size > kItemListFileLimit || !stillLinked(fd, p)) {
            ::close(fd);
            continue;
        }
        QFile file;
        QByteArray data;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            data = file.readAll();
        PartFile part{path, fd, {}, {}, st.st_mtim};
        part.lines = CompletePairLines(data, moveHappened, &part.bases);
        parts.push_back(std::move(part));
    }
    return parts;
}

} // namespace

JournalRecovery RecoverRenameJournal(const QString &undoFolderIn)
{
    JournalRecovery result;
    if (undoFolderIn.isEmpty())
        return result;
    const QString undoFolder = withTrailingSlash(undoFolderIn);
    removeStaleTemporaries(undoFolder);
    removeStaleTemporaries(parentFolder(undoFolder));
    // Lines another user could have written are never taken: they stay where they are.
    if (!UndoFolderTrusted(undoFolder))
        return result;

    std::vector<PartFile> parts = abandonedPartFiles(undoFolder);
    result.partFilesSeen = int(parts.size());
    const PartFile *newest = nullptr;
    for (const PartFile &part : parts) {
        if (!part.lines.isEmpty() && (!newest || newerThan(part.modified, newest->modified)))
            newest = &part;
    }
    if (newest) {
        const QString undoFile = UndoFilePath(undoFolder);
        struct stat st;
        const bool laterSave =
            stat(systemPath(undoFile).constData(), &st) == 0 && newerThan(st.st_mtim, newest->modified);
        if (!laterSave) {
            if (writeUndoRoots(undoFile, newest->bases) && writeUndoFile(undoFile, newest->lines)) {
                result.recoveredPairs = int(newest->lines.size() / 2);
                result.recoveredFrom = newest->path;
            } else {
                result.writeFailed = true;
            }
        }
    }
    for (const PartFile &part : parts) {
        if (!(result.writeFailed && &part == newest))
            ::unlink(systemPath(part.path).constData());
        ::close(part.fd);
    }
    return result;
}
