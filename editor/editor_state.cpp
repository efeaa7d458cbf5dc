// The editor module's state instance.
#include "editor_state.h"

#include "main_state.h"

static EditorState g_state;

EditorState &editorState()
{
    return g_state;
}

void resetEditorState()
{
    // Assigning a fresh instance restores each field to its initializer.
    g_state = EditorState();
}

bool EditorOpen()
{
    return mainState().CurrentOperation != Operation::Browse;
}
