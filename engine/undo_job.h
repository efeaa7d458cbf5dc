// The undo job: renames the pairs of the undo file back, from the last rename to the first,
// updates the main list's rows and status, and afterwards deletes the undo file or keeps in it
// the pairs that are still to be restored.
#pragma once

#include "engine_state.h"
#include "job_progress.h"
#include "journal_pairs.h"

#include <QString>
#include <QStringList>

class Prompter;

// The main window's side of an undo: its list rows and its status bar. The main window
// implements it.
class UndoListView
{
public:
    virtual ~UndoListView() = default;
    // The row nearest to the bottom of the list whose caption is exactly caption; -1 when
    // there is none (or the list is empty).
    virtual int lastRowWithCaption(const QString &caption) = 0;
    virtual void setRowCaption(int row, const QString &caption) = 0;
    // Removes every row (after an undo when the result is not to be displayed).
    virtual void clearList() = 0;
    // Status bar panel 1.
    virtual void setStatusText(const QString &text) = 0;
};

// What the undo reads of the program's state, taken when it starts.
struct UndoSettings
{
    bool FilesMode = true;                // the list holds chosen files (captions are full paths)
    QString ShownFolder;                  // folder mode: the listed folder, ending in "/"
    bool DisplayResultAfterRename = true; // Options CheckBox3 "Display result after rename files"
    // The list is read again as soon as the undo ends (folder mode): its rows are not updated
    // one by one meanwhile.
    bool ListReadAfter = false;
};

// Loads the undo file for the Undo button, with the folders the pass started from (its roots
// file). An unreadable file shows one Error box (caption text 296) "Could not read the file: "
// + path and gives false; nothing is undone then. So does an undo folder that other users may
// write (UndoFolderTrusted), with its own box. A pair naming a path the program never writes
// (IsPlainAbsolutePath) is left out.
bool LoadUndoFile(const QString &undoFile, JournalPairs &pairs, Prompter &boxes);
// The same as the pairs' lines.
bool LoadUndoFile(const QString &undoFile, QStringList &lines, Prompter &boxes);

// The job of an undo of lineCount lines: UndoDirect (without the Progress window) up to 60
// lines, UndoUnderProgress above.
JobKind UndoJobCode(qsizetype lineCount);

// How an undo ended.
enum class UndoEnding {
    Completed,     // every pair came back; the undo file is deleted
    Partial,       // some pairs could not be renamed back; the undo file holds just those
    Cancelled,     // stopped by Cancel; the undo file holds the pairs not restored
    NothingToUndo, // the lines held no complete pair
    NotStarted,    // another job runs
};

struct UndoResult
{
    UndoEnding Ending = UndoEnding::NotStarted;
    int Restored = 0;       // pairs renamed back (or found under their old name again)
    int NotRestored = 0;    // items not renamed back: those left in the undo file and the gone ones
    int Gone = 0;           // items under neither name: counted once and left out of the undo file
    bool FileError = false; // the undo file could not be rewritten or deleted (an Error box said so)
};

// The undo job (UndoDirect or UndoUnderProgress). lines: the undo file's lines (two per pair: the path
// after the rename, the path before it); only complete pairs count. The pairs are replayed
// from the last to the first, so a folder renamed together with its contents and chains of
// renames come back. Every folder is entered as the pass entered it: below the folders it
// started from (the pairs' bases) one level at a time, never through a link. For each pair:
// the cancel poll; a renamed item that is missing while its old name exists is back already
// (an undo stopped before did it) and counts as restored; one under neither name asks
// "The renamed file do not exist, continue?" (OK goes on, Cancel stops as Cancel does) and,
// on OK, is gone for good (counted in Gone and left out of the undo file); a missing folder
// of the old path is
// created (one level); the item is renamed back without replacing anything; a success
// updates the row (files mode: the row captioned with the renamed path gets the old path;
// folder mode: the row whose ShownFolder + caption is the renamed path gets the old name)
// and, under the Progress window, its names and bar (two steps per pair); then events are
// pumped. A pair that cannot be renamed back is skipped silently. A folder the pass made is
// removed once it is empty. Afterwards: all restored: the undo file is deleted, the status
// reads text 30 (or how many items were gone) and the list is cleared unless the result is
// to be displayed; some not restored: the undo file is rewritten with just those pairs and
// the status says how many; cancelled: the status reads "Undo is cancelled." and the undo
// file keeps the pairs not restored. Ends with no job (JobCode None) and CancelRequested cleared.
//
// Job guard hook: the caller holds the program's job guard for the whole undo (the Undo
// button does nothing while a job runs); here the undo only refuses to start while the state
// names another job.
UndoResult RunUndoJob(JobKind jobCode, const JournalPairs &pairs, const QString &undoFile,
                      const UndoSettings &settings, UndoListView &list, JobProgress &progress,
                      Prompter &boxes, EngineState &state);
// The same for the undo file's lines (two per pair).
UndoResult RunUndoJob(JobKind jobCode, const QStringList &lines, const QString &undoFile,
                      const UndoSettings &settings, UndoListView &list, JobProgress &progress,
                      Prompter &boxes, EngineState &state);
