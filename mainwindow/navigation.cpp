// Navigation: the folder box, Back, Upper directory, Refresh, the Path menu, the Folder and
// Files buttons and drops.
#include "main_window.h"

#include "ui_folder_add_window.h"
#include "ui_main_window.h"

#include "event_pump.h"
#include "file_list_model.h"
#include "file_system.h"
#include "file_texts.h"
#include "folder_add_window.h"
#include "language_table.h"
#include "main_state.h"
#include "program_windows.h"
#include "quickstart_window.h"
#include "safe_rename.h"
#include "timer_util.h"
#include "user_folders.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QStorageInfo>

namespace {

QString joined(int first, int second)
{
    return GetLangText(first) + u'\n' + GetLangText(second);
}

bool confirm(const QString &text)
{
    return showMessage(text, GetLangText(299), BoxIcon::Question, BoxButtons::OkCancel) == BoxAnswer::Ok;
}

QSet<QString> captionsOf(const FileListModel *model)
{
    QSet<QString> captions;
    captions.reserve(model->count());
    for (int i = 0; i < model->count(); ++i)
        captions.insert(model->row(i).caption);
    return captions;
}

// Volumes a user would open: file systems mounted on real devices or network shares.
bool isUserVolume(const QStorageInfo &volume)
{
    if (!volume.isValid() || !volume.isReady())
        return false;
    const QByteArray type = volume.fileSystemType();
    static const char *const pseudo[] = {"tmpfs",  "devtmpfs", "proc",      "sysfs",    "cgroup", "cgroup2",
                                         "overlay", "squashfs", "autofs",    "devpts",   "mqueue", "debugfs",
                                         "tracefs", "securityfs", "pstore", "bpf",      "fusectl", "configfs",
                                         "hugetlbfs", "efivarfs", "binfmt_misc", "nsfs", "ramfs", "rpc_pipefs"};
    for (const char *p : pseudo) {
        if (type == p)
            return false;
    }
    const QString root = volume.rootPath();
    return root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/")) ||
           root.startsWith(QLatin1String("/run/media/"));
}

} // namespace

void TForm4::RequestEnumeration(const QString &folder, bool setByProgram)
{
    MainState &s = mainState();
    ui->ComboBox1->setEditText(folder);
    m_folderItemIndex = -1;
    if (setByProgram)
        s.FolderTextSetByProgram = true;
    ArmListing();
}

void TForm4::ArmListing()
{
    MainState &s = mainState();
    // The newest request wins over a command still waiting for the running listing.
    m_pendingCommand = nullptr;
    if (s.EnumerationRunning)
        s.AbortEnumeration = true;
    startTimerIfInactive(Timer4);
}

bool TForm4::DeferWhileListing(std::function<void()> command)
{
    MainState &s = mainState();
    if (!s.EnumerationRunning)
        return false;
    // The running listing stops first; a listing still waiting for it is dropped, since
    // this command is the newer request.
    s.AbortEnumeration = true;
    Timer4->stop();
    m_pendingCommand = std::move(command);
    startTimerIfInactive(m_pendingTimer);
    return true;
}

void TForm4::RunPendingCommand()
{
    if (mainState().EnumerationRunning)
        return; // the timer keeps waiting
    m_pendingTimer->stop();
    const std::function<void()> command = std::move(m_pendingCommand);
    m_pendingCommand = nullptr;
    if (command)
        command();
}

void TForm4::Timer4Timer()
{
    const MainState &s = mainState();
    if (s.AbortEnumeration || s.EnumerationRunning)
        return; // waits for the running listing to stop
    Timer4->stop();
    EnumerateFolder();
}

// Folder mode to files mode after the user agreed; Back then returns to the folder.
bool TForm4::askToLeaveFolderMode()
{
    MainState &s = mainState();
    if (!confirm(joined(232, 233)))
        return false;
    if (!s.ShownFolder.isEmpty()) {
        s.BackHistory.insert(0, s.ShownFolder);
        s.BackHistory.insert(0, QStringLiteral("?"));
        ui->SpeedButton16->setEnabled(true);
    }
    ui->ComboBox1->setEditText(QString());
    ClearList();
    s.FilesMode = true;
    return true;
}

