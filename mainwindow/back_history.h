// The Back button's history: the views the user left, the newest on top.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One view: a folder that was shown, or files that were chosen.
struct BackEntry
{
    enum class Kind { Folder, Files };
    Kind kind = Kind::Folder;
    // The folder shown (ending in "/").
    QString folder;
    // The chosen files' paths in their row order; Back puts them back the last row first.
    QStringList files;

    static BackEntry Folder(const QString &folder) { return {Kind::Folder, folder, {}}; }
    static BackEntry Files(const QStringList &files) { return {Kind::Files, {}, files}; }
    bool operator==(const BackEntry &) const = default;
};

class BackStack
{
public:
    bool isEmpty() const { return m_entries.isEmpty(); }
    int size() const { return int(m_entries.size()); }
    // The entries, the newest first.
    const QList<BackEntry> &entries() const { return m_entries; }

    void pushFolder(const QString &folder) { m_entries.prepend(BackEntry::Folder(folder)); }
    void pushFiles(const QStringList &files) { m_entries.prepend(BackEntry::Files(files)); }
    // Removes and returns the newest entry; the stack must not be empty.
    BackEntry pop() { return m_entries.takeFirst(); }
    void clear() { m_entries.clear(); }

private:
    QList<BackEntry> m_entries;
};

class FileListModel;

// Pushes the view a listing leaves: the chosen files when the list is in files mode with
// rows, the folder shown when one is; false when there is no view to go back to.
bool RecordViewLeft(BackStack &history, const FileListModel &model);
