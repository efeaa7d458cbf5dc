// The journal's pairs in one buffer of name bytes and a table of folders.
#include "journal_pairs.h"

#include "system_text.h"

#include <algorithm>

namespace {

// A path's folder part (ending in "/") and name; a folder's own path ending in "/" has an
// empty name.
qsizetype nameStart(const QString &path)
{
    return path.lastIndexOf(u'/') + 1;
}

} // namespace

std::uint32_t JournalPairs::folderIndex(QStringView folder)
{
    // Most pairs lie in the folder of the pair before.
    if (!m_folders.empty() && folder == m_lastFolder)
        return m_lastIndex;
    m_lastFolder = folder.toString();
    const auto found = m_folderIndex.constFind(m_lastFolder);
    if (found != m_folderIndex.constEnd()) {
        m_lastIndex = *found;
    } else {
        m_lastIndex = std::uint32_t(m_folders.size());
        m_folders.push_back(encodeSystemText(folder));
        m_folderIndex.insert(m_lastFolder, m_lastIndex);
    }
    return m_lastIndex;
}

std::uint32_t JournalPairs::appendName(QStringView name)
{
    const qsizetype before = m_names.size();
    if (m_names.capacity() < before + maxSystemTextSize(name.size()))
        m_names.reserve(std::max(2 * m_names.capacity(), before + maxSystemTextSize(name.size())));
    m_names.resize(before + maxSystemTextSize(name.size()));
    const char *end = appendSystemText(m_names.data() + before, name);
    m_names.resize(end - m_names.constData());
    return std::uint32_t(m_names.size() - before);
}

void JournalPairs::append(const QString &newPath, const QString &oldPath)
{
    const qsizetype newAt = nameStart(newPath), oldAt = nameStart(oldPath);
    Pair pair;
    pair.newFolder = folderIndex(QStringView(newPath).left(newAt));
    pair.oldFolder = folderIndex(QStringView(oldPath).left(oldAt));
    pair.names = m_names.size();
    pair.newLength = appendName(QStringView(newPath).mid(newAt));
    pair.oldLength = appendName(QStringView(oldPath).mid(oldAt));
    m_pairs.push_back(pair);
}

void JournalPairs::clear()
{
    m_folders.clear();
    m_folderIndex.clear();
    m_lastFolder.clear();
    m_names.clear();
    m_names.squeeze();
    m_pairs.clear();
    m_pairs.shrink_to_fit();
}

QString JournalPairs::path(std::uint32_t folder, std::int64_t at, std::uint32_t length) const
{
    QByteArray bytes = m_folders[folder];
    bytes.append(m_names.constData() + at, qsizetype(length));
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

void JournalPairs::appendLines(qsizetype i, QByteArray &out) const
{
    const Pair &p = m_pairs[size_t(i)];
    const char *names = m_names.constData() + p.names;
    out += m_folders[p.newFolder];
    out.append(names, qsizetype(p.newLength));
    out += "\r\n";
    out += m_folders[p.oldFolder];
    out.append(names + p.newLength, qsizetype(p.oldLength));
    out += "\r\n";
}
