// The preview triggers.
#include "preview_triggers.h"

#include "editor_state.h"
#include "engine_state.h"
#include "preview_window.h"

namespace {

void runPreview(TForm6 &preview)
{
    EditorState &e = editorState();
    // A pass started inside another one (only the Preview button may) leaves the outer
    // one's mark in place when it ends.
    const bool outerRunning = e.PreviewRunning;
    e.PreviewRunning = true;
    engineState().PreviewOnly = true;
    e.PreviewSuppressed = false;
    preview.ClearRows();
    const PreviewLinks &links = preview.Links();
    if (links.RunPreviewPass)
        links.RunPreviewPass();
    e.PreviewRunning = outerRunning;
}

} // namespace

void RealtimePreview(TForm6 &preview)
{
    const PreviewLinks &links = preview.Links();
    if (editorState().PreviewRunning || !links.realtimePreviewOption())
        return;
    if (links.jobRunning() || !links.editorAvailable())
        return;
    runPreview(preview);
}

void PreviewButtonClick(TForm6 &preview)
{
    if (preview.Links().jobRunning())
        return;
    runPreview(preview);
}
