// Navigation between folders and choosing files.
#include "navigation.h"

#include "event_pump.h"
#include "file_list_model.h"
#include "file_list_panel.h"
#include "file_system.h"
#include "file_texts.h"
#include "folder_add_window.h"
#include "folder_box.h"
#include "folder_listing.h"
#include "language_table.h"
#include "listing_state.h"
#include "main_state.h"
#include "options.h"
#include "program_windows.h"
#include "prompter.h"
#include "quickstart_window.h"
#include "recycle_bin.h"
#include "timer_util.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>

namespace {

// An OK/Cancel question of two texts joined by a line break; true for OK.
bool confirm(int first, int second)
{
    return showMessage(GetLangText(first) + u'\n' + GetLangText(second), GetLangText(299), BoxIcon::Question,
                       BoxButtons::OkCancel) == BoxAnswer::Ok;
}

} // namespace

void CloseGuide()
{
    TForm12 *guide = forms().Form12;
    if (guide && guide->isVisible())
        guide->close();
}

Navigator::Navigator(const Controls &controls, FolderBox &folderBox, FileListPanel &list)
    : m_c(controls), m_box(folderBox), m_list(list)
{
}

void Navigator::listFolder()
{
    MainState &s = mainState();
    ListingState &l = listingState();
    // Never a listing inside a listing: the request waits for the running one to stop.
    if (l.EnumerationRunning)
        return armListing();
    const QString text = FolderToList(m_box.text(), m_box.textTyped());
    m_box.showText(text);
    if (!folderExists(text)) {
        l.DropMarks();
        showMessage(GetLangText(230), GetLangText(295), BoxIcon::Information);
        return;
    }
    // Housekeeping stops; the view being left goes on the Back history.
    m_c.housekeeping->stop();
    if (l.TakeRecordingDecision(s.RenameJustDone) && RecordViewLeft(l.BackHistory, m_list.model()))
        m_c.backButton->setEnabled(true);
    s.RenameJustDone = false;
    const QString folder = withTrailingSlash(text);
    if (folder != text)
        m_box.showText(folder);

    // The listing runs: requests from now on stop it. Events run between entries, and the
    // old rows stay on screen (and reach their own items) until the new ones replace them.
    s.ProbeCount = 0;
    l.Start();
    CloseGuide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EventPump pump;
    const auto keepGoing = [&] {
        pump.pump();
        return !l.AbortEnumeration;
    };
    const ProgramOptions &o = programOptions();
    FolderRows rows = ReadFolderRows(folder, {o.Showhiddenfile, o.Showsysfile}, keepGoing);
    s.ProbeCount = rows.fileCount;
    s.ShownFolder = folder;
    s.FilesMode = false;
    m_list.showListing(rows, keepGoing);
    QApplication::restoreOverrideCursor();

    // Done reading: the chosen column sort applies again. A folder emptied by a run that
    // moved its items away goes to the Trash, but only when it was read fully and nothing
    // but empty folders is left in it.
    const bool stopped = l.AbortEnumeration;
    if (m_list.count() > 0 && !stopped && l.Sort.AppliesAfterListing())
        SortListRows(m_list.model(), l.Sort, keepGoing);
    const bool returned = std::exchange(s.ReturnedFromRun, false);
    const bool removed =
        returned && rows.readFully && !stopped && m_list.count() == 0 && removeEmptiedFolder();
    m_list.finishListing(!removed, rows.readFully);
    m_c.housekeeping->start();
    l.Finish();
}

bool Navigator::removeEmptiedFolder()
{
    const QString shown = mainState().ShownFolder;
    // No event runs between the probe and the move to the Trash, so nothing the program does
    // can put an item into the folder in between.
    if (!TreeHoldsNoItem(shown))
        return false;
    // A folder the Trash did not take stays listed.
    if (!DeleteToRecycleBin(shown.size() > 1 ? shown.chopped(1) : shown))
        return false;
    upper();
    return true;
}

void Navigator::requestListing(const QString &folder, bool setByProgram)
{
    m_box.setText(folder);
    if (setByProgram)
        mainState().FolderTextSetByProgram = true;
    armListing();
}

