// The list's commands on the items of its rows: Rename through the "Rename file" window,
// Copy filename, Open, Open path, Show file property, Create new folder and Delete files to
// Recyclebin. Each reaches a row's item only through the row's own path.
#include "main_window.h"

#include "ui_main_window.h"

#include "file_list_model.h"
#include "file_manager.h"
#include "file_system.h"
#include "file_texts.h"
#include "language_table.h"
#include "main_state.h"
#include "new_folder_name.h"
#include "program_windows.h"
#include "prompter.h"
#include "recycle_bin.h"
#include "rename_file_window.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

void inform(const QString &text)
{
    showMessage(text, GetLangText(295), BoxIcon::Information);
}

} // namespace

bool TForm4::selectedRowPath(QString &path) const
{
    const int row = ui->ListView1->firstSelectedRow();
    if (row < 0)
        return false;
    path = m_list->rowPath(row);
    return true;
}

void TForm4::Edit17Click()
{
    rowCommand(&TForm4::Edit17Click, [this] { renameSelectedRow(); });
}

void TForm4::renameSelectedRow()
{
    TForm2 *dialog = forms().Form2;
    const int row = ui->ListView1->firstSelectedRow();
    if (!dialog || row < 0)
        return;
    dialog->PrepareRename(m_list->rowPath(row), mainState().FilesMode);
    // The row follows the rename while the window reports it.
    const QMetaObject::Connection follow =
        connect(dialog, &TForm2::renamed, this, [this, row](const QString &oldPath, const QString &caption) {
            renamedRow(row, oldPath, caption);
        });
    dialog->exec();
    disconnect(follow);
    ui->ListView1->setFocus();
}

void TForm4::renamedRow(int row, const QString &oldPath, const QString &caption)
{
    // The row keeps its place, mark, date and size; its caption, type and icon follow the new
    // name. Should the rows have changed meanwhile, the row of the old path is looked up.
    FileListModel &model = m_list->model();
    int target = row < model.count() && m_list->rowPath(row) == oldPath ? row : -1;
    for (int i = 0; target < 0 && i < model.count(); ++i) {
        if (m_list->rowPath(i) == oldPath)
            target = i;
    }
    if (target < 0)
        return;
    model.setCaption(target, caption);
    // A folder's row keeps its type text.
    if (model.row(target).hasSubItems && !model.row(target).isFolder)
        model.setType(target, FileTypeText(caption));
    model.setImageIndex(target, 0);
}

void TForm4::Copy1Click()
{
    if (ui->ListView1->selectedCount() != 1)
        return;
    QString path;
    if (!selectedRowPath(path))
        return;
    QGuiApplication::clipboard()->setText(NameWithoutExtension(path));
}

void TForm4::Open1Click()
{
    QString path;
    if (selectedRowPath(path))
        OpenWithDefaultProgram(path);
}

void TForm4::Openfolder1Click()
{
    QString path;
    if (selectedRowPath(path))
        ShowItemInFolder(path);
}

void TForm4::Property1Click()
{
    QString path;
    if (selectedRowPath(path))
        ShowItemProperties(path);
}

void TForm4::Createnewfolder1Click()
{
    rowCommand(&TForm4::Createnewfolder1Click, [this] { createNewFolder(); });
}

void TForm4::createNewFolder()
{
    const MainState &s = mainState();
    if (s.FilesMode)
        return;
    const QString shown = s.ShownFolder;
    if (!folderExists(shown)) {
        inform(GetLangText(375));
        return;
    }
    // Only folders are passed over: an item of another kind with the name makes the
    // creation fail.
    const QString name = NewFolderName([&shown](const QString &n) { return folderExists(shown + n); });
    if (!makeFolder(shown + name)) {
        inform(GetLangText(374));
        return;
    }
    FileListView *list = ui->ListView1;
    list->clearSelection();
    const int row = m_list->addNewFolderRow(name);
    list->scrollTo(list->model()->index(row, 0));
    list->setRowSelected(row, true);
    renameSelectedRow();
}

void TForm4::DeleteFile1Click()
{
    rowCommand(&TForm4::DeleteFile1Click, [this] { deleteSelectedToTrash(); });
}

void TForm4::deleteSelectedToTrash()
{
    const std::vector<int> rows = ui->ListView1->selectedRowNumbers();
    if (rows.empty())
        return;
    if (showMessage(GetLangText(376), GetLangText(299), BoxIcon::Question, BoxButtons::YesNo,
                    BoxAnswer::No) != BoxAnswer::Yes)
        return;
    std::vector<std::pair<int, QString>> items;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        items.emplace_back(*it, m_list->rowPath(*it));
    // From the last row to the first, so the rows still to come keep their numbers. A row
    // leaves the list only when its item went to the Trash.
    m_navigator->runRowJob([&](const std::function<bool()> &keepGoing) {
        for (const auto &[row, path] : items) {
            if (DeleteToRecycleBin(path))
                m_list->model().removeRowAt(row);
            if (!keepGoing())
                break;
        }
    });
    UpdateListCounts(-1);
}
