// The editor's entries into the input history. The history is not built yet: these keep
// their guards and do nothing more.
#include "editor_window.h"

#include "job_guard.h"

#include <QComboBox>
#include <QTimer>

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
