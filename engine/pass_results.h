// Where a rename or preview pass sends its results: the preview rows, the main list's changed
// rows and the failed renames. The editor implements it (the Preview window's list, the main
// list, the Rename Error window).
#pragma once

#include <QString>

class PassResultSink
{
public:
    virtual ~PassResultSink() = default;

    // Preview pass: one row, the old name and the new name (with the item's sub-path below
    // the edited folder in front of both when subfolders are included).
    virtual void previewRow(const QString &oldText, const QString &newText) = 0;
    // Preview pass: a last row with a caption only: "No filename will be edited" when the
    // pass gave no row, or the preview limit's note when the limit stopped it.
    virtual void previewNote(const QString &caption) = 0;

    // Rename pass: the main list's row listIndex now shows caption (the full new path in files
    // mode, the new name in folder mode).
    virtual void renamedRow(int listIndex, const QString &caption) = 0;
    // Rename pass of an editor-only session on chosen files: the list gets a row for the item
    // at path (its date, size and type read from the disk): the new path of a renamed item, or
    // the old path of an item that was not renamed.
    virtual void addListItem(const QString &path) = 0;
    // Rename pass: an item could not be renamed (or was refused); the Rename Error window
    // shows both names unless its "do not display" box is checked. Already counted as failed.
    virtual void renameFailed(const QString &oldName, const QString &newName) = 0;

    // Called at most every ~15 ms while a pass runs and once at its end: rows given since the
    // last call may be repainted now. Rows are final when given; this only paces the painting.
    virtual void flush() {}
};
