// What the benchmarks that drive the real windows share: user folders of their own under a
// temporary folder, the offscreen platform, many empty files made quickly, waiting in the
// event loop, the program's windows, the editor opened on a folder as the launcher opens it,
// a prompter that answers without a person, and the memory figures.
#pragma once

#include "editor_scope_group.h"
#include "editor_window.h"
#include "listing_state.h"
#include "main_state.h"
#include "main_window.h"
#include "program_windows.h"
#include "prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

// HOME, the XDG folders and a program folder below base; the offscreen platform unless
// another one was asked for. Call before the QApplication exists.
inline void useFoldersBelow(const QString &base)
{
    for (const char *sub : {"/home", "/home/.config", "/home/.local/share", "/etc", "/program"})
        QDir().mkpath(base + QString::fromLatin1(sub));
    qputenv("HOME", QFile::encodeName(base + "/home"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/home/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/home/.local/share"));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(base + "/etc"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Empty files folder + name(i) for i = 0 .. n-1.
inline bool makeFiles(const QString &folder, int n, const std::function<QString(int)> &name)
{
    QDir().mkpath(folder);
    const QByteArray base = QFile::encodeName(folder);
    for (int i = 0; i < n; ++i) {
        const int fd =
            ::open((base + QFile::encodeName(name(i))).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

template<typename Pred>
bool waitFor(Pred done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The program's windows, as the entry point creates them, with the first housekeeping tick
// (the options) done.
inline void startProgram(const QString &programFolder)
{
    QApplication::setQuitOnLastWindowClosed(false);
    resetMainState();
    mainState().ProgramFile = programFolder + QStringLiteral("torvane");
    createProgramWindows({mainState().ProgramFile});
    waitFor([] { return !mainState().FirstTimerTick; }, 5000);
}

// Lists the folder in the main window, as the folder box does, and waits for the listing.
inline void listFolder(const QString &folder)
{
    TForm4 *main = forms().Form4;
    main->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(folder);
    main->EnumerateFolder();
    waitFor([] { return !listingState().EnumerationRunning; }, 120000);
}

// Opens the editor on the listed folder as the launcher does (the operation, the folder, the
// sample, the first scope; modal), and runs work() inside its modal loop. Returns when the
// editor has closed or returned to the list.
inline void inEditor(Operation operation, const QString &folder, const QString &sample,
                     const std::function<void(TForm1 *)> &work)
{
    MainState &s = mainState();
    s.CurrentOperation = operation;
    s.EditFolder = folder;
    s.EditItemList.clear();
    s.SampleItemPath = sample;
    s.EditScope = EditingScope::AllFiles;
    TForm1 *editor = forms().Form1;
    editor->Scope().SetBoxScope(EditingScope::AllFiles);
    editor->ShowEditorFace();
    QTimer::singleShot(0, editor, [editor, work] {
        work(editor);
        if (editor->isVisible())
            editor->close();
    });
    editor->ShowModalEditor();
}

// Answers every box with its default button (printing it) and every save dialog with the
// next file name given.
class BenchPrompter : public Prompter
{
public:
    QString saveAs;
    BoxAnswer messageBox(const MessageBoxRequest &request) override
    {
        std::printf("box: %s\n", qPrintable(request.text));
        return request.defaultButton;
    }
    QString browseForFolder(const QString &, const QString &) override { return QString(); }
    OpenFilesResult openFiles(const OpenFilesRequest &) override { return {}; }
    QString saveFile(const SaveFileRequest &) override { return saveAs; }
};

// The process's CPU time (user and system) in milliseconds.
inline double cpuMs()
{
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline long peakKb()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

inline long peakMb()
{
    return peakKb() / 1024;
}

} // namespace bench
