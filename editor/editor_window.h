// The rename editor window: the editor face, composed of its rooms (the six operation pages,
// the scope group, the current-name area) with the operation buttons, the move-to-folder option
// and the button bar, and the About face. The window itself switches pages, owns the buttons
// and keys, runs the operation and returns to the list.
#pragma once

#include "job_progress.h"
#include "run_pass.h"
#include "run_settings.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Ui {
class TForm1;
}

struct DriverControlWrites;
enum class DriverInput;
class EditorHost;
class EditorHotKeys;
class EditorPage;
class HistoryComboRefresh;
class PreviewListMenu;
class QComboBox;
class QEventLoop;
class QTimer;
class QToolButton;
class ScopeGroup;
class TForm3;
class JournalPairs;
class TForm5;
class TForm6;
class TForm11;
class TForm13;

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Wiring done where the windows are created: the main window behind its interface, the
    // Preview window (shown beside the editor, its list's context menu and its links to the
    // run), the Progress window (runs the long jobs), the File Date Definition window, the
    // Rename Error window and the Special string window (whose settings a pass reads).
    void SetHost(std::unique_ptr<EditorHost> host);
    void SetCompanionWindows(TForm6 *preview, TForm5 *progress, TForm13 *fileDate);
    void SetRunWindows(TForm11 *renameError, TForm3 *specialStrings);

    // The launcher's two ways to show the editor. From the main window it is
    // application-modal and the call returns when the editor closes or returns to the list
    // (not when a run merely hides it); in an editor-only session it is shown modelessly.
    void ShowModalEditor();
    void ShowModeless();
    // The scope group: the launcher sets its box (without running its handler) and asks it
    // for the sample item.
    ScopeGroup &Scope() const;
    // The face shown: the editor pages or the About panel.
    void ShowEditorFace();
    void ShowAboutFace();

    // Showing, the operation page, captions, first focus.
    void FormShow();
    void PrepareOperationPage();
    void UpdateEditorCaptions();
    void Timer3Timer();

    // Operation buttons, Back and the return to the list.
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton17Click();
    void ReturnToBrowse();
    // The About face's Back button.
    void ck();
    // The About face's Close button.
    void SpeedButton22Click();

    // The pictures of the icon set in use (the design pictures stay without one), and F1:
    // the help page of the current operation while the editor face is shown.
    void ApplyIconSet();
    void ShowContextHelp();

    // Keys: Ctrl+R (0), Ctrl+P (1), Ctrl+E (2) act only while the editor or its Preview
    // window is the active window, no box is above it and no job runs.
    void HandleHotKey(int id);
    bool ShortcutsMayAct() const;

    // The language texts of every caption, hint and list item.
    void ApplyLanguage();

    // Rename (also Save) and Preview.
    void SpeedButton15Click();
    void SpeedButton21Click();
    // The run driver on the current page: a snapshot of the controls, the checks (boxes, the
    // confirmation), the driver's changes written back, the focus moved, and then the pass or
    // the names file.
    void RunCurrentOperation();
    // Every control, option and chooser setting a pass reads, as they stand now.
    RunSettings ReadRunSettings() const;
    // The control changes of the run driver, written without starting a preview.
    void WriteDriverChanges(const DriverControlWrites &writes);
    // Gives the focus to the editor's control of that name.
    void FocusControl(DriverInput input);
    // A preview pass (PreviewOnly) into the Preview window, or a rename pass: directly with
    // the hourglass, or when large under the Progress window with the editor hidden; then
    // the end of the run.
    void StartRun(const RunSettings &settings);
    // The end of a rename pass: the editor again with text 129 when nothing was renamed;
    // else the journal timer and the return to the list (or the end of the program with
    // "Exit automatically after one operation"), and the ending sound.
    void FinishRun();
    // The journal save three seconds after a run.
    void Timer2Timer();
    // The job the Progress window runs (or that runs directly) by JobCode: an undo or a
    // rename pass.
    void RunProgressJob(JobProgress &progress);
    // Asks for the names file and writes the names of the edited folder or of the chosen
    // items (EditItemList), then returns to the list; the main window calls it directly for
    // the names of chosen files.
    void SaveNamesToTextFile();
    // Runs the undo of the given undo-file lines (job 1 directly, job 2 under the Progress
    // window) and updates the main list and its status; the main window's Undo button calls it.
    // A journal still waiting for its timer is saved first and its file undone. False when
    // nothing was undone: a job runs, or the waiting journal could not be saved or read back.
    // listReadAfter: the caller lists the folder again right after, so the rows are not
    // updated one by one.
    bool RunUndo(JournalPairs &pairs, bool listReadAfter = false);
    bool RunUndo(const QStringList &lines);
    // The guarded realtime refresh of the Preview window.
    void RealtimePreview();
    void ClearPreviewList();

    // The input history in the six history combos of the pages, and their delayed refresh.
    void LoadHistoryLists();
    void AddUsedStringsToHistory();
    void Timer4Timer();
    void RefreshAfterComboEdit();

    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    QTimer *Timer4 = nullptr;

signals:
    // A preview pass starts: a realtime refresh passed its guards, or the Preview button.
    void realtimePreviewRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    EditorHost &host() const;
    // The rooms: their designs and links, and the page of the current operation (null for
    // none).
    void setUpRooms();
    std::array<EditorPage *, 6> pages() const;
    EditorPage *currentPage() const;
    // The buttons named after an operation: those that switch to it, and Save.
    std::array<std::pair<QToolButton *, Operation>, 6> operationButtons() const;
    std::optional<bool> chooseSpecialString(QComboBox *combo);
    // The design pictures, the About face's links, and F1.
    void setUpAppearance();
    void createTimers();
    void connectFrame();
    // The page set-up: the target and the current name, the pages' places, the page of the
    // operation with its buttons.
    void showFilesTarget();
    void showFolderTarget();
    void placePages(int top);
    void showOperationPage(Operation operation);
    void switchOperation(Operation operation);
    void placeWindows();
    bool realtimeOn() const;
    void endWait();

    // The return to the list: the windows away, the session's items or the run's counts, the
    // listing again, and the reset.
    void hideForReturn();
    void handItemsToList();
    void reportRun(Operation operation);
    void listAfterReturn(bool afterRun);
    void resetAfterReturn();

    // The run.
    PassItems collectPassItems(const RunSettings &settings) const;
    // Saves a journal still waiting for its timer (an Error box when it cannot); false then.
    bool savePendingJournal();
    void runRenamePass(JobProgress &progress);
    void runPreviewPass(const RunSettings &settings);
    void saveNames(const RunSettings &settings);
    // Closes the editor after a run or a save and returns to the list.
    void closeAfterJob();
    void wirePreviewWindow();

    // What the job the Progress window runs works on.
    struct PendingJob
    {
        RunSettings Settings;
        PassItems Items;
        std::function<void(JobProgress &)> Undo;
        std::function<void(JobProgress &)> Listing;
    };
    PendingJob m_job;
    // The preview passes' folder listings, kept while the editor shows.
    PreviewListings m_listings;
    std::unique_ptr<HistoryComboRefresh> m_comboRefresh;

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<EditorHost> m_host;
    TForm6 *m_preview = nullptr;
    TForm5 *m_progress = nullptr;
    TForm11 *m_renameError = nullptr;
    TForm3 *m_chooser = nullptr;
    PreviewListMenu *m_previewMenu = nullptr;
    QEventLoop *m_wait = nullptr;
    bool m_returning = false;
    bool m_backClosing = false;
    // Last, so that the shortcuts' filter goes first.
    std::unique_ptr<EditorHotKeys> m_hotKeys;
};
