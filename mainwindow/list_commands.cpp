// Commands on the list's rows that do not touch the disk: removing rows, clearing the list,
// selection and check marks.
#include "main_window.h"

#include "ui_main_window.h"

#include "file_list_model.h"
#include "language_table.h"
#include "main_state.h"

void TForm4::CheckBox2Click()
{
    // The flag is set by uncheckHeaderWhenNeeded just before it unticks the box from code; the
    // toggle that follows lands here and is swallowed once, so the rows a command left checked are
    // not all cleared.
    MainState &s = mainState();
    if (s.SuppressCheckAll) {
        s.SuppressCheckAll = false;
        return;
    }
    if (ui->CheckBox2->isChecked()) {
        ListModel->setAllChecked(true);
        UpdateListCounts(ListModel->count());
    } else {
        ListModel->setAllChecked(false);
        UpdateListCounts(0);
    }
}

// After a command that may leave rows unchecked, the header box no longer claims "all".
static void uncheckHeaderWhenNeeded(TForm4 *form)
{
    // Acts only when some row is unchecked while the box still shows ticked: with 10 rows and 9
    // checked it unticks the box; with 10 of 10 checked it leaves the box alone.
    if (form->ListModel->checkedCount() < form->ListModel->count() && form->ui->CheckBox2->isChecked()) {
        mainState().SuppressCheckAll = true;
        form->ui->CheckBox2->setChecked(false);
    }
}

void TForm4::SpeedButton14Click()
{
    ListModel->removeRowsAt(ui->ListView1->selectedRowNumbers());
    // Nothing is selected once the rows are gone, so the remove button is turned off.
    // UpdateListCounts gets -1 here rather than a count.
    ui->SpeedButton14->setEnabled(false);
    UpdateListCounts(-1);
}

void TForm4::Clear1Click()
{
    // An empty list asks nothing. Otherwise the user must answer OK, and Cancel keeps every row.
    if (ListModel->count() == 0)
        return;
    if (showMessage(GetLangText(231), GetLangText(299), BoxIcon::Question, BoxButtons::OkCancel) != BoxAnswer::Ok)
        return;
    ClearList();
    ui->SpeedButton14->setEnabled(false);
    UpdateListCounts(0);
}

void TForm4::SelectAll1Click()
{
    ui->ListView1->selectAllRows();
    UpdateListCounts(ListModel->count());
}

void TForm4::Inverseselect1Click()
{
    ui->ListView1->invertSelection();
    UpdateListCounts(ui->ListView1->selectedCount());
}

void TForm4::CheckAll1Click()
{
    ListModel->setAllChecked(true);
    ui->CheckBox2->setChecked(true);
    UpdateListCounts(ListModel->count());
}

void TForm4::UncheckAll1Click()
{
    // Unticking a ticked header box fires CheckBox2Click, which clears the rows itself.
    // setAllChecked is called here only when the box is already unticked, so the rows are not
    // cleared twice.
    if (ui->CheckBox2->isChecked())
        ui->CheckBox2->setChecked(false);
    else
        ListModel->setAllChecked(false);
    UpdateListCounts(0);
}

void TForm4::Inversecheck1Click()
{
    // Each mark flips and the count is taken from the model afterwards: 3 of 5 checked become 2 of
    // 5.
    for (int i = 0; i < ListModel->count(); ++i)
        ListModel->setChecked(i, !ListModel->row(i).checked);
    UpdateListCounts(ListModel->checkedCount());
}

void TForm4::CheckThese1Click()
{
    for (int row : ui->ListView1->selectedRowNumbers())
        ListModel->setChecked(row, true);
    // Checking the selected rows can still leave other rows unchecked under a ticked header box,
    // so the box is brought in line before the count.
    uncheckHeaderWhenNeeded(this);
    UpdateListCounts(ListModel->checkedCount());
}

void TForm4::UncheckThese1Click()
{
    for (int row : ui->ListView1->selectedRowNumbers())
        ListModel->setChecked(row, false);
    uncheckHeaderWhenNeeded(this);
    UpdateListCounts(ListModel->checkedCount());
}

void TForm4::OnlyCheckthese1Click()
{
    // Marks follow the selection exactly: selected rows become checked and every other row
    // unchecked.
    for (int i = 0; i < ListModel->count(); ++i)
        ListModel->setChecked(i, ui->ListView1->isRowSelected(i));
    uncheckHeaderWhenNeeded(this);
    UpdateListCounts(ListModel->checkedCount());
}

void TForm4::OnlyUncheckthese1Click()
{
    // The reverse of OnlyCheckthese1Click: selected rows become unchecked and every other row
    // checked.
    for (int i = 0; i < ListModel->count(); ++i)
        ListModel->setChecked(i, !ui->ListView1->isRowSelected(i));
    uncheckHeaderWhenNeeded(this);
    UpdateListCounts(ListModel->checkedCount());
}
