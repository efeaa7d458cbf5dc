// Folder listing and path tests over the POSIX calls.
#include "file_system.h"

#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static void fillInfo(const struct stat &st, EntryInfo &info)
{
    info.isFolder = S_ISDIR(st.st_mode);
    info.isSystem = !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode));
    info.size = info.isFolder ? 0 : qint64(st.st_size);
    info.modifiedSecs = qint64(st.st_mtim.tv_sec);
    info.modifiedNsecs = int(st.st_mtim.tv_nsec);
}

static QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool entryInfo(const QString &path, EntryInfo &info)
{
    if (path.isEmpty())
        return false;
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    struct stat st;
    if (lstat(encoded(p).constData(), &st) != 0)
        return false;
    const qsizetype slash = p.lastIndexOf(u'/');
    info.name = slash >= 0 ? p.mid(slash + 1) : p;
    info.isHidden = info.name.startsWith(u'.');
    fillInfo(st, info);
    return true;
}

bool folderExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    struct stat st;
    return stat(encoded(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fileExists(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return false;
    struct stat st;
    return lstat(encoded(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool isFolderEntry(const QString &path)
{
    EntryInfo info;
    return entryInfo(path, info) && info.isFolder;
}

bool pathExists(const QString &path)
{
    return fileExists(path) || folderExists(path);
}

bool folderWritable(const QString &path)
{
    return !path.isEmpty() && access(encoded(path).constData(), W_OK | X_OK) == 0 && folderExists(path);
}

// Upper-cases every UTF-16 unit by itself (the simple mapping; the length never changes).
static QString upperUnits(const QString &s)
{
    QString r(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        r[i] = s.at(i).toUpper();
    return r;
}

bool fileSystemNameLess(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = a.at(i).toUpper().unicode();
        const char16_t cb = b.at(i).toUpper().unicode();
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

FolderReader::~FolderReader()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool FolderReader::open(const QString &folder)
{
    if (m_fd >= 0)
        close(m_fd);
    m_names.clear();
    m_pos = 0;
    m_fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    const int dupFd = dup(m_fd);
    DIR *dir = dupFd >= 0 ? fdopendir(dupFd) : nullptr;
    if (!dir) {
        if (dupFd >= 0)
            close(dupFd);
        close(m_fd);
        m_fd = -1;
        return false;
    }
    while (struct dirent *e = readdir(dir)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        m_names.emplace_back(n);
    }
    closedir(dir);

    // Order by the upper-cased UTF-16 name; the keys are made once per entry.
    struct Keyed
    {
        QString key;
        size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_names.size());
    for (size_t i = 0; i < m_names.size(); ++i)
        keyed.push_back({upperUnits(QFile::decodeName(m_names[i])), i});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &x, const Keyed &y) {
        const int c = QStringView(x.key).compare(QStringView(y.key), Qt::CaseSensitive);
        return c != 0 ? c < 0 : x.index < y.index;
    });
    std::vector<QByteArray> ordered;
    ordered.reserve(m_names.size());
    for (const Keyed &k : keyed)
        ordered.push_back(std::move(m_names[k.index]));
    m_names = std::move(ordered);
    return true;
}

bool FolderReader::next(EntryInfo &entry)
{
    while (m_fd >= 0 && m_pos < m_names.size()) {
        const QByteArray &raw = m_names[m_pos++];
        struct stat st;
        if (fstatat(m_fd, raw.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entry.name = QFile::decodeName(raw);
        entry.isHidden = raw.startsWith('.');
        fillInfo(st, entry);
        return true;
    }
    return false;
}

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
