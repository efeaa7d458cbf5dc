// What a long job (a rename or preview pass, an undo, a names listing) reports while it runs,
// and where it lets pending events run. The Progress window implements it for a job under
// its modal loop; a direct job uses a quiet implementation that only pumps events.
#pragma once

#include <QString>

class RenameSteps;

class JobProgress
{
public:
    virtual ~JobProgress() = default;
    // The bar: its maximum, its position, one step forward by `by`.
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual void step(int by) = 0;
    // The names of the item just handled (old and new name).
    virtual void showNames(const QString &oldName, const QString &newName) = 0;
    // "Searching... please wait" over the names while a names listing walks.
    virtual void setSearching(bool searching) = 0;
    // Lets pending events run (at most every ~15 ms), so the window repaints and its Cancel
    // button can set CancelRequested; the caller tests the flag afterwards.
    virtual void pumpEvents() = 0;
};

// Records one successful rename: the new full path, then the old one. The rename journal
// implements it; tests record the pairs themselves.
class JournalRecorder
{
public:
    virtual ~JournalRecorder() = default;
    virtual void recordRename(const QString &newPath, const QString &oldPath) = 0;
    // The same for paths given as folder (ending in "/") and name.
    virtual void recordRename(const QString &newFolder, const QString &newName, const QString &oldFolder,
                              const QString &oldName)
    {
        recordRename(newFolder + newName, oldFolder + oldName);
    }
    // Where the rename reports each of its moves before and after it, so that a record of the
    // move is kept before it happens; none when the pairs are only recorded afterwards.
    virtual RenameSteps *renameSteps() { return nullptr; }
    // A folder the pass is about to make (the path ends in "/"), and whether it was made; a
    // made folder is recorded so that the undo removes it again once it is empty. False from
    // folderStarting: the record could not be kept, and the folder must not be made.
    virtual bool folderStarting(const QString &folder)
    {
        (void)folder;
        return true;
    }
    virtual void folderEnded(bool made) { (void)made; }
    // A folder the pass opened by its path, as the user named it, to work at or below it: the
    // undo enters the folders below it from it again, never through a link. False when the
    // record could not be kept; the pass then renames nothing there.
    virtual bool recordBase(const QString &folder)
    {
        (void)folder;
        return true;
    }
    // Why a record could not be kept, as the box the stopped pass shows says it; "" while every
    // record was kept.
    virtual QString recordFailure() const { return QString(); }
};