void Navigator::armListing()
{
    listingState().RequestListing();
    startTimerIfInactive(m_c.listTimer);
}

bool Navigator::deferWhileListing(std::function<void()> command)
{
    if (!listingState().DeferCommand(std::move(command), true))
        return false;
    // A listing still waiting for the running one is dropped: this command is newer.
    m_c.listTimer->stop();
    startTimerIfInactive(m_c.pendingTimer);
    return true;
}

bool Navigator::waitForListing(std::function<void()> command)
{
    if (!listingState().DeferCommand(std::move(command), false))
        return false;
    // A folder requested before still gets listed; the command then acts on its rows.
    startTimerIfInactive(m_c.pendingTimer);
    return true;
}

void Navigator::endJobs()
{
    listingState().EndAll();
    m_c.listTimer->stop();
    m_c.pendingTimer->stop();
}

void Navigator::runJob(const std::function<void(const std::function<bool()> &keepGoing)> &work)
{
    ListingState &l = listingState();
    const bool housekeeping = m_c.housekeeping->isActive();
    m_c.housekeeping->stop();
    l.Start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EventPump pump;
    work([&] {
        pump.pump();
        return !l.AbortEnumeration;
    });
    QApplication::restoreOverrideCursor();
    l.Finish();
    if (housekeeping)
        m_c.housekeeping->start();
}

void Navigator::sortRows()
{
    runJob([this](const std::function<bool()> &keepGoing) {
        SortListRows(m_list.model(), listingState().Sort, keepGoing);
    });
}

void Navigator::runPendingCommand()
{
    std::function<void()> command;
    // The command also waits for a listing requested before it.
    if (m_c.listTimer->isActive() || !listingState().TakePendingCommand(command))
        return; // the timer keeps waiting
    m_c.pendingTimer->stop();
    if (command)
        command();
}

void Navigator::listTimerTick()
{
    if (!listingState().ReadyToList())
        return; // waits for the running listing to stop
    m_c.listTimer->stop();
    listFolder();
}

// Folder mode to files mode after the user agreed; Back then returns to the folder.
bool Navigator::askToLeaveFolderMode()
{
    MainState &s = mainState();
    if (!confirm(232, 233))
        return false;
    if (!s.ShownFolder.isEmpty()) {
        listingState().BackHistory.pushFolder(s.ShownFolder);
        m_c.backButton->setEnabled(true);
    }
    m_box.showText(QString());
    m_list.clear();
    s.FilesMode = true;
    return true;
}

void Navigator::folderButton()
{
    MainState &s = mainState();
    if (deferWhileListing([this] { folderButton(); }))
        return;
    s.FolderAddChoice = 0;
    forms().Form9->exec();
    if (s.FolderAddChoice == 1) {
        if (s.FilesMode && m_list.count() > 0 && confirm(21, 22))
            m_list.clear();
        if (!s.FilesMode || m_list.count() == 0) {
            const QString folder = prompter().browseForFolder(GetLangText(23), ShownFolderOrHome());
            if (!folder.isEmpty()) {
                m_box.setText(folder);
                listingState().PrepareListing(ListingCause::Direct);
                listFolder();
            }
        }
    } else if (s.FolderAddChoice == 2) {
        if (!s.FilesMode && confirm(24, 25)) {
            m_box.showText(QString());
            m_list.clear();
            s.FilesMode = true;
        }
        if (s.FilesMode) {
            const QString folder = prompter().browseForFolder(GetLangText(26), ShownFolderOrHome());
            if (!folder.isEmpty())
                addFolderFiles(folder);
        }
        m_list.showItemCount();
    }
}

void Navigator::addFolderFiles(const QString &folder)
{
    if (forms().Form12)
        forms().Form12->hide();
    runJob([&](const std::function<bool()> &keepGoing) {
        m_list.addFolderFiles(withTrailingSlash(folder), keepGoing);
    });
}

