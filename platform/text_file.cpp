// Reading and writing line-oriented text files: whole-file replacement that never loses the
// old file, and read-change-write under a lock shared with other processes.
#include "text_file.h"

#include "file_system.h"
#include "system_calls.h"
#include "system_text.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An exclusive flock on a side file, held while the object lives. The lock is held only
// for one read-change-write, so waiting for it is short; a waiting writer blocks rather than
// polls, so that a busy writer cannot starve it.
class FileLock
{
public:
    ~FileLock()
    {
        if (m_fd >= 0)
            close(m_fd); // closing the descriptor releases the lock
    }

    bool acquire(const QByteArray &lockPath)
    {
        if (lockPath.isEmpty())
            return false;
        do {
            // Without waiting: a FIFO standing where the lock file goes must not block.
            m_fd = open(lockPath.constData(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
        } while (m_fd < 0 && errno == EINTR);
        if (m_fd < 0)
            return false;
        for (;;) {
            if (flock(m_fd, LOCK_EX) == 0)
                return true;
            if (errno == EINTR)
                continue;
            // A file system without locks: the write goes ahead unguarded, as it would on
            // any system without them, rather than never reaching the disk.
            return errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOTSUP || errno == EINVAL;
        }
    }

private:
    int m_fd = -1;
};

// The file a write replaces: a symbolic link stays a link to the file it names.
QString writeTarget(const QString &fileName)
{
    const QByteArray path = systemPath(fileName);
    struct stat st;
    if (path.isEmpty() || lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return fileName;
    const QString resolved = resolvedPath(fileName);
    if (!resolved.isEmpty())
        return resolved;
    // A link to a file not made yet: the path it names, from the link's folder.
    char target[4096];
    const ssize_t n = readlink(path.constData(), target, sizeof target);
    if (n <= 0 || size_t(n) >= sizeof target)
        return fileName;
    QByteArray named(target, n);
    if (!named.startsWith('/'))
        named.prepend(ExtractFilePath(path));
    return QDir::cleanPath(decodeSystemName(named));
}

bool writeAll(int fd, const QByteArray &data)
{
    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = systemCalls().write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// The start and end of the names of the writer's new files, beside the files they replace.
constexpr char kTemporaryStart[] = ".tv";
constexpr char kTemporaryEnd[] = ".tmp";

// Writes the bytes next() makes, piece by piece, to a new file beside the target and renames
// it over the target once every byte is known to be on the disk. Any failure removes the new
// file and leaves the target as it was. The new file is locked while it is written, so that
// only a new file nobody writes any more counts as left over. A link named target is itself
// replaced where nameItself, else it is taken as the file it names.
bool replaceFile(const QString &target, const TextPieces &next, bool nameItself = false)
{
    const QByteArray path = systemPath(target);
    if (path.isEmpty())
        return false;
    struct stat old;
    const bool exists = (nameItself ? lstat(path.constData(), &old) : stat(path.constData(), &old)) == 0 &&
                        !S_ISLNK(old.st_mode);
    if (exists && !S_ISREG(old.st_mode)) {
        errno = EISDIR;
        return false; // a folder or a device is never replaced by a file
    }
    const QByteArray folder = ExtractFilePath(path);

    // A short name, so that a target name near the length limit still has room beside it.
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = folder + kTemporaryStart + QByteArray::number(QRandomGenerator::system()->generate(), 16) +
               kTemporaryEnd;
        fd = open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            return false;
    }
    if (fd < 0)
        return false;
    flock(fd, LOCK_EX | LOCK_NB);
    if (exists)
        fchmod(fd, old.st_mode & 07777);

    bool ok = true;
    QByteArray piece;
    for (bool more = true; ok && more;) {
        piece.clear();
        more = next(piece);
        ok = writeAll(fd, piece);
    }
    // A full disk or a quota may only show when the data reaches the disk.
    while (ok && systemCalls().fsync(fd) != 0) {
        if (errno != EINTR)
            ok = false;
    }
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && systemCalls().rename(temp.constData(), path.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temp.constData());
        errno = error;
    }
    return ok;
}

} // namespace

bool fitsOnOneLine(const QString &text)
{
    // A quick look for any control character first (a loop the compiler turns into wide
    // compares), the exact test only where one is found.
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    bool control = false;
    for (qsizetype i = 0; i < text.size(); ++i)
        control |= units[i] < 0x20;
    if (!control)
        return true;
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == QChar(0))
            return false;
    }
    return true;
}

QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

namespace {

// Opens a regular file for reading; -1 on failure, with errno telling why (EINVAL for a path
// the system cannot take or a file that is no regular file, EISDIR for a folder, EFBIG for a
// file larger than maxBytes; a negative maxBytes takes any size). The open does not wait, so
// a FIFO without a writer or a device is refused rather than waited for.
int openForReading(const QString &fileName, qint64 maxBytes, qint64 *size = nullptr)
{
    const QByteArray path = systemPath(fileName);
    if (path.isEmpty()) {
        errno = EINVAL;
        return -1;
    }
    int fd;
    do {
        fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st;
    int error = fstat(fd, &st) == 0 ? 0 : errno;
    if (error == 0 && !S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    else if (error == 0 && maxBytes >= 0 && st.st_size > maxBytes)
        error = EFBIG;
    if (error != 0) {
        close(fd);
        errno = error;
        return -1;
    }
    if (size)
        *size = st.st_size;
    return fd;
}

// Reads the whole file, of at most maxBytes. On failure errno tells why: ENOENT or ENOTDIR
// when there is no such file at the moment of the open (so a file another program creates a
// moment later is not taken for an unreadable one).
bool readFileBytes(const QString &fileName, QByteArray &data, qint64 maxBytes)
{
    data.clear();
    if (fileName.startsWith(u':')) { // a file compiled into the program
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            errno = ENOENT;
            return false;
        }
        if (file.size() > maxBytes) {
            errno = EFBIG;
            return false;
        }
        data = file.readAll();
        return true;
    }
    qint64 size = 0;
    const int fd = openForReading(fileName, maxBytes, &size);
    if (fd < 0)
        return false;
    data.reserve(qsizetype(size));
    char buffer[65536];
    for (;;) {
        if (data.size() > maxBytes) { // the file grew past the limit while being read
            close(fd);
            errno = EFBIG;
            return false;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return false;
        }
        if (n == 0)
            break;
        data.append(buffer, n);
    }
    close(fd);
    return true;
}

// The lines of UTF-8 bytes as splitTextLines gives them for the decoded text (CR LF, LF and
// CR end a line; CR LF and LF are single bytes that no UTF-8 sequence holds).
QStringList splitUtf8Lines(QByteArrayView data)
{
    QStringList lines;
    const qsizetype n = data.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(decodeSystemText(data.sliced(start, i - start)));
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(decodeSystemText(data.sliced(start)));
    return lines;
}

QStringList decodeLines(const QByteArray &data, TextEncoding &encoding)
{
    const auto found = QStringConverter::encodingForData(data);
    encoding = TextEncoding::Utf8;
    if (found == QStringConverter::Utf8)
        encoding = TextEncoding::Utf8Bom;
    else if (found == QStringConverter::Utf16LE)
        encoding = TextEncoding::Utf16LE;
    else if (found == QStringConverter::Utf16BE)
        encoding = TextEncoding::Utf16BE;
    // UTF-8 keeps every byte, so a line naming an item names it exactly. Its lines are cut
    // from the bytes and decoded one by one, so a large file is never held whole as text.
    if (!found || *found == QStringConverter::Utf8)
        return splitUtf8Lines(QByteArrayView(data).sliced(found ? 3 : 0));
    QString text = QStringDecoder(*found, QStringConverter::Flag::Default).decode(data);
    if (!text.isEmpty() && text.at(0) == QChar(0xFEFF))
        text.remove(0, 1);
    return splitTextLines(text);
}

} // namespace

bool readTextLines(const QString &fileName, QStringList &lines, qint64 maxBytes)
{
    TextEncoding encoding;
    return readTextLines(fileName, lines, encoding, maxBytes);
}

bool readTextLines(const QString &fileName, QStringList &lines, TextEncoding &encoding, qint64 maxBytes)
{
    lines.clear();
    encoding = TextEncoding::Utf8;
    QByteArray data;
    if (!readFileBytes(fileName, data, maxBytes))
        return false;
    lines = decodeLines(data, encoding);
    return true;
}

bool readFirstTextLines(const QString &fileName, int maxLines, QStringList &lines)
{
    lines.clear();
    const qsizetype limit = 65536;
    QByteArray data;
    TextEncoding encoding;
    if (fileName.startsWith(u':')) { // a file compiled into the program
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        data = file.read(limit);
        lines = decodeLines(data, encoding);
    } else {
        const int fd = openForReading(fileName, -1);
        if (fd < 0)
            return false;
        // Small pieces until a line follows the wanted ones (so those are complete), the
        // file ends or the limit is reached.
        char buffer[4096];
        while (data.size() < limit && lines.size() <= maxLines) {
            const ssize_t n =
                read(fd, buffer, size_t(std::min<qsizetype>(sizeof buffer, limit - data.size())));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                close(fd);
                return false;
            }
            if (n == 0)
                break;
            data.append(buffer, n);
            lines = decodeLines(data, encoding);
        }
        close(fd);
    }
    if (lines.size() > maxLines)
        lines.erase(lines.begin() + maxLines, lines.end());
    return true;
}