void TForm4::SpeedButton3Click()
{
    MainState &s = mainState();
    if (DeferWhileListing([this] { SpeedButton3Click(); }))
        return;
    s.FolderAddChoice = 0;
    forms().Form9->exec();
    const int choice = s.FolderAddChoice;
    if (choice == 1) {
        if (s.FilesMode && ListModel->count() > 0 && confirm(joined(21, 22)))
            ClearList();
        if (!s.FilesMode || ListModel->count() == 0) {
            const QString folder = prompter().browseForFolder(GetLangText(23));
            if (!folder.isEmpty()) {
                ui->ComboBox1->setEditText(folder);
                m_folderItemIndex = -1;
                s.AbortEnumeration = false;
                EnumerateFolder();
            }
        }
    } else if (choice == 2) {
        if (!s.FilesMode && confirm(joined(24, 25))) {
            ui->ComboBox1->setEditText(QString());
            ClearList();
            s.FilesMode = true;
        }
        if (s.FilesMode) {
            const QString folder = prompter().browseForFolder(GetLangText(26));
            if (!folder.isEmpty())
                addChosenFolderFiles(folder);
        }
        ui->StatusBar1->setPanelText(0, QString::number(ListModel->count()) + u' ' + GetLangText(389));
    }
}

void TForm4::addChosenFolderFiles(const QString &chosen)
{
    MainState &s = mainState();
    Timer2->stop();
    if (forms().Form12)
        forms().Form12->hide();
    s.EnumerationRunning = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString folder = withTrailingSlash(chosen);
    QSet<QString> captions = captionsOf(ListModel);
    EventPump pump;
    FolderReader reader;
    ListModel->beginBatch();
    if (reader.open(folder)) {
        EntryInfo entry;
        while (reader.next(entry)) {
            pump.pump();
            if (s.AbortEnumeration)
                break;
            if (entry.isFolder)
                continue;
            const QString path = folder + entry.name;
            if (captions.contains(path))
                continue;
            AddListItem(path, QString(), QString(), QString());
            captions.insert(path);
        }
    }
    ListModel->endBatch();
    QApplication::restoreOverrideCursor();
    s.EnumerationRunning = false;
    s.AbortEnumeration = false;
    Timer2->start();
}

void TForm4::SpeedButton4Click()
{
    MainState &s = mainState();
    if (DeferWhileListing([this] { SpeedButton4Click(); }))
        return;
    if (!s.FilesMode)
        askToLeaveFolderMode();
    if (!s.FilesMode)
        return;

    OpenFilesRequest request = OpenDialog1;
    request.initialFolder = SettingsIni().readString(QStringLiteral("Form"), QStringLiteral("LastDir"), QString());
    request.fileName.clear();
    const OpenFilesResult result = prompter().openFiles(request);
    if (result.accepted) {
        CloseGuide();
        QSet<QString> captions = captionsOf(ListModel);
        for (const QString &path : result.files) {
            if (captions.contains(path))
                continue;
            AddListItem(path, QString(), QString(), QStringLiteral("ft"));
            captions.insert(path);
            if (ListModel->count() == 1 && !ui->CheckBox2->isHidden())
                ui->CheckBox2->setChecked(true);
        }
        SettingsIni().writeString(QStringLiteral("Form"), QStringLiteral("LastDir"), ExtractFilePath(result.fileName));
        s.FilesMode = true;
        s.ProbeCount = 0;
    }
    UpdateListCounts(-1);
}

void TForm4::Add1Click()
{
    SpeedButton4Click();
}

