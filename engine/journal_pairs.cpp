// The journal's pairs in one buffer of name bytes and a table of folders.
#include "journal_pairs.h"

#include "file_system.h"
#include "system_text.h"

#include <algorithm>
#include <cstring>

namespace {

// A path's folder part (ending in "/") and name; a folder's own path ending in "/" has an
// empty name.
qsizetype nameStart(const QString &path)
{
    return FileNameStart(path);
}

} // namespace

// Slot 0 caches the last new folder and slot 1 the last old one, so a run of pairs in the same two
// folders skips the hash. The m_folders.empty() test keeps a stale m_lastIndex from being returned
// after clear(), when an empty folder would equal the cleared m_lastFolder.
std::uint32_t JournalPairs::folderIndex(QStringView folder, int slot, const QString *text)
{
    // Most pairs lie in the folders of the pair before.
    QString &last = m_lastFolder[slot];
    if (!m_folders.empty() && (folder.data() == last.constData() || folder == last) &&
        folder.size() == last.size())
        return m_lastIndex[slot];
    last = text ? *text : folder.toString(); // a caller's text is shared, to be known again at once
    // The hash is keyed by text. An unknown folder gets the next number (the current count) and
    // its encoded bytes are stored once. For example, "/a/" then "/b/" get 0 and 1.
    const auto found = m_folderIndex.constFind(last);
    if (found != m_folderIndex.constEnd()) {
        m_lastIndex[slot] = *found;
    } else {
        m_lastIndex[slot] = std::uint32_t(m_folders.size());
        m_folders.push_back(encodeSystemText(folder));
        m_folderIndex.insert(last, m_lastIndex[slot]);
    }
    return m_lastIndex[slot];
}

std::uint32_t JournalPairs::appendName(QByteArrayView name)
{
    const size_t before = m_namesSize;
    // An empty name adds no bytes and reports length 0.
    if (name.isEmpty())
        return 0;
    // The buffer grows to at least twice its size plus 4096. For example, the first 10-byte name
    // makes it 4096 bytes, so later names rarely cause a reallocation.
    if (before + size_t(name.size()) > m_names.size())
        m_names.resize(std::max(before + size_t(name.size()), 2 * m_names.size() + 4096));
    std::memcpy(m_names.data() + before, name.data(), size_t(name.size()));
    m_namesSize = before + size_t(name.size());
    return std::uint32_t(name.size());
}

template<typename Name>
void JournalPairs::appendPair(std::uint32_t newFolder, Name newName, std::uint32_t oldFolder, Name oldName)
{
    Pair pair;
    pair.newFolder = newFolder;
    pair.oldFolder = oldFolder;
    // The offset is taken before both names are appended, and the new name goes first. oldPath and
    // parts rely on the old name starting at names + newLength.
    pair.names = std::int64_t(m_namesSize);
    pair.newLength = appendName(newName);
    pair.oldLength = appendName(oldName);
    m_pairs.push_back(pair);
}

void JournalPairs::append(const QString &newFolder, QByteArrayView newName, const QString &oldFolder,
                          QByteArrayView oldName)
{
    // The new folder is numbered first, as the folders appear in the pairs.
    const std::uint32_t newAt = folderIndex(newFolder, 0, &newFolder);
    appendPair(newAt, newName, folderIndex(oldFolder, 1, &oldFolder), oldName);
}

// This compares the bytes with the slot's last folder, so it also hits when that folder came in as
// text. The bounds test covers an index left over from before clear(). On a miss the bytes are
// decoded and numbered by their text.
std::uint32_t JournalPairs::folderIndexOfBytes(QByteArrayView folder, int slot)
{
    // Most pairs lie in the folders of the pair before, whichever way that pair came in.
    const std::uint32_t last = m_lastIndex[slot];
    if (last < m_folders.size() && folder == m_folders[last])
        return last;
    const QString text = decodeSystemText(folder);
    return folderIndex(text, slot, &text);
}

void JournalPairs::appendPaths(QByteArrayView newPath, QByteArrayView oldPath)
{
    // Each path is split at FileNameStart into its folder bytes and its name bytes.
    const qsizetype newAt = FileNameStart(newPath), oldAt = FileNameStart(oldPath);
    const std::uint32_t newFolder = folderIndexOfBytes(newPath.first(newAt), 0);
    appendPair(newFolder, newPath.sliced(newAt), folderIndexOfBytes(oldPath.first(oldAt), 1),
               oldPath.sliced(oldAt));
}

void JournalPairs::append(const QString &newFolder, QStringView newName, const QString &oldFolder,
                          QStringView oldName)
{
    // The new folder is numbered first, as the folders appear in the pairs.
    const std::uint32_t newAt = folderIndex(newFolder, 0, &newFolder);
    appendPair(newAt, newName, folderIndex(oldFolder, 1, &oldFolder), oldName);
}