bool readTextLinesIfPresent(const QString &fileName, QStringList &lines, qint64 maxBytes)
{
    lines.clear();
    QByteArray data;
    if (readFileBytes(fileName, data, maxBytes)) {
        TextEncoding encoding;
        lines = decodeLines(data, encoding);
        return true;
    }
    return errno == ENOENT || errno == ENOTDIR;
}

namespace {

// Cuts UTF-8 bytes that come in pieces into lines as splitTextLines cuts text, and hands
// each to a sink.
class LineCutter
{
public:
    explicit LineCutter(const TextLineSink &line) : m_line(line) {}

    void feed(const char *data, qsizetype n)
    {
        qsizetype start = 0;
        if (m_pendingCr && n > 0 && data[0] == '\n')
            start = 1; // the LF of a CR LF that the last piece ended in
        m_pendingCr = false;
        for (qsizetype i = start; i < n; ++i) {
            const char c = data[i];
            if (c != '\r' && c != '\n')
                continue;
            if (m_carry.isEmpty()) {
                m_line(QByteArrayView(data + start, i - start), true);
            } else {
                m_carry.append(data + start, i - start);
                m_line(m_carry, true);
                m_carry.clear();
            }
            if (c == '\r' && i + 1 < n && data[i + 1] == '\n')
                ++i;
            else if (c == '\r' && i + 1 == n)
                m_pendingCr = true;
            start = i + 1;
        }
        m_carry.append(data + start, n - start);
    }
    void finish()
    {
        if (!m_carry.isEmpty())
            m_line(m_carry, false);
    }

private:
    const TextLineSink &m_line;
    QByteArray m_carry;
    bool m_pendingCr = false;
};

// Reads the rest of the file in pieces into the cutter; false when a read fails.
bool readLinePieces(int fd, LineCutter &cutter)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        cutter.feed(buffer, n);
    }
    cutter.finish();
    return true;
}

} // namespace

