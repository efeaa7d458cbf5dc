// Recording the view being left.
#include "back_history.h"

#include "file_list_model.h"
#include "main_state.h"

// In files mode with at least one row, the row captions are pushed in row order as a files entry;
// otherwise a non-empty shown folder is pushed; anything else records nothing and gives false.
bool RecordViewLeft(BackStack &history, const FileListModel &model)
{
    const MainState &s = mainState();
    if (s.FilesMode && model.count() > 0) {
        QStringList files;
        files.reserve(model.count());
        for (int i = 0; i < model.count(); ++i)
            files.append(model.row(i).caption);
        history.pushFiles(files);
        return true;
    }
    if (!s.FilesMode && !s.ShownFolder.isEmpty()) {
        history.pushFolder(s.ShownFolder);
        return true;
    }
    return false;
}
