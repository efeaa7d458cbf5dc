// Renaming that never replaces an existing item.
#pragma once

#include "open_folder.h"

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
    // False when the move must not be made: its record could not be kept. errno tells why.
    // (A move back to where an item was is made all the same.)
    virtual bool moveStarting(SystemPathParts from, SystemPathParts to) = 0;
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

// renameNoReplace for many renames in turn, each made relative to open folders, so a rename
// costs one system call; the status of an entry is asked for only after a rename failed, to
// tell why. Folders given by path are opened through folders() and the last few stay open; a
// folder's handle is dropped when a rename moves that folder or one above it.
class NoReplaceRenamer
{
public:
    bool rename(const QString &from, const QString &to, RenameSteps *steps = nullptr);
    // The same for an item given by its folder (ending in "/") and name, to a folder and name.
    // A caller that hands the same folder text again is spared even the comparing of it.
    bool rename(const QString &fromFolder, QStringView fromName, const QString &toFolder, QStringView toName,
                RenameSteps *steps = nullptr);
    // The same in folders held open: nothing is looked up by path.
    bool rename(const OpenFolder &fromFolder, QStringView fromName, const OpenFolder &toFolder,
                QStringView toName, RenameSteps *steps = nullptr);
    // The same for names given as the system's bytes.
    bool rename(const OpenFolder &fromFolder, QByteArrayView fromName, const OpenFolder &toFolder,
                QByteArrayView toName, RenameSteps *steps = nullptr);
    // Where the folders given by path are opened.
    FolderPaths &folders() { return m_folders; }

private:
    // The rename of names whose bytes end in a NUL.
    bool renameNames(const OpenFolder &fromFolder, QByteArrayView fromName, const OpenFolder &toFolder,
                     QByteArrayView toName, RenameSteps *steps);

    FolderPaths m_folders;
    QString m_lastFrom, m_lastTo; // the folder texts of the last paths split
};
