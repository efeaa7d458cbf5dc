// The move-to-folder option's handlers: the target folder chosen by its rules, the option's
// part of the settings snapshot, and the opening of the target after a run.
#include "editor_move_option.h"

#include "ui_editor_move_option.h"

#include "file_manager.h"
#include "file_system.h"
#include "file_texts.h"
#include "language_table.h"
#include "main_state.h"
#include "prompter.h"
#include "trash.h"

#include <QDesktopServices>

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

MoveOption::MoveOption(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::MoveOption>())
{
    ui->setupUi(this);
    connect(ui->CheckBox34, &QCheckBox::toggled, this, &MoveOption::CheckBox34Click);
    connect(ui->Button3, &QPushButton::clicked, this, &MoveOption::Button3Click);
}

MoveOption::~MoveOption() = default;

MoveSettings MoveOption::settings() const
{
    MoveSettings move;
    move.MoveToFolder = ui->CheckBox34->isChecked();
    move.TargetFolder = ui->Button3->toolTip();
    move.TargetMadeForRun = !m_createdMoveTarget.isEmpty() && m_createdMoveTarget == move.TargetFolder;
    return move;
}

void MoveOption::showCheckBox(bool shown)
{
    ui->CheckBox34->setVisible(shown);
}

bool MoveOption::moveChosen() const
{
    return ui->CheckBox34->isChecked();
}

void MoveOption::openTargetIfWanted() const
{
    // The target is stored with a trailing "/".
    QString folder = ui->Button3->toolTip();
    if (!ui->CheckBox35->isChecked() || folder.isEmpty())
        return;
    if (folder.size() > 1)
        folder.chop(1);
    QDesktopServices::openUrl(localFileUrl(folder));
}

void MoveOption::reset()
{
    ui->CheckBox34->setChecked(false);
    ui->CheckBox35->hide();
    ui->Button3->hide();
    ui->Button3->setToolTip(QString());
}

bool MoveOption::ChooseMoveTarget()
{
    const MainState &s = mainState();
    QString chosen = prompter().browseForFolder(QStringLiteral("Select a folder to move renamed files"),
                                                ShownFolderOrHome());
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
        name = ExtractFileName(name);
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

void MoveOption::CheckBox34Click()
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

void MoveOption::Button3Click()
{
    ChooseMoveTarget();
}
