// The program test base.
#include "program_fixture.h"

#include "editor_state.h"
#include "engine_state.h"
#include "file_list_model.h"
#include "input_history.h"
#include "main_window.h"
#include "options.h"
#include "program_windows.h"
#include "rename_journal.h"
#include "text_file.h"
#include "user_folders_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#ifndef TORVANE_SOURCE_DIR
#error "TORVANE_SOURCE_DIR must name the source tree"
#endif
#ifndef TORVANE_SHELL_PATH
#error "TORVANE_SHELL_PATH must name the built file-manager helper"
#endif

void ProgramTest::SetUp()
{
    // Everything the test makes lives under m_dir.
    ASSERT_TRUE(m_dir.isValid());
    // The user folders and the working folder of this test alone; TearDown gives the process
    // its own back.
    for (const char *name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_DIRS", "XDG_RUNTIME_DIR"})
        m_environmentBefore.append({QByteArray(name), qgetenv(name)});
    // Redirected only after the saved values were taken, so that TearDown restores the process's
    // own.
    UseUserFoldersBelow(m_dir.path() + QStringLiteral("/user"));
    m_workingFolderBefore = QDir::currentPath();
    QDir().mkpath(m_dir.path() + QStringLiteral("/cwd"));
    QDir::setCurrent(m_dir.path() + QStringLiteral("/cwd"));
    // The trailing slash lets names be appended directly.
    m_programFolder = m_dir.path() + QStringLiteral("/program/");
    QDir().mkpath(m_programFolder + QStringLiteral("Languages"));
    const QDir shipped(QStringLiteral(TORVANE_SOURCE_DIR "/resources/Languages"));
    for (const QString &name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name), m_programFolder + QStringLiteral("Languages/") + name);
    // The file-manager helper beside the program, as in the build folder.
    QFile::link(QStringLiteral(TORVANE_SHELL_PATH), m_programFolder + QStringLiteral("torvane-shell"));
    // The prompter is installed before any window can ask for it.
    prompter = &installScriptedPrompter();
    // Without a registry entry, this program folder is also the data folder that writeSettings
    // writes into.
    resetProgram(m_programFolder + QStringLiteral("torvane"));
}

void ProgramTest::resetProgram(const QString &programFile)
{
    resetMainState();
    resetProgramOptions();
    resetListingState();
    resetEditorState();
    resetInputHistory();
    resetEngineState();
    resetRenameJournal();
    // ProgramFile is set after all the resets, and start passes it as the first argument.
    mainState().ProgramFile = programFile;
}

void ProgramTest::TearDown()
{
    // Windows are destroyed while the test's working folder and environment are still in place.
    stop();
    QDir::setCurrent(m_workingFolderBefore);
    for (const auto &[name, value] : m_environmentBefore)
        qputenv(name.constData(), value);
}

TForm4 *ProgramTest::start(const QStringList &arguments)
{
    QStringList args{mainState().ProgramFile};
    args.append(arguments);
    createProgramWindows(args);
    main = forms().Form4;
    // Looked up only after the windows exist.
    ui = FindMainControls(main);
    return main;
}

void ProgramTest::stop()
{
    if (main) {
        destroyProgramWindows();
        main = nullptr;
        // A fresh MainControls leaves no pointers into destroyed windows.
        ui = MainControls();
    }
}

TForm4 *ProgramTest::restart(const QStringList &arguments)
{
    stop();
    resetProgram(m_programFolder + QStringLiteral("torvane"));
    return start(arguments);
}

void ProgramTest::runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Processes events for ms milliseconds, in slices of at most 5 ms.
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool ProgramTest::tick(QTimer *timer)
{
    // Returns false without firing when the timer is missing or not running, so a test can tell
    // whether the program had started it.
    if (!timer || !timer->isActive())
        return false;
    fire(timer);
    return true;
}

