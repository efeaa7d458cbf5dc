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

    // What the other windows use of this one. Its handlers are private: its controls run
    // them.

    // Language, icon set and options, as the Options window chooses them.
    void LoadLanguage();
    void LoadIconSet();
    void LoadOptions();
    void ApplyCheckBoxOption(bool atOk);
    // The guide option at OK: the guide shows over an empty list, or hides.
    void ApplyGuideOption();
    void ClearFolderHistory();
    // Help: the help page of the window in front.
    void SpeedButton13Click();
    // The list again, as after the Options window's OK.
    void Refresh1Click();
    // The housekeeping timer (Timer2) rests while the Options window or the editor is open.
    void PauseHousekeeping();
    void ResumeHousekeeping();
    // Opens a page of the product's web site in the browser.
    void OpenWebPage(const QString &page);

    // The toolbar button whose texts and pictures the editor shows for the operation, and
    // its About and Exit buttons; the pictures of Exit and Options, which the Preview window
    // shows.
    const QToolButton *ToolbarButton(Operation operation) const;
    const QToolButton *ToolbarButton(EditorHost::Button which) const;
    QIcon ExitButtonIcon() const;
    QIcon OptionsButtonIcon() const;

    // The file list as the editor and the guide use it.
    void EnumerateFolder();
    void AddListItem(const QString &path, const QString &date, const QString &size, const QString &type);
    void ClearList();
    int RowCount() const;
    // The list's place on the screen, and the corner of the list's panel below the toolbar.
    QRect ListArea() const;
    QPoint ListPanelCorner() const;

    // Commands and state of the window that none of its controls gives; the tests and the
    // benchmarks drive and check the window through them.
    // Listing a folder as the program chooses it, or as the user does (setByProgram false),
    // once no listing runs.
    void RequestEnumeration(const QString &folder, bool setByProgram);
    // The status text of the counts (see FileListPanel::updateCounts).
    void UpdateListCounts(int n);
    // A row's path as text and as bytes (see FileListPanel::rowItem).
    RowItem RowItemAt(int row) const;
    // The design of the Files button's dialog, its title in the current language.
    const OpenFilesRequest &FilesDialog() const;
    // True while the window stands for a visible main window, also when an editor-only
    // session keeps it out of sight (parked).
    bool IsShownOrParked() const;
    bool IsParked() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The main window as the rename editor sees it.
    friend class MainWindowEditorHost;

    // Window, timers, toolbar.
    void connectHandlers();
    void placeAtStart();
    // After the captions are set: the window takes the width they need and is placed again
    // for that width.
    void widenForCaptions();
    void chooseStartPath();
    void Timer1Timer();
    void Timer2Timer();
    void Timer4Timer();
    void Timer5Timer();
    void FormShow();
    void FormResize();
    void FormClose();
    void CheckBox1Click();
    void SpeedButton11Click();
    void SpeedButton30Click();
    // About: the editor window shows its About face, modally.
    void SpeedButton5Click();
    void updateUndoButton();

    // Operations (main_window_launch.cpp): each button sets its operation and opens the
    // editor on what the list holds (OpenEditor refuses, with a box, when there is nothing to
    // edit).
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void launch(Operation operation);
    void OpenEditor();
    // A folder listing runs or waits for its timer: commands that work on the list wait.
    bool listingBusy() const;
    // "Rename in another session": the selected rows go to a second program and leave this
    // list; Save saves one folder's names or the chosen items'.
    void RenameInAnotherSession(Operation operation);
    void Remove2Click();
    void Replace1Click();
    void Insert1Click();
    void Change1Click();
    void Extension1Click();
    void Save1Click();
    // The deferred step of a second program's start: the editor alone, or the names saved.
    void Timer3Timer();
    // A start whose operation edits nothing shows the handed-over items in the list.
    void showHandedOverItems();
    // Undo of the last rename run.
    void SpeedButton10Click();

    // The list, its rows and check marks, and navigation (main_window_list.cpp, the menus'
    // and the keys' handlers in main_window.cpp). Commands that change the rows or their
    // marks wait for a running listing and then run (the newest waiting command wins).
    void ListView1ColumnClick(int column);
    void Sortbyname1Click();
    void ListView1KeyDown(QKeyEvent *event);
    void ListView1Click();
    void ListView1SelectItem();
    void ListView1DblClick();
    void PopupMenu2Popup();
    void CheckBox2Click();
    void SpeedButton14Click();
    void SelectAll1Click();
    void Inverseselect1Click();
    void CheckAll1Click();
    void UncheckAll1Click();
    void Inversecheck1Click();
    void CheckThese1Click();
    void UncheckThese1Click();
    void OnlyCheckthese1Click();
    void OnlyUncheckthese1Click();
    void Clear1Click();
    // While a listing (or another job on the rows) runs: runs the command once it has ended,
    // without stopping it (true).
    bool WaitForListing(std::function<void()> command);
    void RunPendingCommand();
    // Runs work now, or, while a listing runs, calls handler again once it has ended.
    void rowCommand(void (TForm4::*handler)(), const std::function<void()> &work);
    void SpeedButton3Click();
    void SpeedButton4Click();
    void Add1Click();
    void ComboBox1Select();
    void ComboBox1KeyDown(QKeyEvent *event);
    void ComboBox1DropDown();
    void ComboBox1CloseUp();
    void SpeedButton17MouseUp(const QPoint &pos);
    void FolderClick(QAction *item);
    void SpeedButton16Click();
    void SpeedButton15Click();

    // Commands on the items of the rows (main_window_file_commands.cpp). Rename, the new
    // folder and the Trash change rows and wait for a running listing; the others only read
    // the selected row.
    // Rename (F2, a double-click on a file row): the "Rename file" window on the selected row.
    void Edit17Click();
    void Copy1Click();
    void Open1Click();
    void Openfolder1Click();
    void Property1Click();
    void Createnewfolder1Click();
    void DeleteFile1Click();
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
