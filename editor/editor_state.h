// The editor module's state shared with the Options window.
#pragma once

struct EditorState
{
    // The editor and the Preview window are placed anew the next time the editor opens.
    bool CenterEditorWindows = false;
    // The editor's / Preview window's texts and icon glyphs match the current language and
    // icon set.
    bool EditorLanguageApplied = false;
    bool EditorIconsApplied = false;
    bool PreviewLanguageApplied = false;
    bool PreviewIconsApplied = false;

    // A preview pass started by a preview trigger is running; the realtime refresh does
    // nothing meanwhile.
    bool PreviewRunning = false;
    // True from the program's start until the first preview: the scope and filter boxes
    // refresh the preview only after it.
    bool PreviewSuppressed = true;
};

EditorState &editorState();
void resetEditorState();

// The editor is open on an operation: from the launcher until it returns to the list. The
// main window's housekeeping timer stays stopped meanwhile, also when a window opened from
// the editor's family (the Options window from the Preview window) closes.
bool EditorOpen();
