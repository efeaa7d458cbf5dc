// A rename or preview pass over the editing scope: the main list's rows or a walk of the
// edited folder (with its subfolders, filters and per-folder batches), each item's new name,
// its clash suffix, and the rename with its journal lines or the preview row. Window-free:
// the items and the settings snapshot come in, results go out through the sink, the progress
// and the journal recorder.
#pragma once

#include "preview_listings.h"
#include "run_settings.h"

#include <QString>
#include <QStringList>

#include <vector>

struct EngineState;
class JobProgress;
class JournalRecorder;
class PassResultSink;
class Prompter;

// What whoever runs the passes hands each one beside the snapshot: the boxes its name checks
// show, and the folder listings kept from one preview pass to the next (a rename pass forgets
// them, its renames change the folders).
struct PassContext
{
    Prompter &Boxes;
    PreviewListings &Listings;
};

// One row of the main list.
struct PassRow
{
    QString Caption;      // the full path in files mode, the bare name in folder mode
    bool Checked = false; // the row's check mark (read only while the list shows check boxes)
};

// The items a pass may take, as the main window holds them when the pass starts.
struct PassItems
{
    std::vector<PassRow> Rows; // the main list's rows; a row's index is its list index
    bool CheckBoxes = false;   // the list shows check boxes
    QStringList EditItemList;  // the chosen files' full paths (an editor-only session walks them)
};

// Whether a pass goes over the main list's rows: files mode, or the checked-files and
// folder-name scopes while the list shows check boxes (outside an editor-only session). The
// other passes walk the edited folder and need no rows.
bool PassTakesListRows(const RunSettings &settings, bool checkBoxes);

// Whether a rename pass runs under the Progress window: more than five chosen items, more
// than five files in the last probed folder, or subfolders included.
bool IsLargeRun(const RunSettings &settings, qsizetype editItemCount);

// A rename pass: the counters start again (ResetSequenceCounters), then an editor-only session
// walks the edited folder (or its chosen files) and any other session goes over the main
// list's rows, whose count becomes the bar's maximum. Each item in scope gets its new name and
// is renamed with renameNoReplace: never over another item; a clash gets "(1)", "(2)", ...
// Counts start at 0 in state.RenamedCount and FailedCount, journal lines to journal, list changes and
// failures to results. Events are pumped through progress after every item and the pass ends
// at the next item once state.CancelRequested is set; the flag is clear when it returns.
// The caller tells "nothing renamed" by state.RenamedCount.
void RunRenamePass(const RunSettings &settings, const PassItems &items, EngineState &state,
                   const PassContext &context, JobProgress &progress, JournalRecorder &journal,
                   PassResultSink &results);

// A preview pass over the same scope: nothing on disk changes; each item gives one preview
// row (state.PreviewRowCount counts them) up to settings.Options.PreviewLimit, after which the
// pass stops and ends with the limit's note; a pass without any row ends with the note "No
// filename will be edited". Clashes are resolved as the rename pass would, against the disk
// and the pass's own new names.
void RunPreviewPass(const RunSettings &settings, const PassItems &items, EngineState &state,
                    const PassContext &context, JobProgress &progress, PassResultSink &results);

// The More options filter for one path of the main list: the type list (files only, not for
// the Extension operation) and, once any of the three boxes is on, the hidden and system
// tests. A path that cannot be read passes.
bool PassesItemFilter(const QString &path, const RunSettings &settings);
// The type list's test of a file name: its extension (after the last dot) equals one of the
// list's comma-separated entries, letter case (A-Z) ignored; a name without extension never
// passes.
bool TypeListAccepts(const QString &typeList, const QString &fileName);
// The new base name with leading blanks, then leading dots removed; "(none)" when nothing is
// left of it.
QString CleanNewBaseName(const QString &newBase);
// An item the pass refuses to rename (a failure when the rule would rename it): its path holds
// a line break or a character the system could not decode from the disk, or its name holds
// one of the engine's mark characters.
bool IsRefusedItemPath(const QString &path);
