// The run driver: the checks of the current operation's inputs before a rename, preview or
// save pass, the confirmation question, and the decision whether the pass runs. It works on
// the settings snapshot only; the editor writes back the control changes it reports and gives
// the focus to the input it names.
#pragma once

#include "run_settings.h"

#include <QString>

#include <functional>
#include <optional>

struct EngineState;
class Prompter;

// The editor inputs a failed check gives the keyboard focus to, by their names in the editor.
enum class DriverInput {
    None,
    Edit1,
    Edit3,
    Edit4,
    Edit11,
    Edit12,
    Edit13,
    Edit14,
    Edit15,
    Edit17,
    Edit19,
    Edit20,
    ComboBox7,
    ComboBox8,
    ComboBox9,
    ComboBox10,
    ComboBox11,
    ComboBox12,
};

// The control texts and boxes the checks change. The editor writes each value that is set
// into its control (without starting a preview for the change), whether or not the pass runs.
struct DriverControlWrites
{
    std::optional<QString> Edit3;     // the Save page's own types, trimmed
    std::optional<QString> ComboBox3; // the type filter's list, trimmed
    bool UncheckCheckBox31 = false;   // "File Type Filter" goes off: its list is empty
    std::optional<QString> Edit18;    // Extension page: the old extension, with its dot when the pass runs
    std::optional<QString> Edit19;    // Extension page: the new extension, normalised (with its dot when
                                      // the pass runs)
};

enum class DriverAction {
    None,      // a check failed, the user cancelled, or the operation word has no page
    StartRun,  // start the rename or preview pass with the outcome's settings
    SaveNames, // write the names listing with the outcome's settings (never a preview)
};

struct DriverOutcome
{
    DriverAction Action = DriverAction::None;
    // The editor input that gets the keyboard focus (None leaves it).
    DriverInput Focus = DriverInput::None;
    // The snapshot as the pass must see it: texts trimmed, the type filter off when its list is
    // empty, the extensions with their dots.
    RunSettings Settings;
    DriverControlWrites Writes;
};

// The checks of the page named by controls.CurrentOperation, on a snapshot taken from the
// controls as they stand. Information boxes and OK/Cancel warnings go through boxes; the
// confirmation is asked only when controls.Options.ConfirmRename is set and the pass is not
// a preview (state.PreviewOnly). Resets state.SequenceNumber, RenamedCount and FailedCount,
// and clears state.PreviewOnly on the Save page. In folder mode with ProbeCount 0,
// findSampleItem runs for its messages (the scope holds no item) before the page is checked,
// and the files it counted become the snapshot's ProbeCount; the run goes on whatever it
// found.
DriverOutcome CheckCurrentOperation(const RunSettings &controls, EngineState &state, Prompter &boxes,
                                    const std::function<int()> &findSampleItem = {});

// The confirmation tail that most sentences end with, for the snapshot and the pass kind:
// "and changes will affect: <scope>(Include subfolder), continue?" in folder mode,
// "continue?" or "continue Preview?" in files mode.
QString ConfirmationTail(const RunSettings &settings, bool preview);
