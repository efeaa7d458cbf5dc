// The two ways a preview starts: the refresh that the editor's input and option handlers
// ask for after nearly every change, and the Preview button.
#pragma once

class TForm6;

// The guarded refresh. Does nothing while a preview started here runs (an input handler
// entered again while the pass lets events run), without the option "Realtime preview",
// while a job runs, or while the editor is hidden or returning to the list. Otherwise:
// marks a preview pass (PreviewRunning, PreviewOnly), ends the suppression of the scope and
// filter refreshes for good (PreviewSuppressed), empties the list and runs the preview pass
// through the run driver, which may refuse the inputs and leave the list empty.
void RealtimePreview(TForm6 &preview);

// The Preview button (Ctrl+P): the same pass whatever the realtime option says and whether
// or not a realtime preview runs; only a running job stops it.
void PreviewButtonClick(TForm6 &preview);
