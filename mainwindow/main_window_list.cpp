// The main window's list: its rows as the other windows reach them, the commands on the rows
// and their check marks, the sort, and the navigation between folders.
#include "main_window.h"

#include "file_list_model.h"

// Lists the folder through the navigator right away; RequestEnumeration below instead passes the
// navigator a folder along with the setByProgram flag.
void TForm4::EnumerateFolder()
{
    m_navigator->listFolder();
}

void TForm4::RequestEnumeration(const QString &folder, bool setByProgram)
{
    m_navigator->requestListing(folder, setByProgram);
}

// Date, size and type go on to the list as given; showHandedOverItems passes an empty string for
// all three.
void TForm4::AddListItem(const QString &path, const QString &date, const QString &size, const QString &type)
{
    m_list->addPath(path, date, size, type);
}

void TForm4::ClearList()
{
    m_list->clear();
}

void TForm4::UpdateListCounts(int n)
{
    m_list->updateCounts(n);
}

int TForm4::RowCount() const
{
    return m_list->count();
}

RowItem TForm4::RowItemAt(int row) const
{
    return m_list->rowItem(row);
}

void TForm4::ListView1ColumnClick(int column)
{
    // When WaitForListing returns true, the click is not handled now. WaitForListing was given a
    // lambda that repeats this same click with the same column, so the sort state only changes
    // when a click actually goes through.
    if (WaitForListing([this, column] { ListView1ColumnClick(column); }))
        return;
    listingState().Sort.ColumnClicked(column);
    m_navigator->sortRows();
}

void TForm4::Sortbyname1Click()
{
    if (WaitForListing([this] { Sortbyname1Click(); }))
        return;
    listingState().Sort.ByName();
    m_navigator->sortRows();
}

void TForm4::ListView1Click()
{
    m_list->rowClicked(listingState().EnumerationRunning);
}

void TForm4::ListView1SelectItem()
{
    m_list->selectionChanged();
}

// handler is the click method itself, so if the command WaitForListing takes ever runs, the whole
// click runs again and checks for a listing once more. work runs now only when WaitForListing
// returns false.
void TForm4::rowCommand(void (TForm4::*handler)(), const std::function<void()> &work)
{
    if (!WaitForListing([this, handler] { (this->*handler)(); }))
        work();
}

void TForm4::SpeedButton14Click()
{
    rowCommand(&TForm4::SpeedButton14Click, [this] { m_list->removeSelectedRows(); });
}

// The selection commands go straight to the list without rowCommand, so they act even while a
// listing runs. The check commands below go through rowCommand.
void TForm4::SelectAll1Click()
{
    m_list->selectAll();
}

void TForm4::Inverseselect1Click()
{
    m_list->invertSelection();
}

void TForm4::CheckAll1Click()
{
    rowCommand(&TForm4::CheckAll1Click, [this] { m_list->checkAll(); });
}

void TForm4::UncheckAll1Click()
{
    rowCommand(&TForm4::UncheckAll1Click, [this] { m_list->uncheckAll(); });
}

void TForm4::Inversecheck1Click()
{
    rowCommand(&TForm4::Inversecheck1Click, [this] { m_list->invertChecks(); });
}

void TForm4::CheckThese1Click()
{
    rowCommand(&TForm4::CheckThese1Click, [this] { m_list->checkSelected(true); });
}

void TForm4::UncheckThese1Click()
{
    rowCommand(&TForm4::UncheckThese1Click, [this] { m_list->checkSelected(false); });
}

void TForm4::OnlyCheckthese1Click()
{
    rowCommand(&TForm4::OnlyCheckthese1Click, [this] { m_list->checkOnlySelected(true); });
}

void TForm4::OnlyUncheckthese1Click()
{
    rowCommand(&TForm4::OnlyUncheckthese1Click, [this] { m_list->checkOnlySelected(false); });
}

void TForm4::Clear1Click()
{
    rowCommand(&TForm4::Clear1Click, [this] { m_list->clearAfterQuestion(); });
}

// True means the command was handed to the navigator instead of being run by the caller;
// rowCommand and the sort handlers rely on this.
bool TForm4::WaitForListing(std::function<void()> command)
{
    return m_navigator->waitForListing(std::move(command));
}

void TForm4::RunPendingCommand()
{
    m_navigator->runPendingCommand();
}

void TForm4::SpeedButton3Click()
{
    m_navigator->folderButton();
}

void TForm4::SpeedButton4Click()
{
    m_navigator->filesButton(m_openDialog);
}

// The menu's Add does the same as the files button, with the same open dialog.
void TForm4::Add1Click()
{
    SpeedButton4Click();
}

void TForm4::ComboBox1Select()
{
    m_navigator->folderBoxPicked();
}

void TForm4::ComboBox1KeyDown(QKeyEvent *event)
{
    m_navigator->folderBoxKey(event);
}

void TForm4::ComboBox1DropDown()
{
    m_folderBox->droppedDown();
}

void TForm4::ComboBox1CloseUp()
{
    m_folderBox->closedUp();
}

void TForm4::SpeedButton16Click()
{
    m_navigator->back();
}

void TForm4::SpeedButton15Click()
{
    m_navigator->upper();
}

void TForm4::Refresh1Click()
{
    // The Undo button also calls this after an undo, so the list is read again through the
    // navigator.
    m_navigator->refresh();
}
