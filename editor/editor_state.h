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
};

EditorState &editorState();
void resetEditorState();
