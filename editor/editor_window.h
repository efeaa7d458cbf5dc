// The rename editor window: the editor face with the six operation pages, the scope group
// and the button bar, and the About face. Its handlers are spread over units named after
// what they serve (the pages, the scope group, the return to the list, the language, the
// appearance).
#pragma once

#include "job_progress.h"
#include "prompter.h"
#include "run_pass.h"
#include "run_settings.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TForm1;
class RemovePage;
class ReplacePage;
class InsertPage;
class ChangePage;
class ExtensionPage;
class SavePage;
} // namespace Ui

struct DriverControlWrites;
class EditorHost;
class HistoryComboRefresh;
class PreviewListMenu;
class QComboBox;
class QEventLoop;
class QLineEdit;
class QMenu;
class QRadioButton;
class QShortcut;
class QTimer;
class TForm3;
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
    // The scope box, set by the launcher without running its handler.
    int ScopeBoxIndex() const;
    void SetScopeBoxIndex(int index);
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
    // The About face's Close and Homepage buttons and its two pictures.
    void SpeedButton22Click();
    void SpeedButton1Click();
    void Image1Click();
    void Image2Click();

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
    void FocusControl(const QString &name);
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
    // The job the Progress window runs (or that runs directly) by JobCode: 1 and 2 undo,
    // 4 rename pass, 5 names listing.
    void RunProgressJob(JobProgress &progress);
    // Asks for the names file and writes the names of the edited folder or of the chosen
    // items (EditItemList), then returns to the list; the main window calls it directly for
    // the names of chosen files.
    void SaveNamesToTextFile();
    // Runs the undo of the given undo-file lines (job 1 directly, job 2 under the Progress
    // window) and updates the main list and its status; the main window's Undo button calls it.
    // A journal still waiting for its timer is saved first and its file undone. False when
    // nothing was undone: a job runs, or the waiting journal could not be saved or read back.
    bool RunUndo(const QStringList &lines);
    // The guarded realtime refresh of the Preview window.
    void RealtimePreview();
    void ClearPreviewList();

    // The current-name display: the mouse selection, the automatic copy into the input box of
    // the current page and mode, the refresh when the mouse leaves it, and its context menu.
    void RichEdit2MouseDown();
    void RichEdit2SelectionChange();
    void RichEdit2MouseMove();
    void RichEdit2MouseLeave();
    // A mouse press in an input box makes it the target of the automatic copy.
    void Edit1MouseDown();
    void Edit2MouseDown();
    void Edit10MouseDown();
    void Edit11MouseDown();
    void Edit12MouseDown();
    void Edit13MouseDown();
    void Edit15MouseDown();
    void Edit14MouseDown();
    void Edit16MouseDown();
    void Edit4MouseDown();
    void Edit17MouseDown();
    void PopupMenu1Popup();
    void CopyC1Click();
    void SelectAllA1Click();
    void Discopy1Click();
    QMenu *PopupMenu1 = nullptr;

    // The input history in the six history combos, their delayed refresh, and the Special
    // buttons that put a chosen special string into them.
    void LoadHistoryLists();
    void AddUsedStringsToHistory();
    void InsertSpecialString(QComboBox *combo);
    void Button8Click();
    void Timer4Timer();
    void RefreshAfterComboEdit();
    void ComboBox7Change();
    void ComboBox8Change();
    void ComboBox9Change();
    void ComboBox10Change();
    void ComboBox11Change();
    void ComboBox12Change();
    void ComboBox7Click();

    // Move-to-folder option.
    bool ChooseMoveTarget();
    void CheckBox34Click();
    void Button3Click();

    // Scope group and more options.
    void ComboBox1Change();
    // The sample item of the current scope (EditScope) in the edited folder, from the main
    // list's rows and the "Include subfolder" box; "" after its message when there is none.
    QString FindSampleItem() const;
    void Button2Click();
    void CheckBox33Click();
    void CheckBox31Click();
    void ComboBox4Select();
    void ComboBox4Change();

    // Remove page.
    void RadioButton6Click();
    void RadioButton12Click();
    void RadioButton10Click();
    void RadioButton30Click();
    void RadioButton27Click();
    void Button1Click();
    void Edit1Change();
    void Edit2Change();
    void Edit10Change();
    void CheckBox21Click();
    void ComboBox13Change();
    void ComboBox14Change();
    void CheckBetweenStrings();
    void CheckBox5Click();
    void Edit11Change();
    void Edit12Change();
    void CheckBox22Click();
    void CheckBox26Click();
    void CheckBox20Click();
    void Edit15Change();
    void Edit13Change();
    void Edit14Change();
    void Edit16Change();

    // Replace page.
    void RadioButton18Click();
    void RadioButton20Click();
    void CheckBox7Click();
    void Edit20Change();

    // Insert page.
    void RadioButton9Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void RadioButton33Click();
    void ComboBox2Change();

    // Change page.
    void RadioButton14Click();
    void RadioButton16Click();
    void CheckBox16Click();

    // Extension page.
    void RadioButton24Click();
    void RadioButton31Click();
    void CheckBox1Click();
    void Edit18Change();
    void Edit19Change();

    // Save page and its save dialog.
    void RadioButton8Click();
    void RadioButton1Click();
    void CheckBox12Click();
    // The close check of the save dialog: asks before an existing file is replaced; false
    // keeps the dialog open.
    bool SaveDialog1CanClose(const QString &fileName);
    // Shows the save dialog until a name passes the close check; "" when cancelled.
    QString ExecuteSaveDialog1();
    SaveFileRequest SaveDialog1;

    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    QTimer *Timer4 = nullptr;

