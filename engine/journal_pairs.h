// The pairs of paths of a rename journal, held compactly: each folder once, each name as the
// bytes the system knows it by.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

class JournalPairs
{
public:
    // One rename: the path after it, then the path before it.
    void append(const QString &newPath, const QString &oldPath);
    void clear();
    bool empty() const { return m_pairs.empty(); }
    qsizetype size() const { return qsizetype(m_pairs.size()); }

    QString newPath(qsizetype i) const;
    QString oldPath(qsizetype i) const;
    // Appends pair i as the undo file holds it: the two paths' bytes, each followed by CR LF.
    void appendLines(qsizetype i, QByteArray &out) const;

private:
    struct Pair
    {
        std::uint32_t newFolder, oldFolder;
        std::int64_t names; // where the new name's bytes start; the old name's follow them
        std::uint32_t newLength, oldLength;
    };
    std::uint32_t folderIndex(QStringView folder);
    // Appends the name's bytes to the name buffer; returns how many.
    std::uint32_t appendName(QStringView name);
    QString path(std::uint32_t folder, std::int64_t at, std::uint32_t length) const;

    std::vector<QByteArray> m_folders; // the system's bytes, ending in "/" (or empty)
    QHash<QString, std::uint32_t> m_folderIndex;
    QString m_lastFolder;
    std::uint32_t m_lastIndex = 0;
    QByteArray m_names;
    std::vector<Pair> m_pairs;
};
