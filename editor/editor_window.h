// The rename editor window: the editor face with the six operation pages, the scope group
// and the button bar, and the About face. Its handlers are spread over units named after
// what they serve (the pages, the scope group, the return to the list, the language, the
// appearance).
#pragma once

#include "prompter.h"

#include <QWidget>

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

class EditorHost;
class QComboBox;
class QEventLoop;
class QLineEdit;
class QRadioButton;
class QShortcut;
class QTimer;
class TForm6;
class TForm13;

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Wiring done where the windows are created: the main window behind its interface, the
    // Preview window (shown beside the editor), the Progress window (closed at the return)
    // and the File Date Definition window.
    void SetHost(std::unique_ptr<EditorHost> host);
    void SetCompanionWindows(TForm6 *preview, QWidget *progress, TForm13 *fileDate);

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

    // Rename (also Save), Preview, and the run and history seams.
    void SpeedButton15Click();
    void SpeedButton21Click();
    void RunCurrentOperation();
    // Asks for the names file and writes the names of the edited folder or of the chosen
    // items (EditItemList), then returns to the list; the main window calls it directly for
    // the names of chosen files.
    void SaveNamesToTextFile();
    // Runs the undo of the given undo-file lines (job 1 directly, job 2 under the Progress
    // window) and updates the main list and its status; the main window's Undo button calls it.
    void RunUndo(const QStringList &lines);
    void RealtimePreview();
    void ClearPreviewList();
    void LoadHistoryLists();
    void AddUsedStringsToHistory();
    void InsertSpecialString(QComboBox *combo);
    void Button8Click();
    void Timer4Timer();
    void RefreshAfterComboEdit();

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

    QTimer *Timer3 = nullptr;
    QTimer *Timer4 = nullptr;

signals:
    // A realtime refresh passed its guards (the preview pass hooks in here).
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
    void stringBoxChanged(QLineEdit *box);
    void showSample(const QString &path);
    bool realtimeOn() const;
    void endWait();

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<Ui::RemovePage> m_remove;
    std::unique_ptr<Ui::ReplacePage> m_replace;
    std::unique_ptr<Ui::InsertPage> m_insert;
    std::unique_ptr<Ui::ChangePage> m_change;
    std::unique_ptr<Ui::ExtensionPage> m_extension;
    std::unique_ptr<Ui::SavePage> m_save;
    std::unique_ptr<EditorHost> m_host;
    TForm6 *m_preview = nullptr;
    QWidget *m_progress = nullptr;
    TForm13 *m_fileDate = nullptr;
    QShortcut *m_hotKeys[3] = {};
    QEventLoop *m_wait = nullptr;
    bool m_returning = false;
    bool m_backClosing = false;
    // The move target folder that this editor session created (its Trash rule).
    QString m_createdMoveTarget;
};

// Gives a radio button or check box a bold or a plain caption.
void setBoldCaption(QWidget *button, bool bold);
// Bold caption for the checked radio of a group, plain for the others.
void boldCheckedRadio(std::initializer_list<QRadioButton *> group);