signals:
    // A preview pass starts: a realtime refresh passed its guards, or the Preview button.
    void realtimePreviewRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EditorHost &host() const;
    // The design pictures, the About face's pictures and handlers, and F1.
    void setUpAppearance();
    void applyAboutTexts();
    void connectFrame();
    void connectScopeGroup();
    void connectRemovePage();
    void connectReplacePage();
    void connectInsertPage();
    void connectChangePage();
    void connectExtensionPage();
    void connectSavePage();
    // Places the scope group's controls after their texts changed.
    void fitScopeGroup();
    void switchOperation(const QString &word);
    void placeWindows();
    void collapseNameSelection();
    void connectCurrentName();
    void connectHistoryCombos();
    // The automatic copy: the box that receives a selection on the current page and mode
    // (null where nothing is copied), and whether leaving the display refreshes the preview.
    QWidget *autoCopyBox() const;
    bool leaveRefreshWanted() const;
    // A press in an input box: its code becomes the copy target, the display's selection goes.
    void autoCopyBoxPressed(int code);
    // Runs the mouse-down handler of an input box; false for other objects.
    bool inputBoxPressed(QObject *watched);
    void stringBoxChanged(QLineEdit *box);
    void showSample(const QString &path);
    bool realtimeOn() const;
    bool extensionChangeRefreshes();
    void endWait();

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
    std::unique_ptr<HistoryComboRefresh> m_comboRefresh;

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<Ui::RemovePage> m_remove;
    std::unique_ptr<Ui::ReplacePage> m_replace;
    std::unique_ptr<Ui::InsertPage> m_insert;
    std::unique_ptr<Ui::ChangePage> m_change;
    std::unique_ptr<Ui::ExtensionPage> m_extension;
    std::unique_ptr<Ui::SavePage> m_save;
    std::unique_ptr<EditorHost> m_host;
    TForm6 *m_preview = nullptr;
    TForm5 *m_progress = nullptr;
    TForm13 *m_fileDate = nullptr;
    TForm11 *m_renameError = nullptr;
    TForm3 *m_chooser = nullptr;
    PreviewListMenu *m_previewMenu = nullptr;
    QShortcut *m_hotKeys[3] = {};
    QEventLoop *m_wait = nullptr;
    bool m_returning = false;
    bool m_backClosing = false;
    // The editor and the Preview window are to be placed again by their frames once the
    // editor is shown.
    bool m_placeByFrames = false;
    // The extension box that saw the press of the Enter key now held down; its release acts.
    const QObject *m_enterPressedIn = nullptr;
    // The move target folder that this editor session created (its Trash rule).
    QString m_createdMoveTarget;
};

// Gives a radio button or check box a bold or a plain caption.
void setBoldCaption(QWidget *button, bool bold);
// Bold caption for the checked radio of a group, plain for the others.
void boldCheckedRadio(std::initializer_list<QRadioButton *> group);
