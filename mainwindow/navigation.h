// Navigation: which folder the list shows next and which chosen files it holds. A request
// for a folder puts it into the folder box and arms Timer4, which lists it once no listing
// runs; a command that must not run inside a listing waits for it. The Folder and Files
// buttons, drops, the folder box's keys, Back, Upper directory, Refresh and the listing
// itself. The main window's handlers call it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class FileListPanel;
class FolderBox;
class QAbstractButton;
class QKeyEvent;
class QTimer;
struct OpenFilesRequest;

class Navigator
{
public:
    struct Controls
    {
        QAbstractButton *backButton;
        // Timer4: lists the folder box's folder once no listing runs.
        QTimer *listTimer;
        // Runs the command waiting for the running listing once it has ended.
        QTimer *pendingTimer;
        // Timer2, the main window's housekeeping, rests while a folder is read.
        QTimer *housekeeping;
    };
    Navigator(const Controls &controls, FolderBox &folderBox, FileListPanel &list);

    // Lists the folder box's folder now (EnumerateFolder).
    void listFolder();
    void requestListing(const QString &folder, bool setByProgram);
    void armListing();
    // While a listing or another job on the rows runs: the command waits for it (true; one
    // command waits, the newest). deferWhileListing also stops the job and drops a listing
    // still waiting to start (navigation, which replaces the rows); waitForListing lets the
    // job finish and a requested listing run first, then acts on their rows (commands on the
    // rows).
    bool deferWhileListing(std::function<void()> command);
    bool waitForListing(std::function<void()> command);
    void runPendingCommand();
    void listTimerTick();
    // The window closes: a running job stops at once and nothing starts after it.
    void endJobs();

    // Runs work as a job on the rows (see runJob): other commands on the rows wait for it,
    // and a request for a folder stops it (keepGoing then returns false).
    void runRowJob(const std::function<void(const std::function<bool()> &keepGoing)> &work) { runJob(work); }

    // Sorts the rows by the listing's sort order, letting events run; a request for a folder
    // or a close stops it, the rows then keep their order.
    void sortRows();

    void folderButton();
    void filesButton(const OpenFilesRequest &dialog);
    // Dropped items, as the system's bytes (names that are not valid UTF-8 keep them).
    void drop(const QList<QByteArray> &paths);
    void folderBoxPicked();
    void folderBoxKey(QKeyEvent *event);
    void back();
    void upper();
    void refresh();

private:
    // Runs work as a job on the rows (see ListingState::Start): housekeeping rests and the
    // hourglass shows; work gets the stop test that lets events run.
    void runJob(const std::function<void(const std::function<bool()> &keepGoing)> &work);
    bool askToLeaveFolderMode();
    void addFolderFiles(const QString &folder);
    bool removeEmptiedFolder();

    Controls m_c;
    FolderBox &m_box;
    FileListPanel &m_list;
};

// Closes the QuickStart guide when it shows.
void CloseGuide();
