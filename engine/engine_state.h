// The rename engine module's state: the counters that special strings advance and the flags
// of the pass or job that runs.
#pragma once

struct SpecialStringSettings;

// The job the Progress window runs (or that runs directly), by its code.
enum class JobKind {
    None = 0,              // no job runs
    UndoDirect = 1,        // an undo of a few lines, without the Progress window
    UndoUnderProgress = 2, // an undo under the Progress window
    RenamePass = 4,        // a rename pass under the Progress window
    NamesWalk = 5,         // the walk of the names listing under the Progress window
};

struct EngineState
{
    // The ordered number of the current item; set to the start number at a run's start and
    // at every batch, raised once per expanded text that holds a "$".
    int SequenceNumber = 1;
    // The width to which ZeroPadNumber pads; set by each run of "$" and by a file date.
    int NumberPadWidth = 0;
    // The current ordered letter, a character code 'A'..'Z' or 'a'..'z'.
    int SequenceLetter = 'a';
    // The seed of the random strings; from the clock at the program's start, raised by each
    // random string.
    int RandomSeed = 0;

    // The job that runs.
    JobKind JobCode = JobKind::None;
    // Set by the Progress window's Cancel (after its question) or by the preview limit; the
    // loops test it after every item and the job clears it at its end.
    bool CancelRequested = false;
    // The current pass fills the Preview window instead of renaming.
    bool PreviewOnly = false;
    // Rows written to the Preview window in this pass.
    int PreviewRowCount = 0;
    // Items renamed and not renamed in this pass; reset by every pass of the run driver.
    int RenamedCount = 0;
    int FailedCount = 0;
};

// The one instance.
EngineState &engineState();
// A fresh state (the program's start values, the random seed from the clock), for tests.
void resetEngineState();

// The counters at a run's start: the number goes back to the start number (kept within its
// range), the letter to 'A' or 'a' by the letter case chosen. A walk sets the number back after
// every search of a folder, the letter only when a batch that holds items begins.
void ResetSequenceCounters(EngineState &state, const SpecialStringSettings &settings);
void ResetSequenceNumber(EngineState &state, const SpecialStringSettings &settings);
void ResetSequenceLetter(EngineState &state, const SpecialStringSettings &settings);