void ProgramTest::fire(QTimer *timer)
{
    // Emits timeout at once, and connected slots finish before fire returns; the timer's own
    // schedule is left as it was.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

bool ProgramTest::drop(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return dropUrls(urls);
}

bool ProgramTest::dropUrls(const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    // Drag-enter comes first so the window can accept it; the drop is sent either way at the same
    // point, and only the enter's acceptance is returned.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main, &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main, &event);
    return enter.isAccepted();
}

void ProgramTest::openListMenu()
{
    emit ui.ListView1->customContextMenuRequested(QPoint(1, 1));
    // Hides the popup shown in answer to the request.
    ui.PopupMenu2->hide();
}

bool ProgramTest::waitForFirstTick()
{
    // Fires Timer2 once only while the first tick is still pending, then reports whether the flag
    // has cleared.
    if (mainState().FirstTimerTick)
        tick(ui.Timer2);
    return !mainState().FirstTimerTick;
}

QString ProgramTest::dataFolder() const
{
    return mainState().DataFolder;
}

QString ProgramTest::home() const
{
    return QDir::homePath() + u'/';
}

QString ProgramTest::workingFolder() const
{
    return QDir::currentPath() + u'/';
}

QString ProgramTest::makeFolder(const QString &name)
{
    const QString path = m_dir.path() + QStringLiteral("/work/") + name + u'/';
    QDir().mkpath(path);
    return path;
}

QString ProgramTest::makeFile(const QString &path, const QByteArray &contents)
{
    // Parent folders are made first. If the open fails, nothing is written, but the path is still
    // returned.
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return path;
}

void ProgramTest::manyFiles(const QString &folder, int n)
{
    for (int i = 0; i < n; ++i) {
        // Names are zero-padded to five digits, so i = 42 gives "f00042" and the names sort by
        // number. Files are made empty, and no O_TRUNC keeps any that exist.
        const QByteArray path =
            QFile::encodeName(folder + QStringLiteral("f%1").arg(i, 5, 10, QLatin1Char('0')));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        // The assert returns from manyFiles at the first failure.
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
}

void ProgramTest::writeSettings(const QString &text)
{
    // Without a registry entry the program folder is the data folder.
    makeFile(m_programFolder + QStringLiteral("Settings.ini"), text.toUtf8());
}

QString ProgramTest::settingsFile() const
{
    return dataFolder() + QStringLiteral("Settings.ini");
}

namespace {

// The "key=value" lines of a section of a settings file, in file order.
QList<std::pair<QString, QString>> sectionLines(const QString &file, const QString &section)
{
    QStringList lines;
    readTextLines(file, lines);
    QList<std::pair<QString, QString>> pairs;
    bool inside = false;
    for (const QString &line : lines) {
        if (line.startsWith(u'[')) {
            // Header names compare without case. Lines before the first header are skipped, and a
            // section that appears twice contributes both parts.
            inside = line.compare(u'[' + section + u']', Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (inside && eq >= 0)
            pairs.append({line.left(eq), line.mid(eq + 1)});
    }
    return pairs;
}

} // namespace

QStringList ProgramTest::settingsKeys(const QString &section) const
{
    QStringList keys;
    for (const auto &[key, value] : sectionLines(settingsFile(), section))
        keys.append(key);
    return keys;
}

QMap<QString, QString> ProgramTest::settingsSection(const QString &section) const
{
    QMap<QString, QString> values;
    for (const auto &[key, value] : sectionLines(settingsFile(), section))
        values.insert(key, value);
    return values;
}

void ProgramTest::list(const QString &folder)
{
    ui.ComboBox1->setEditText(folder);
    // The folder is typed into the combo box, then read directly rather than through a signal.
    main->EnumerateFolder();
}

void ProgramTest::addRows(const QStringList &paths)
{
    for (const QString &path : paths)
        main->AddListItem(path, QString(), QString(), QString());
}

void ProgramTest::chooseFiles(const QStringList &paths)
{
    main->ClearList();
    // The list is cleared and FilesMode is set before any row is added.
    mainState().FilesMode = true;
    addRows(paths);
}

QStringList ProgramTest::captions() const
{
    QStringList c;
    for (int i = 0; i < ui.ListModel->count(); ++i)
        c.append(ui.ListModel->row(i).caption);
    return c;
}

QString ProgramTest::status() const
{
    return ui.StatusBar1->panelText(0);
}

WhileReading::WhileReading(std::function<void()> interrupt) : m_interrupt(std::move(interrupt))
{
    // A zero interval polls on each pass of the event loop. The first pass that finds an
    // enumeration running stops the poll and calls interrupt exactly once. The lambda captures
    // this, so the object must stay where it is.
    m_poll.setInterval(0);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        if (!listingState().EnumerationRunning)
            return;
        m_poll.stop();
        m_interrupt();
    });
    m_poll.start();
}

std::optional<int> ProgramTest::interruptRead(const std::function<void()> &begin,
                                              const std::function<void()> &interrupt)
{
    std::optional<WhileReading> reading;
    std::optional<int> rowsWhenEnded;
    QObject context; // a call still pending when this returns is dropped
    // begin runs from the event loop that waitFor spins, and the poll can only fire from events
    // processed while begin runs; rowsWhenEnded is the row count just after begin returns.
    QTimer::singleShot(0, &context, [&] {
        reading.emplace(interrupt);
        begin();
        rowsWhenEnded = ui.ListModel->count();
    });
    // Waits at most 30000 ms (30 s) and gives nullopt when the time runs out.
    if (!waitFor([&] { return rowsWhenEnded.has_value(); }, 30000))
        return std::nullopt;
    return rowsWhenEnded;
}