void TForm4::WMDropFiles(const QStringList &dropped)
{
    MainState &s = mainState();
    QStringList paths;
    for (const QString &p : dropped)
        paths.append(QDir::cleanPath(QDir::current().absoluteFilePath(p)));
    CloseGuide();
    if (paths.size() == 1 && folderExists(paths.at(0))) {
        RequestEnumeration(paths.at(0), true);
        return;
    }
    if (DeferWhileListing([this, paths] { WMDropFiles(paths); }))
        return;
    if (!s.FilesMode)
        askToLeaveFolderMode();
    if (!s.FilesMode)
        return;
    QSet<QString> captions = captionsOf(ListModel);
    for (const QString &path : paths) {
        if (!pathExists(path) || captions.contains(path))
            continue;
        AddListItem(path, QString(), QString(), QString());
        captions.insert(path);
    }
    UpdateListCounts(ListModel->count());
}

void TForm4::ComboBox1Select()
{
    MainState &s = mainState();
    m_folderItemIndex = ui->ComboBox1->currentIndex();
    s.FolderTextSetByProgram = true;
    ArmListing();
}

void TForm4::ComboBox1KeyDown(QKeyEvent *event)
{
    MainState &s = mainState();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (s.FilesMode && ListModel->count() > 0 && confirm(joined(21, 22)))
            ClearList();
        if (s.FilesMode && ListModel->count() > 0)
            return;
        if (m_folderItemIndex != -1 && m_folderItemIndex < ui->ComboBox1->count()) {
            s.FolderTextSetByProgram = true;
            ui->ComboBox1->setEditText(ui->ComboBox1->itemText(m_folderItemIndex));
        }
        ArmListing();
    } else if (event->key() == Qt::Key_Delete && m_folderItemIndex != -1 &&
               m_folderItemIndex < ui->ComboBox1->count()) {
        const QString text = ui->ComboBox1->currentText();
        ui->ComboBox1->removeItem(m_folderItemIndex);
        ui->ComboBox1->setEditText(text);
        m_folderItemIndex = -1;
    }
}

void TForm4::ComboBox1DropDown()
{
    MainState &s = mainState();
    s.FolderTextBeforeDropDown = ui->ComboBox1->currentText();
    s.FolderTextSetByProgram = false;
}

void TForm4::ComboBox1CloseUp()
{
    const MainState &s = mainState();
    if (!s.FolderTextSetByProgram)
        ui->ComboBox1->setEditText(s.FolderTextBeforeDropDown);
}

void TForm4::ensurePathMenuBuilt()
{
    MainState &s = mainState();
    if (!s.PathMenuPending)
        return;
    auto add = [this](const QString &caption, int tag, const QString &path = QString()) {
        QAction *action = PopupMenu3->addAction(caption);
        action->setData(tag);
        action->setProperty("folder", path);
        return action;
    };
    // The places a user would open: home, the root, and mounted media.
    QStringList volumes;
    volumes << QDir::homePath() << QStringLiteral("/");
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (isUserVolume(volume) && !volumes.contains(volume.rootPath()))
            volumes << volume.rootPath();
    }
    for (const QString &volume : volumes)
        add(volume, 0, volume);
    PopupMenu3->addSeparator()->setData(97);
    add(GetLangText(181), 98);
    PopupMenu3->addSeparator()->setData(99);
    if (!SettingsIni().readString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), QString()).isEmpty())
        add(GetLangText(415), 100);
    s.PathMenuPending = false;
}

void TForm4::SpeedButton17MouseUp(const QPoint &pos)
{
    ensurePathMenuBuilt();
    PopupMenu3->popup(ui->SpeedButton17->mapToGlobal(pos));
}

void TForm4::FolderClick(QAction *item)
{
    QString folder;
    switch (item->data().toInt()) {
    case 1:
        folder = specialFolderPath(SpecialFolder::Music);
        break;
    case 2:
        folder = specialFolderPath(SpecialFolder::Pictures);
        break;
    case 3:
        folder = specialFolderPath(SpecialFolder::Desktop);
        break;
    case 4:
        folder = specialFolderPath(SpecialFolder::Documents);
        break;
    case 0:
        folder = item->property("folder").toString();
        break;
    case 100:
        folder = SettingsIni().readString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), QString());
        break;
    case 98:
        if (showMessage(GetLangText(234), GetLangText(299), BoxIcon::Question, BoxButtons::YesNo) == BoxAnswer::Yes)
            CleanDesktopShortcuts();
        return;
    default:
        return;
    }
    if (folderExists(folder))
        RequestEnumeration(folder, true);
}