bool readTextLineBytes(const QString &fileName, qint64 maxBytes, const TextLineSink &line)
{
    const int fd = openForReading(fileName, maxBytes);
    if (fd < 0)
        return false;
    char head[3] = {0, 0, 0};
    ssize_t got = 0;
    while (got < 3) {
        const ssize_t n = read(fd, head + got, size_t(3 - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    const bool utf16 = got >= 2 && ((uchar(head[0]) == 0xFF && uchar(head[1]) == 0xFE) ||
                                    (uchar(head[0]) == 0xFE && uchar(head[1]) == 0xFF));
    if (utf16) {
        // Rare: a file another program wrote in UTF-16, read whole and given back as UTF-8.
        close(fd);
        QStringList lines;
        if (!readTextLines(fileName, lines, maxBytes))
            return false;
        for (qsizetype i = 0; i < lines.size(); ++i)
            line(encodeSystemText(lines.at(i)), true);
        return true;
    }
    const bool bom = got == 3 && head[0] == '\xef' && head[1] == '\xbb' && head[2] == '\xbf';
    LineCutter cutter(line);
    if (!bom)
        cutter.feed(head, got);
    const bool ok = readLinePieces(fd, cutter);
    close(fd);
    return ok;
}

bool writeTextLines(const QString &fileName, const QStringList &lines)
{
    return writeTextLines(fileName, lines, TextEncoding::Utf8);
}

bool writeTextLines(const QString &fileName, const QStringList &lines, TextEncoding encoding)
{
    for (const QString &line : lines) {
        if (!fitsOnOneLine(line)) {
            errno = EINVAL;
            return false;
        }
    }
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
        QString text;
        for (const QString &line : lines)
            text += line + QLatin1String("\r\n");
        const QStringConverter::Encoding target =
            encoding == TextEncoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        QStringEncoder encoder(target, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(text);
        return writeTextPieces(fileName, [&](QByteArray &out) {
            out = bytes;
            return false;
        });
    }
    // UTF-8 is made a piece at a time, so a long list is never held twice.
    const TextPieces pieces = utf8LinePieces(lines);
    bool first = true;
    return writeTextPieces(fileName, [&](QByteArray &out) {
        if (first && encoding == TextEncoding::Utf8Bom)
            out += "\xef\xbb\xbf";
        first = false;
        return pieces(out);
    });
}

TextPieces utf8LinePieces(const QStringList &lines)
{
    return [&lines, next = qsizetype(0)](QByteArray &out) mutable {
        for (; next < lines.size() && out.size() < kTextPieceSize; ++next) {
            out += encodeSystemText(lines.at(next));
            out += "\r\n";
        }
        return next < lines.size();
    };
}

bool writeTextPieces(const QString &fileName, const TextPieces &next)
{
    return replaceFile(writeTarget(fileName), next);
}

bool replaceTextPieces(const QString &fileName, const TextPieces &next)
{
    return replaceFile(fileName, next, true);
}

void removeStaleTemporaries(const QString &folder)
{
    const QByteArray path = systemPath(withTrailingSlash(folder));
    const int dirFd = path.isEmpty() ? -1 : open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = dirFd >= 0 ? fdopendir(dirFd) : nullptr;
    if (!dir) {
        if (dirFd >= 0)
            close(dirFd);
        return;
    }
    const time_t now = time(nullptr);
    while (const struct dirent *e = readdir(dir)) {
        const QByteArrayView name(e->d_name);
        if (!name.startsWith(kTemporaryStart) || !name.endsWith(kTemporaryEnd))
            continue;
        const int fd = openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st, named;
        // Left over: no writer holds it, it is not brand new (a writer locks it right after
        // making it), and it is still the entry of that name.
        if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            st.st_mtime + 60 < now && fstatat(dirFd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == st.st_ino && named.st_dev == st.st_dev)
            unlinkat(dirFd, e->d_name, 0);
        if (fd >= 0)
            close(fd);
    }
    closedir(dir);
}

bool updateTextLines(const QString &fileName, const std::function<bool(QStringList &lines)> &change)
{
    const QString target = writeTarget(fileName);
    const QByteArray path = systemPath(target);
    struct stat st;
    // No lock file is made beside a device or a FIFO (in /dev, say): it is never read anyway.
    if (path.isEmpty() || (stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode)))
        return false;
    FileLock lock;
    if (!lock.acquire(systemPath(target + QStringLiteral(".lock"))))
        return false;
    QStringList lines;
    if (!readTextLinesIfPresent(target, lines))
        return false;
    if (!change(lines))
        return true;
    return writeTextLines(target, lines);
}
