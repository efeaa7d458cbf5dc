// The editor module's state: flags shared with the Options window, the Preview window and
// the run, and the editor's own working values.
#pragma once

#include <QString>

struct EditorState
{
    // The editor and the Preview window are placed anew the next time the editor opens.
    bool CenterEditorWindows = true;
    // The editor's / Preview window's texts and icon glyphs match the current language and
    // icon set.
    bool EditorLanguageApplied = false;
    bool EditorIconsApplied = false;
    bool PreviewLanguageApplied = false;
    bool PreviewIconsApplied = false;

    // The Preview window was last placed beside the editor.
    bool PreviewBesideEditor = false;
    // Enter was released in an extension box: the next change of either box only clears it.
    bool SkipExtensionChange = false;
    // A mouse selection in the current-name display is in progress; the input boxes' change
    // handlers leave the refresh to its end.
    bool SelectingCurrentName = false;
    // The input box that receives the automatic copy of a selection (1 = Remove String 1).
    int AutoCopyTarget = 1;

    // A preview pass started by a preview trigger is running.
    bool PreviewRunning = false;
    // Until the first preview the scope and filter boxes do not refresh the preview.
    bool PreviewSuppressed = true;
    // The 1-based insert position clicked in the current-name display (0 = none).
    int InsertCursorPos = 0;
    // The indent of the next line of a names listing.
    QString SaveNamesIndent = QStringLiteral("  ");
    // The save dialog's close check allowed replacing an existing file.
    bool OverwriteConfirmed = false;
};

EditorState &editorState();
void resetEditorState();

// The editor is open on an operation: from the launcher until it returns to the list. The
// main window's housekeeping timer stays stopped meanwhile, also when a window opened from
// the editor's family (the Options window from the Preview window) closes.
bool EditorOpen();
