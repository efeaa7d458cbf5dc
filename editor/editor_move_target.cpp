// The move-to-folder option: the check box, the Folder button and the target folder they
// choose (held in the Folder button's hint, ending in "/"). The run moves the renamed items
// there; the return to the list opens it.
#include "editor_window.h"

#include "ui_editor_window.h"

#include "file_system.h"
#include "language_table.h"
#include "main_state.h"
#include "prompter.h"
#include "trash.h"

namespace {

void inform(const QString &text)
{
    showMessage(text, GetLangText(295), BoxIcon::Information);
}

// The folder's path with links resolved, ending in "/"; the cleaned path when it does not
// exist.
QString resolvedFolder(const QString &folder)
{
    QString path = resolvedPath(folder);
    if (path.isEmpty())
        path = absolutePath(folder);
    return withTrailingSlash(path);
}

// The folder has no entry at all, hidden ones included.
bool holdsNothing(const QString &folder)
{
    FolderReader reader;
    return reader.open(folder) && reader.count() == 0;
}

} // namespace

bool TForm1::ChooseMoveTarget()
{
    const MainState &s = mainState();
    QString chosen = prompter().browseForFolder(QStringLiteral("Select a folder to move renamed files"));
    if (chosen.isEmpty())
        return false;
    chosen = withTrailingSlash(chosen);

    const QString previous = ui->Button3->toolTip();
    QString target = chosen;
    bool created = false;
    if (!s.EditFolder.isEmpty()) {
        // A folder of the edited folder's name inside the chosen one.
        QString name = s.EditFolder;
        name.chop(1);
        name = name.mid(name.lastIndexOf(u'/') + 1);
        target = chosen + name + u'/';
        // Items moved into the edited folder's own tree would be met again by the walk.
        if (resolvedFolder(chosen).append(name).append(u'/').startsWith(resolvedFolder(s.EditFolder))) {
            inform(QStringLiteral("The target folder can not be inside the folder being renamed."));
            return false;
        }
        if (!folderExists(target)) {
            if (!makeFolder(target)) {
                inform(QStringLiteral("Can not create new folder!"));
                return false;
            }
            created = true;
        }
        // A target this session made and left unused goes to the Trash.
        if (!previous.isEmpty() && previous != target && previous == m_createdMoveTarget &&
            holdsNothing(previous)) {
            moveToTrash(previous);
            m_createdMoveTarget.clear();
        }
    }
    if (!folderExists(target)) {
        inform(QStringLiteral("The target folder does not create!"));
        return false;
    }
    if (created)
        m_createdMoveTarget = target;
    ui->Button3->setToolTip(target);
    return true;
}

void TForm1::CheckBox34Click()
{
    if (ui->CheckBox34->isChecked()) {
        if (ChooseMoveTarget()) {
            ui->CheckBox35->show();
            ui->Button3->show();
        } else {
            // Unchecking runs this handler again for the unchecked box.
            ui->CheckBox34->setChecked(false);
        }
        return;
    }
    ui->CheckBox35->hide();
    ui->Button3->hide();
    ui->Button3->setToolTip(QString());
    m_createdMoveTarget.clear();
}

void TForm1::Button3Click()
{
    ChooseMoveTarget();
}