std::uint32_t JournalPairs::appendName(QStringView name)
{
    const size_t before = m_namesSize;
    // Room is made for the longest encoding the name could take, so appendSystemText can write
    // directly into the buffer. The length actually used is read back from its end pointer.
    const size_t most = before + size_t(maxSystemTextSize(name.size()));
    if (most > m_names.size())
        m_names.resize(std::max(most, 2 * m_names.size() + 4096));
    const char *end = appendSystemText(m_names.data() + before, name);
    m_namesSize = size_t(end - m_names.data());
    return std::uint32_t(m_namesSize - before);
}

void JournalPairs::append(const QString &newPath, const QString &oldPath)
{
    // Unlike the other overloads, no caller text is passed here, so folderIndex copies the view
    // into its cache.
    const qsizetype newAt = nameStart(newPath), oldAt = nameStart(oldPath);
    Pair pair;
    pair.newFolder = folderIndex(QStringView(newPath).left(newAt), 0);
    pair.oldFolder = folderIndex(QStringView(oldPath).left(oldAt), 1);
    pair.names = std::int64_t(m_namesSize);
    pair.newLength = appendName(QStringView(newPath).mid(newAt));
    pair.oldLength = appendName(QStringView(oldPath).mid(oldAt));
    m_pairs.push_back(pair);
}

void JournalPairs::addBase(const QString &folder)
{
    // The trailing slash is added before the duplicate test, so "/x" and "/x/" are kept once.
    const QString base = withTrailingSlash(folder);
    if (!m_bases.contains(base))
        m_bases.append(base);
}

void JournalPairs::clear()
{
    m_bases.clear();
    m_folders.clear();
    m_folderIndex.clear();
    // m_lastIndex is left as it is; the guards in folderIndex and folderIndexOfBytes stop its
    // stale values from being used.
    m_lastFolder[0].clear();
    m_lastFolder[1].clear();
    // The memory of a run of ordinary size is kept for the next one: fresh pages cost the
    // system more than the renames they hold. A very large run's memory goes back.
    constexpr size_t kKept = 8 * 1024 * 1024;
    // For example, a 20 MiB name buffer is released, while a 5 MiB one keeps its memory but is
    // counted as empty through m_namesSize.
    if (m_names.size() > kKept)
        std::vector<char>().swap(m_names);
    m_namesSize = 0;
    if (m_pairs.capacity() * sizeof(Pair) > kKept)
        std::vector<Pair>().swap(m_pairs);
    m_pairs.clear();
}

QString JournalPairs::path(std::uint32_t folder, std::int64_t at, std::uint32_t length) const
{
    // The folder's bytes are copied, the name's bytes are added, and the whole path is decoded
    // once: "/a/" plus "x" gives "/a/x".
    QByteArray bytes = m_folders[folder];
    bytes.append(m_names.data() + at, qsizetype(length));
    return decodeSystemText(bytes);
}

QString JournalPairs::newPath(qsizetype i) const
{
    const Pair &p = m_pairs[size_t(i)];
    return path(p.newFolder, p.names, p.newLength);
}

QString JournalPairs::oldPath(qsizetype i) const
{
    const Pair &p = m_pairs[size_t(i)];
    return path(p.oldFolder, p.names + p.newLength, p.oldLength);
}

QStringList JournalPairs::lines() const
{
    QStringList lines;
    lines.reserve(2 * size());
    for (qsizetype i = 0; i < size(); ++i)
        lines << newPath(i) << oldPath(i);
    return lines;
}

JournalPairs::Parts JournalPairs::parts(qsizetype i) const
{
    const Pair &p = m_pairs[size_t(i)];
    const char *names = m_names.data() + p.names;
    return {p.newFolder, p.oldFolder, QByteArrayView(names, qsizetype(p.newLength)),
            QByteArrayView(names + p.newLength, qsizetype(p.oldLength))};
}

void JournalPairs::appendLines(qsizetype i, QByteArray &out) const
{
    const Pair &p = m_pairs[size_t(i)];
    // The stored bytes are written undecoded, so names the system knows only as bytes come back
    // out unchanged.
    const char *names = m_names.data() + p.names;
    out += m_folders[p.newFolder];
    out.append(names, qsizetype(p.newLength));
    out += "\r\n";
    out += m_folders[p.oldFolder];
    out.append(names + p.newLength, qsizetype(p.oldLength));
    out += "\r\n";
}

JournalPairs PairsOfLines(const QStringList &lines)
{
    JournalPairs pairs;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        pairs.append(lines.at(i), lines.at(i + 1));
    return pairs;
}

bool IsPlainAbsolutePath(QByteArrayView path)
{
    if (!path.startsWith('/'))
        return false;
    qsizetype from = 1;
    // This walks each level between slashes. Allowing from == size reads the empty level after a
    // trailing slash. For "/a/../b" the levels are "a" and "..", which gives false; for "/" the
    // only level is empty, which gives true.
    while (from <= path.size()) {
        qsizetype end = path.indexOf('/', from);
        if (end < 0)
            end = path.size();
        const QByteArrayView level = path.sliced(from, end - from);
        if (level == "." || level == "..")
            return false;
        from = end + 1;
    }
    return true;
}
