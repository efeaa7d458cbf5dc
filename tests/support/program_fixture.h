// Starting the program's windows in a test the way the entry point does.
#pragma once

#include "listing_state.h"
#include "main_controls.h"
#include "main_state.h"
#include "operation_printers.h"
#include "qt_printers.h"
#include "scripted_prompter.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

class TForm4;

// A Back entry in a failure message: "folder <path>" or "files {<paths>}".
inline void PrintTo(const BackEntry &entry, std::ostream *os)
{
    if (entry.kind == BackEntry::Kind::Folder) {
        *os << "folder ";
        PrintTo(entry.folder, os);
    } else {
        *os << "files ";
        PrintTo(entry.files, os);
    }
}

// For as long as it lives: calls interrupt() once, from the first event processing while a
// folder is read.
class WhileReading
{
public:
    explicit WhileReading(std::function<void()> interrupt);
    // Whether the call is still to come.
    bool waiting() const { return m_poll.isActive(); }

private:
    QTimer m_poll;
    std::function<void()> m_interrupt;
};

// Test base: fresh user folders and a working folder of its own, a program folder (with the
// shipped language files unless told otherwise), a scripted prompter, a fresh program state,
// and helpers to start and stop the windows.
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the windows with the given arguments (argument 0 is added).
    TForm4 *start(const QStringList &arguments = {});
    void stop();
    // Starts again as a new run would: the windows closed, a fresh state, the same program
    // folder, files and stores.
    TForm4 *restart(const QStringList &arguments = {});
    // A fresh program state (as a new process has) for the given program file.
    static void resetProgram(const QString &programFile);
    // Runs the event loop for the given time, or until done() is true.
    void runFor(int ms);
    template<typename Pred>
    bool waitFor(Pred done, int timeoutMs = 5000);
    // The next tick of an active timer of the main window, run at once instead of waited for;
    // false (and nothing run) when the timer is not active.
    bool tick(QTimer *timer);
    // A tick of the timer at once, whether it runs or not: its timeout runs the window's handler.
    static void fire(QTimer *timer);
    // Drops the paths (or file addresses) on the main window, as a file manager drops them:
    // the drag enters, then drops. Whether the window took the drag.
    bool drop(const QStringList &paths);
    bool dropUrls(const QList<QUrl> &urls);
    // The list's context menu as a right-click in the list opens it, closed again at once.
    void openListMenu();
    // The first tick of the housekeeping timer, which loads the options, run at once.
    bool waitForFirstTick();

    QString programFolder() const { return m_programFolder; }
    QString dataFolder() const;
    QString home() const;
    // The test's own working folder, with a trailing "/".
    QString workingFolder() const;
    // A fresh folder under the test's temporary folder, with a trailing "/".
    QString makeFolder(const QString &name);
    // Creates a file with the given contents and returns its path.
    QString makeFile(const QString &path, const QByteArray &contents = QByteArray("x"));
    // Files f00000, f00001 ... in the folder, quickly.
    void manyFiles(const QString &folder, int n);
    // Writes the settings file before start.
    void writeSettings(const QString &text);
    QString settingsFile() const;
    // One section of the settings file as written, read line by line here rather than by the
    // program's settings code: its keys in file order, and their raw values.
    QStringList settingsKeys(const QString &section) const;
    QMap<QString, QString> settingsSection(const QString &section) const;

    // Lists a folder the way the folder box's timer does.
    void list(const QString &folder);
    // Adds a row for each path, as the Files button does.
    void addRows(const QStringList &paths);
    // Replaces the list by rows for the given paths, chosen files as the Files button adds them.
    void chooseFiles(const QStringList &paths);
    // The list's captions in row order.
    QStringList captions() const;
    // The status bar's first panel.
    QString status() const;
    // The Back history, the newest entry first.
    static QList<BackEntry> backHistory() { return listingState().BackHistory.entries(); }
    // Calls begin() from the event loop (a listing or an adding that reads a large folder) and
    // interrupt() once, from the first event processing while the folder is read. Returns the
    // number of rows when begin() returned; none when it did not return within 30 s.
    std::optional<int> interruptRead(const std::function<void()> &begin,
                                     const std::function<void()> &interrupt);

    ScriptedPrompter *prompter = nullptr;
    TForm4 *main = nullptr;
    // The main window's controls, found again at every start.
    MainControls ui;

private:
    QTemporaryDir m_dir;
    QString m_programFolder;
    QString m_workingFolderBefore;
    QList<std::pair<QByteArray, QByteArray>> m_environmentBefore;
};

template<typename Pred>
bool ProgramTest::waitFor(Pred done, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 5) {
        if (done())
            return true;
        runFor(5);
    }
    return done();
}
