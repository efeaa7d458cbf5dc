// Renaming that never replaces an existing item.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A path as the system's bytes, in two pieces: its folder (ending in "/", or empty for the
// working folder) and the name in it.
struct SystemPathParts
{
    QByteArrayView folder, name;
};

// Told of every move a rename makes, right before and right after it, so that a record of the
// move can outlive the program being killed between the two. A change of letter case through
// a temporary name makes two moves (and a third when the second fails and the item goes back).
class RenameSteps
{
public:
    virtual ~RenameSteps() = default;
    virtual void moveStarting(SystemPathParts from, SystemPathParts to) = 0;
    virtual void moveEnded(bool moved) = 0;
};

// Renames (moves) from to to. Fails when to exists. The one exception is a change of letter
// case within one folder on a file system that ignores case, where the new spelling already
// names the item itself: that rename goes through a temporary name in the folder, once. Any
// other name of the same item (another hard link) is refused like any existing item. Files
// moved across file systems are copied to a new file, synced, and only then removed at the
// source; folders are not moved across file systems. A path holding a NUL character fails.
// Where the file system has no rename that refuses an existing target, files are linked to
// the new name and unlinked from the old one, and what cannot be linked is renamed after a
// check that the target is free. Returns false on failure, with the source left in place and
// errno telling why (ENOENT: the item or a folder of the new path is missing; EEXIST: the
// new name is taken). steps, when given, is told of each move.
bool renameNoReplace(const QString &from, const QString &to, RenameSteps *steps = nullptr);

// renameNoReplace for many renames in turn: the folders of the last few renames stay open and
// each rename is made relative to them, so a rename costs one system call; the status of an
// entry is asked for only after a rename failed, to tell why. A folder's handle is dropped
// when a rename moves that folder or one above it.
class NoReplaceRenamer
{
public:
    NoReplaceRenamer() = default;
    ~NoReplaceRenamer();
    NoReplaceRenamer(const NoReplaceRenamer &) = delete;
    NoReplaceRenamer &operator=(const NoReplaceRenamer &) = delete;

    bool rename(const QString &from, const QString &to, RenameSteps *steps = nullptr);
    // The same for an item given by its folder (ending in "/") and name, to a folder and name.
    // A caller that hands the same folder text again is spared even the comparing of it.
    bool rename(const QString &fromFolder, QStringView fromName, const QString &toFolder, QStringView toName,
                RenameSteps *steps = nullptr);

private:
    struct Folder
    {
        QString path; // ending in "/"; empty when the slot is free
        QByteArray bytes;
        int fd = -1;
    };
    // The open folder of that path ("" for the working folder); null when it cannot be opened.
    // A folder opened now never takes the slot of keep.
    const Folder *folder(const QString &path, const Folder *keep = nullptr);
    // Drops the handles of the folder named name in folder and of those below it; an empty
    // folder and name drop all.
    void forgetBelow(QStringView folder, QStringView name);

    Folder m_folders[4];
    int m_next = 0;
    Folder m_workingFolder;
    QString m_lastFrom, m_lastTo; // the folder texts of the last paths split
};
