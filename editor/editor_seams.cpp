// The editor's entries into the run, the Preview window and the input history. The run,
// the preview pass and the history are not built yet: these keep their guards and do
// nothing more.
#include "editor_window.h"

#include "editor_host.h"
#include "editor_state.h"
#include "engine_state.h"
#include "job_guard.h"

#include <QComboBox>
#include <QTimer>

void TForm1::SpeedButton15Click()
{
    if (JobRunning())
        return;
    // A run starts: nothing deferred of the editor may act inside it.
    Timer3->stop();
    Timer4->stop();
    engineState().PreviewOnly = false;
    RunCurrentOperation();
}

void TForm1::SpeedButton21Click()
{
    if (JobRunning())
        return;
}

void TForm1::RunCurrentOperation() {}

void TForm1::SaveNamesToTextFile() {}

void TForm1::RunUndo(const QStringList &lines)
{
    Q_UNUSED(lines);
}

void TForm1::RealtimePreview()
{
    // No refresh inside a job, while the editor is hidden or returning, inside another
    // preview, or without the realtime option.
    if (JobRunning() || isHidden() || m_returning)
        return;
    if (editorState().PreviewRunning || !realtimeOn())
        return;
    emit realtimePreviewRequested();
}

void TForm1::ClearPreviewList() {}

void TForm1::LoadHistoryLists() {}

void TForm1::AddUsedStringsToHistory() {}

void TForm1::InsertSpecialString(QComboBox *combo)
{
    Q_UNUSED(combo);
}

void TForm1::Button8Click() {}

void TForm1::Timer4Timer()
{
    Timer4->stop();
    if (JobRunning())
        return;
    RefreshAfterComboEdit();
}

void TForm1::RefreshAfterComboEdit() {}
