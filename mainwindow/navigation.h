// Navigation: which folder the list shows next and which chosen files it holds. A request
// for a folder puts it into the folder box and arms Timer4, which lists it once no listing
// runs; a command that must not run inside a listing waits for it. The Folder and Files
// buttons, drops, the folder box's keys, Back, Upper directory, Refresh and the listing
// itself. The main window's handlers call it.
#pragma once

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
    bool deferWhileListing(std::function<void()> command);
    void runPendingCommand();
    void listTimerTick();

    void folderButton();
    void filesButton(const OpenFilesRequest &dialog);
    void drop(const QStringList &paths);
    void folderBoxPicked();
    void folderBoxKey(QKeyEvent *event);
    void back();
    void upper();
    void refresh();

private:
    bool askToLeaveFolderMode();
    void addFolderFiles(const QString &folder);
    bool removeEmptiedFolder();

    Controls m_c;
    FolderBox &m_box;
    FileListPanel &m_list;
};

// Closes the QuickStart guide when it shows.
void CloseGuide();
