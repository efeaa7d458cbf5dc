// The main window: toolbar, folder box, file list, status bar; the program's start and stop.
#pragma once

#include "prompter.h"

#include <QAction>
#include <QToolButton>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TForm4;
}
class FileListModel;
struct ListRow;

class TForm4 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    std::unique_ptr<Ui::TForm4> ui;
    FileListModel *ListModel = nullptr;

    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    QTimer *Timer4 = nullptr;
    QTimer *Timer5 = nullptr;

    // The list's context menu and its items.
    QMenu *PopupMenu2 = nullptr;
    QAction *Edit17 = nullptr;
    QMenu *anothersession1 = nullptr;
    QAction *Remove2 = nullptr, *Replace1 = nullptr, *Insert1 = nullptr, *Change1 = nullptr,
            *Extension1 = nullptr, *Save1 = nullptr;
    QAction *Remove1 = nullptr, *Refresh1 = nullptr, *Sortbyname1 = nullptr;
    QAction *CheckAll1 = nullptr, *UncheckAll1 = nullptr, *Inversecheck1 = nullptr, *OnlyCheckthese1 = nullptr,
            *OnlyUncheckthese1 = nullptr, *CheckThese1 = nullptr, *UncheckThese1 = nullptr;
    QAction *SelectAll1 = nullptr, *Inverseselect1 = nullptr;
    QAction *Open1 = nullptr, *Openfolder1 = nullptr, *Copy1 = nullptr;
    QAction *Createnewfolder1 = nullptr, *Property1 = nullptr, *DeleteFile1 = nullptr;
    QAction *Clear1 = nullptr, *Add1 = nullptr;

    // The Path button's quick-access menu.
    QMenu *PopupMenu3 = nullptr;
    QAction *Music1 = nullptr, *Pictures1 = nullptr, *Desktop1 = nullptr, *Documents1 = nullptr, *N5 = nullptr;

    // The open-file dialog of the Files button.
    OpenFilesRequest OpenDialog1;

    // Window handlers.
    void Timer1Timer();
    void Timer2Timer();
    void CheckBox1Click();
    void FormShow();
    void FormResize();
    void FormClose();

    // Language and icon set.
    void LoadLanguage();
    void ApplyLanguageToMainWindow();
    void LoadIconSet();
    void LoadButtonGlyph(QToolButton *button, const QString &name);
    void Timer5Timer();

    // Options.
    void LoadOptions();
    void ApplyCheckBoxOption(bool atOk);

    // File list.
    void EnumerateFolder();
    void AddListItem(const QString &path, QString date, QString size, const QString &type);
    void UpdateListCounts(int n);
    QString RowPath(int row) const;
    // The column rule of the sort (-1, 0, 1), negated for a descending sort.
    int ListView1Compare(const ListRow &a, const ListRow &b) const;
    void ListView1ColumnClick(int column);
    void Sortbyname1Click();
    void ListView1KeyDown(QKeyEvent *event);
    void ListView1Click();
    void ListView1SelectItem();
    void ListView1DblClick();
    void PopupMenu2Popup();
    void ClearList();

    // List commands on rows and check marks.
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

    // Navigation and choosing folders and files.
    void RequestEnumeration(const QString &folder, bool setByProgram);
    // Sets the abort flag of a running listing and arms Timer4, which lists the folder box's
    // folder once no listing runs.
    void ArmListing();
    // While a listing runs: stops it and runs the command once it has ended (true). A later
    // request replaces the waiting command.
    bool DeferWhileListing(std::function<void()> command);
    void RunPendingCommand();
    void Timer4Timer();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void Add1Click();
    void WMDropFiles(const QStringList &paths);
    void ComboBox1Select();
    void ComboBox1KeyDown(QKeyEvent *event);
    void ComboBox1DropDown();
    void ComboBox1CloseUp();
    void SpeedButton17MouseUp(const QPoint &pos);
    void FolderClick(QAction *item);
    void SpeedButton16Click();
    void SpeedButton15Click();
    void Refresh1Click();
    void CleanDesktopShortcuts();

    // Toolbar buttons that only open another window or close this one.
    void SpeedButton30Click();
    void SpeedButton11Click();
    void SpeedButton13Click();

    // True while the window stands for a visible main window, also when an editor-only
    // session keeps it hidden.
    bool IsShownOrParked() const { return isVisible() || m_parked; }
    bool IsParked() const { return m_parked; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class MainWindowEditorHost;
    void createTimers();
    void createMenus();
    void setBuiltInPictures();
    void readPlacement();
    void chooseStartPath();
    QString argument(int i) const;
    bool askToLeaveFolderMode();
    void addChosenFolderFiles(const QString &folder);
    void ensurePathMenuBuilt();
    void CloseGuide();
    bool RemoveEmptiedFolder();
    void sortList();

    bool m_parked = false;
    // The folder box's chosen history item; -1 once the user types or code sets the text.
    int m_folderItemIndex = -1;
    // The last row's type and size texts, shared with the next row when they are equal.
    QString m_lastType;
    QString m_lastSize;
    // A command waiting for the running listing to end, and the timer that waits.
    std::function<void()> m_pendingCommand;
    QTimer *m_pendingTimer = nullptr;
    bool m_closed = false;
    std::vector<QAction *> m_driveItems;
};
