// The main window: toolbar, folder box, file list, status bar; the program's start and stop.
// Its handlers keep their designed names; the work is done by the file list panel, the
// navigation, the folder box and the units they use.
#pragma once

#include "editor_host.h"
#include "file_list_panel.h"
#include "folder_box.h"
#include "icon_sets.h"
#include "listing_state.h"
#include "main_window_design.h"
#include "navigation.h"

#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <memory>

namespace Ui {
class TForm4;
}

class TForm4 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    // Window, timers, toolbar.
    void Timer1Timer()
    {
        Timer1->stop();
        close();
    }
    void Timer2Timer();
    void Timer4Timer() { m_navigator->listTimerTick(); }
    void Timer5Timer();
    void FormShow();
    void FormResize() { PlaceListOverlays(*ui); }
    // The toolbar button whose texts and pictures the editor shows for the operation.
    const QToolButton *ToolbarButton(Operation operation) const;
    const QToolButton *ToolbarButton(EditorHost::Button which) const;
    void FormClose();
    void CheckBox1Click();
    void SpeedButton11Click() { close(); }
    void SpeedButton13Click();
    void SpeedButton30Click();
    // About: the editor window shows its About face, modally.
    void SpeedButton5Click();
    // Opens a page of the product's web site in the browser.
    void OpenWebPage(const QString &page);

    // Operations: each button sets its operation and opens the editor on what the list
    // holds (OpenEditor refuses, with a box, when there is nothing to edit).
    void SpeedButton1Click() { launch(Operation::Remove); }
    void SpeedButton2Click() { launch(Operation::Replace); }
    void SpeedButton6Click() { launch(Operation::Insert); }
    void SpeedButton7Click() { launch(Operation::Change); }
    void SpeedButton8Click() { launch(Operation::Extension); }
    void SpeedButton9Click();
    void OpenEditor();
    // "Rename in another session": the selected rows go to a second program and leave this
    // list; Save saves one folder's names or the chosen items'.
    void RenameInAnotherSession(Operation operation);
    void Remove2Click() { RenameInAnotherSession(Operation::Remove); }
    void Replace1Click() { RenameInAnotherSession(Operation::Replace); }
    void Insert1Click() { RenameInAnotherSession(Operation::Insert); }
    void Change1Click() { RenameInAnotherSession(Operation::Change); }
    void Extension1Click() { RenameInAnotherSession(Operation::Extension); }
    void Save1Click() { RenameInAnotherSession(Operation::SaveFolder); }
    // The deferred step of a second program's start: the editor alone, or the names saved.
    void Timer3Timer();
    // Undo of the last rename run.
    void SpeedButton10Click();

    // Language, icon set and options.
    void LoadLanguage();
    void LoadIconSet();
    void LoadOptions();
    void ApplyCheckBoxOption(bool atOk);
    // The guide option at OK: the guide shows over an empty list, or hides.
    void ApplyGuideOption();

    // The file list.
    void EnumerateFolder() { m_navigator->listFolder(); }
    void AddListItem(const QString &path, const QString &date, const QString &size, const QString &type)
    {
        m_list->addPath(path, date, size, type);
    }
    void UpdateListCounts(int n) { m_list->updateCounts(n); }
    void ClearList() { m_list->clear(); }
    // A row's path as text (see FileListPanel::rowPath), and with its bytes (see
    // FileListPanel::rowItem).
    QString RowPath(int row) const { return m_list->rowPath(row); }
    RowItem RowItemAt(int row) const { return m_list->rowItem(row); }
    // Commands that change the rows wait for a running listing (see WaitForListing).
    void ListView1ColumnClick(int column)
    {
        if (WaitForListing([this, column] { ListView1ColumnClick(column); }))
            return;
        listingState().Sort.ColumnClicked(column);
        m_navigator->sortRows();
    }
    void Sortbyname1Click()
    {
        if (WaitForListing([this] { Sortbyname1Click(); }))
            return;
        listingState().Sort.ByName();
        m_navigator->sortRows();
    }
    void ListView1KeyDown(QKeyEvent *event);
    void ListView1Click() { m_list->rowClicked(listingState().EnumerationRunning); }
    void ListView1SelectItem() { m_list->selectionChanged(); }
    void ListView1DblClick();
    void PopupMenu2Popup();

    // Commands on rows and check marks. Those that change the rows or their marks wait for a
    // running listing and then run (the newest waiting command wins).
    void CheckBox2Click();
    void SpeedButton14Click()
    {
        rowCommand(&TForm4::SpeedButton14Click, [this] { m_list->removeSelectedRows(); });
    }
    void SelectAll1Click() { m_list->selectAll(); }
    void Inverseselect1Click() { m_list->invertSelection(); }
    void CheckAll1Click()
    {
        rowCommand(&TForm4::CheckAll1Click, [this] { m_list->checkAll(); });
    }
    void UncheckAll1Click()
    {
        rowCommand(&TForm4::UncheckAll1Click, [this] { m_list->uncheckAll(); });
    }
    void Inversecheck1Click()
    {
        rowCommand(&TForm4::Inversecheck1Click, [this] { m_list->invertChecks(); });
    }
    void CheckThese1Click()
    {
        rowCommand(&TForm4::CheckThese1Click, [this] { m_list->checkSelected(true); });
    }
    void UncheckThese1Click()
    {
        rowCommand(&TForm4::UncheckThese1Click, [this] { m_list->checkSelected(false); });
    }
    void OnlyCheckthese1Click()
    {
        rowCommand(&TForm4::OnlyCheckthese1Click, [this] { m_list->checkOnlySelected(true); });
    }
    void OnlyUncheckthese1Click()
    {
        rowCommand(&TForm4::OnlyUncheckthese1Click, [this] { m_list->checkOnlySelected(false); });
    }
    void Clear1Click()
    {
        rowCommand(&TForm4::Clear1Click, [this] { m_list->clearAfterQuestion(); });
    }

    // Commands on the items of the rows (main_window_file_commands.cpp). Rename, the new
    // folder and the Trash change rows and wait for a running listing; the others only read
    // the selected row.
    // Rename (F2, a double-click on a file row): the "Rename file" window on the selected row.
    void Edit17Click()
    {
        rowCommand(&TForm4::Edit17Click, [this] { renameSelectedRow(); });
    }
    void Copy1Click();
    void Open1Click();
    void Openfolder1Click();
    void Property1Click();
    void Createnewfolder1Click()
    {
        rowCommand(&TForm4::Createnewfolder1Click, [this] { createNewFolder(); });
    }
    void DeleteFile1Click()
    {
        rowCommand(&TForm4::DeleteFile1Click, [this] { deleteSelectedToTrash(); });
    }

    // Navigation and choosing folders and files.
    void RequestEnumeration(const QString &folder, bool setByProgram)
    {
        m_navigator->requestListing(folder, setByProgram);
    }
    // While a listing (or another job on the rows) runs: runs the command once it has ended,
    // without stopping it (true).
    bool WaitForListing(std::function<void()> command)
    {
        return m_navigator->waitForListing(std::move(command));
    }
    void RunPendingCommand() { m_navigator->runPendingCommand(); }
    void SpeedButton3Click() { m_navigator->folderButton(); }
    void SpeedButton4Click() { m_navigator->filesButton(m_openDialog); }
    void Add1Click() { SpeedButton4Click(); }
    void WMDropFiles(const QStringList &paths);
    void ComboBox1Select() { m_navigator->folderBoxPicked(); }
    void ComboBox1KeyDown(QKeyEvent *event) { m_navigator->folderBoxKey(event); }
    void ComboBox1DropDown() { m_folderBox->droppedDown(); }
    void ComboBox1CloseUp() { m_folderBox->closedUp(); }
    void SpeedButton17MouseUp(const QPoint &pos);
    void FolderClick(QAction *item);
    void SpeedButton16Click() { m_navigator->back(); }
    void SpeedButton15Click() { m_navigator->upper(); }
    void Refresh1Click() { m_navigator->refresh(); }

    // What the other windows need of this one.
    int RowCount() const { return m_list->count(); }
    // The list's place on the screen, and the corner of the list's panel below the toolbar.
    QRect ListArea() const;
    QPoint ListPanelCorner() const;
    // The housekeeping timer (Timer2) rests while the Options window is open.
    void PauseHousekeeping() { Timer2->stop(); }
    void ResumeHousekeeping() { Timer2->start(); }
    void ClearFolderHistory() { m_folderBox->clearHistory(); }
    const OpenFilesRequest &FilesDialog() const { return m_openDialog; }
    // The pictures of the Exit and Options buttons, which the Preview window shows.
    QIcon ExitButtonIcon() const;
    QIcon OptionsButtonIcon() const;
    // True while the window stands for a visible main window, also when an editor-only
    // session keeps it hidden.
    bool IsShownOrParked() const { return isVisible() || m_parked; }
    bool IsParked() const { return m_parked; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        FormResize();
    }
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The main window as the rename editor sees it.
    friend class MainWindowEditorHost;
    void connectHandlers();
    void placeAtStart();
    // After the captions are set: the window takes the width they need and is placed again
    // for that width.
    void widenForCaptions();
    // Runs work now, or, while a listing runs, calls handler again once it has ended.
    void rowCommand(void (TForm4::*handler)(), const std::function<void()> &work)
    {
        if (!WaitForListing([this, handler] { (this->*handler)(); }))
            work();
    }
    void chooseStartPath();
    void launch(Operation operation);
    // A folder listing runs or waits for its timer: commands that work on the list wait.
    bool listingBusy() const;
    void updateUndoButton();
    // A start whose operation edits nothing shows the handed-over items in the list.
    void showHandedOverItems();
    void renameSelectedRow();
    void renamedRow(int row, const QString &oldPath, const QString &caption);
    void createNewFolder();
    void deleteSelectedToTrash();
    // The path of the first selected row when it names its item exactly (else a box said
    // why not); false without a selected row.
    bool selectedRowPath(QString &path) const;

    std::unique_ptr<Ui::TForm4> ui;
    std::unique_ptr<FileListPanel> m_list;
    std::unique_ptr<FolderBox> m_folderBox;
    std::unique_ptr<Navigator> m_navigator;
    ListMenus m_menus;
    OpenFilesRequest m_openDialog;
    QTimer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr, *Timer4 = nullptr, *Timer5 = nullptr;
    bool m_parked = false;
    bool m_closed = false;
};
