// The pairs of paths of a rename journal, held compactly: each folder once, each name as the
// bytes the system knows it by.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class JournalPairs
{
public:
    // One rename: the path after it, then the path before it.
    void append(const QString &newPath, const QString &oldPath);
    // The same with each path as its folder (ending in "/") and name.
    void append(const QString &newFolder, QStringView newName, const QString &oldFolder, QStringView oldName);
    // The same with the names as the system's bytes.
    void append(const QString &newFolder, QByteArrayView newName, const QString &oldFolder,
                QByteArrayView oldName);
    // The same for two full paths given as the system's bytes.
    void appendPaths(QByteArrayView newPath, QByteArrayView oldPath);
    // The folders the pass started from by their paths (each ending in "/", each once): the
    // undo enters the folders below them from them, never through a link.
    void addBase(const QString &folder);
    const QStringList &bases() const { return m_bases; }
    void clear();
    bool empty() const { return m_pairs.empty(); }
    qsizetype size() const { return qsizetype(m_pairs.size()); }

    QString newPath(qsizetype i) const;
    QString oldPath(qsizetype i) const;
    // Two lines per pair: the new path, then the old one.
    QStringList lines() const;
    // Appends pair i as the undo file holds it: the two paths' bytes, each followed by CR LF.
    void appendLines(qsizetype i, QByteArray &out) const;

    // Pair i by its parts: the numbers of its folders and its names as the system's bytes
    // (valid until the pairs change). A folder's own path ending in "/" has an empty name.
    struct Parts
    {
        std::uint32_t newFolder, oldFolder;
        QByteArrayView newName, oldName;
    };
    Parts parts(qsizetype i) const;
    // The folders by number, as the system's bytes ending in "/".
    qsizetype folderCount() const { return qsizetype(m_folders.size()); }
    const QByteArray &folderBytes(std::uint32_t folder) const { return m_folders[folder]; }

private:
    struct Pair
    {
        std::uint32_t newFolder, oldFolder;
        std::int64_t names; // where the new name's bytes start; the old name's follow them
        std::uint32_t newLength, oldLength;
    };
    // The folder's number; slot 0 keeps the last new folder, slot 1 the last old one.
    std::uint32_t folderIndex(QStringView folder, int slot, const QString *text = nullptr);
    // Appends the name's bytes to the name buffer; returns how many.
    std::uint32_t appendName(QStringView name);
    std::uint32_t appendName(QByteArrayView name);
    // Records a pair of the two folders' numbers and its two names.
    template<typename Name>
    void appendPair(std::uint32_t newFolder, Name newName, std::uint32_t oldFolder, Name oldName);
    QString path(std::uint32_t folder, std::int64_t at, std::uint32_t length) const;
    // The number of a folder given as the system's bytes (slot as for folderIndex).
    std::uint32_t folderIndexOfBytes(QByteArrayView folder, int slot);

    std::vector<QByteArray> m_folders; // the system's bytes, ending in "/" (or empty)
    QHash<QString, std::uint32_t> m_folderIndex;
    QString m_lastFolder[2];
    std::uint32_t m_lastIndex[2] = {0, 0};
    std::vector<char> m_names; // its size() is the capacity; m_namesSize bytes are used
    size_t m_namesSize = 0;
    std::vector<Pair> m_pairs;
    QStringList m_bases;
};

// Whether a journal or undo line names a path as the program writes them: absolute, without
// a "." or ".." level (a path the program never writes could lead the undo anywhere).
bool IsPlainAbsolutePath(QByteArrayView path);

// The pairs of lines given two by two (new path, old path); a last unpaired line is left out.
JournalPairs PairsOfLines(const QStringList &lines);