void Navigator::filesButton(const OpenFilesRequest &dialog)
{
    MainState &s = mainState();
    if (deferWhileListing([this, dialog] { filesButton(dialog); }))
        return;
    if (!s.FilesMode && !askToLeaveFolderMode())
        return;
    OpenFilesRequest request = dialog;
    request.initialFolder =
        SettingsIni().readString(QStringLiteral("Form"), QStringLiteral("LastDir"), QString());
    request.fileName.clear();
    const OpenFilesResult result = prompter().openFiles(request);
    if (result.accepted) {
        CloseGuide();
        m_list.addNewPaths(result.files, QStringLiteral("ft"), true);
        SettingsIni().writeString(QStringLiteral("Form"), QStringLiteral("LastDir"),
                                  ExtractFilePath(result.fileName));
        s.FilesMode = true;
        s.ProbeCount = 0;
    }
    m_list.updateCounts(-1);
}

namespace {

// A dropped path made absolute from the working folder and cleaned of "." and ".." parts.
QByteArray absoluteDropped(const QByteArray &path)
{
    return systemPath(absolutePath(decodeSystemName(path)));
}

} // namespace

void Navigator::drop(const QList<QByteArray> &dropped)
{
    QList<QByteArray> paths;
    for (const QByteArray &p : dropped)
        paths.append(absoluteDropped(p));
    CloseGuide();
    if (paths.size() == 1 && folderExistsAt(paths.at(0)))
        return requestListing(decodeSystemName(paths.at(0)), true);
    if (deferWhileListing([this, paths] { drop(paths); }))
        return;
    if (!mainState().FilesMode && !askToLeaveFolderMode())
        return;
    // Items gone meanwhile are left out.
    m_list.addNewSystemPaths(paths, QString());
    m_list.updateCounts(m_list.count());
}

void Navigator::folderBoxPicked()
{
    m_box.itemPicked();
    mainState().FolderTextSetByProgram = true;
    armListing();
}

void Navigator::folderBoxKey(QKeyEvent *event)
{
    MainState &s = mainState();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (s.FilesMode && m_list.count() > 0 && confirm(21, 22))
            m_list.clear();
        if (s.FilesMode && m_list.count() > 0)
            return;
        if (m_box.takeChosenItem())
            s.FolderTextSetByProgram = true;
        armListing();
    } else if (event->key() == Qt::Key_Delete) {
        m_box.deleteChosenItem();
    }
}

void Navigator::back()
{
    ListingState &l = listingState();
    if (!l.BackHistory.isEmpty() && l.BackHistory.entries().first().kind == BackEntry::Kind::Folder) {
        m_box.setText(l.BackHistory.pop().folder);
        if (l.PrepareListing(ListingCause::Back))
            listFolder();
        else
            armListing(); // listed once the running listing stopped; the mark lasts until then
    } else if (!l.BackHistory.isEmpty()) {
        if (deferWhileListing([this] { back(); }))
            return;
        m_box.showText(QString());
        mainState().FilesMode = true;
        const BackEntry entry = l.BackHistory.pop();
        m_list.clear();
        // The rows come back the last one first; a file gone meanwhile is left out.
        for (qsizetype i = entry.files.size() - 1; i >= 0; --i)
            m_list.addPath(entry.files.at(i), QString(), QString(), QString());
        m_list.updateCounts(m_list.count());
    }
    if (l.BackHistory.isEmpty())
        m_c.backButton->setEnabled(false);
}

void Navigator::upper()
{
    QString p = mainState().ShownFolder;
    while (p.endsWith(u'/'))
        p.chop(1);
    // The root has no parent: the Folder button opens instead.
    p = p.isEmpty() ? QString() : ExtractFilePath(p);
    if (folderExists(p))
        requestListing(p, false);
    else
        folderButton();
}

void Navigator::refresh()
{
    if (mainState().FilesMode) {
        if (waitForListing([this] { refresh(); }))
            return;
        runJob([this](const std::function<bool()> &keepGoing) { m_list.dropMissingRows(keepGoing); });
    } else if (listingState().PrepareListing(ListingCause::Refresh)) {
        listFolder();
    } else {
        armListing(); // listed again once the running listing stopped; the mark lasts until then
    }
}