void TForm4::CleanDesktopShortcuts()
{
    const QString desktop = specialFolderPath(SpecialFolder::Desktop);
    FolderReader reader;
    if (desktop.isEmpty() || !folderExists(desktop) || !reader.open(desktop))
        return;
    EntryInfo entry;
    while (reader.next(entry)) {
        if (entry.isFolder)
            continue;
        const qsizetype dot = entry.name.lastIndexOf(u'.');
        if (dot < 0 || entry.name.mid(dot).toLower() != QLatin1String(".lnk"))
            continue;
        // "Editor.exe.lnk" -> "Editor.lnk": one more extension is cut before ".lnk".
        QString base = entry.name.left(dot);
        const qsizetype inner = base.lastIndexOf(u'.');
        if (inner >= 0)
            base.truncate(inner);
        renameNoReplace(desktop + entry.name, desktop + base + entry.name.mid(dot));
    }
}

void TForm4::SpeedButton16Click()
{
    MainState &s = mainState();
    if (s.BackHistory.isEmpty()) {
        ui->SpeedButton16->setEnabled(false);
        return;
    }
    const QString top = s.BackHistory.first();
    if (top == QLatin1String("?")) {
        s.BackHistory.removeFirst();
        ui->ComboBox1->setEditText(s.BackHistory.value(0));
        m_folderItemIndex = -1;
        if (!s.BackHistory.isEmpty())
            s.BackHistory.removeFirst();
        s.NavigatingBack = true;
        if (s.EnumerationRunning) {
            // Listed once the running listing stopped; the flag lasts until then.
            ArmListing();
        } else {
            s.AbortEnumeration = false;
            EnumerateFolder();
            s.NavigatingBack = false;
        }
    } else if (top == QLatin1String("*")) {
        if (DeferWhileListing([this] { SpeedButton16Click(); }))
            return;
        ui->ComboBox1->setEditText(QString());
        s.FilesMode = true;
        s.BackHistory.removeFirst();
        ClearList();
        while (!s.BackHistory.isEmpty() && s.BackHistory.first() != QLatin1String("*") &&
               s.BackHistory.first() != QLatin1String("?")) {
            AddListItem(s.BackHistory.first(), QString(), QString(), QString());
            s.BackHistory.removeFirst();
        }
        UpdateListCounts(ListModel->count());
    }
    if (s.BackHistory.isEmpty())
        ui->SpeedButton16->setEnabled(false);
}

void TForm4::SpeedButton15Click()
{
    const MainState &s = mainState();
    QString p = s.ShownFolder;
    while (p.endsWith(u'/'))
        p.chop(1);
    // The root has no parent: the Folder button opens instead.
    if (p.isEmpty()) {
        SpeedButton3Click();
        return;
    }
    p = ExtractFilePath(p);
    if (folderExists(p))
        RequestEnumeration(p, false);
    else
        SpeedButton3Click();
}

void TForm4::Refresh1Click()
{
    MainState &s = mainState();
    if (s.FilesMode) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        std::vector<int> gone;
        for (int i = ListModel->count() - 1; i >= 0; --i) {
            if (!pathExists(ListModel->row(i).caption))
                gone.push_back(i);
        }
        ListModel->removeRowsAt(gone);
        QApplication::restoreOverrideCursor();
        UpdateListCounts(-1);
    } else if (s.EnumerationRunning) {
        // Listed again once the running listing stopped; the flag lasts until then.
        s.RefreshingList = true;
        ArmListing();
    } else {
        s.AbortEnumeration = false;
        s.RefreshingList = true;
        EnumerateFolder();
        s.RefreshingList = false;
    }
}
