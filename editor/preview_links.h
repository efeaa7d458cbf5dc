// What the Preview window and the preview triggers need from the windows around them: two
// options, the job guard, the pictures they borrow and the preview pass. Where the windows
// are created these are pointed at the Options window, the main window and the editor; a
// link left empty reads as off, no job, no picture, and no pass.
#pragma once

#include <QIcon>

#include <functional>

struct PreviewLinks
{
    // The Options window's "Realtime preview" and "Maximize the preview window when it shows".
    std::function<bool()> RealtimePreviewOption;
    std::function<bool()> MaximizeOption;
    // A rename or preview pass, an undo or a save is running.
    std::function<bool()> JobRunning;
    // The editor is on screen and not on its way back to the list.
    std::function<bool()> EditorAvailable;
    // The run driver in preview mode: checks the current page's inputs and, when they pass,
    // runs the preview pass that fills the Preview window.
    std::function<void()> RunPreviewPass;
    // The pictures the Preview window's buttons take while an icon set is active: those of
    // the editor's Rename button and of the main window's Exit and Options buttons.
    std::function<QIcon()> RenameGlyph;
    std::function<QIcon()> ExitGlyph;
    std::function<QIcon()> OptionsGlyph;

    bool realtimePreviewOption() const { return RealtimePreviewOption && RealtimePreviewOption(); }
    bool maximizeOption() const { return MaximizeOption && MaximizeOption(); }
    bool jobRunning() const { return JobRunning && JobRunning(); }
    bool editorAvailable() const { return EditorAvailable && EditorAvailable(); }
};
