// The rename engine module's state: the counters that special strings advance.
#pragma once

struct SpecialStringSettings;

struct EngineState
{
    // The ordered number of the current item; set to the start number at a run's start and
    // at every batch, raised once per expanded text that holds a "$".
    int SequenceNumber = 1;
    // The width to which ZeroPadNumber pads; set by each run of "$" and by a file date.
    int NumberPadWidth = 0;
    // The current ordered letter, a character code 'A'..'Z' or 'a'..'z'.
    int SequenceLetter = 'a';
};

// The one instance.
EngineState &engineState();
// A fresh state (the program's start values), for tests.
void resetEngineState();

// The counters at a run's start and at the start of every batch: the number goes back to
// the start number, the letter to 'A' or 'a' by the letter case chosen.
void ResetSequenceCounters(EngineState &state, const SpecialStringSettings &settings);
