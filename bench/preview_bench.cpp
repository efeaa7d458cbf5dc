// One realtime preview refresh on a folder of 100,000 files, the way a user causes it: the
// folder is listed in the main window, the Remove operation opens the editor, and a key typed
// into the "Remove String 1" box refreshes the Preview window's rows. Times the keystroke
// until the rows (the preview limit and its notice row) are in the list and painted; prints
// the median of 20 refreshes as "preview refresh: N ms".
//
// The refresh runs through the editor and the engine's preview pass. Where they cannot be
// driven (no editor opens, no "Edit1" box, no rows arrive) the program says what is missing
// and reports no figure.
#include "editor_window.h"
#include "listing_state.h"
#include "main_state.h"
#include "main_window.h"
#include "preview_window.h"
#include "program_windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRefreshes = 20;
// The preview limit's rows and the notice that the limit was reached.
constexpr int kExpectedRows = 20 + 1;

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

bool makeFiles(const QString &folder, int n)
{
    QDir().mkpath(folder);
    for (int i = 0; i < n; ++i) {
        const QByteArray path =
            QFile::encodeName(folder + QStringLiteral("f%1.txt").arg(i, 6, 10, QLatin1Char('0')));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

QWidget *visibleEditor()
{
    QWidget *editor = forms().Form1;
    return editor && editor->isVisible() ? editor : nullptr;
}

// Runs inside the editor's modal loop. Returns the times in ms, or an empty list with the
// reason in `missing`.
std::vector<double> measure(QString &missing)
{
    std::vector<double> times;
    if (!waitFor([] { return visibleEditor() != nullptr; }, 3000)) {
        missing = QStringLiteral("the Remove operation did not open the editor");
        return times;
    }
    auto *box = visibleEditor()->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    TForm6 *preview = forms().Form6;
    if (!box || !box->isVisible()) {
        missing = QStringLiteral("the editor shows no \"Remove String 1\" box (Edit1)");
        return times;
    }
    box->setFocus();
    box->setText(QStringLiteral("f"));
    if (!waitFor([&] { return preview->RowCount() == kExpectedRows; }, 10000)) {
        missing = QStringLiteral("typing in Edit1 brought %1 preview rows, not %2")
                      .arg(preview->RowCount())
                      .arg(kExpectedRows);
        return times;
    }
    // Rows written since the keystroke: a refresh empties the list and writes it anew.
    int written = 0;
    QObject::connect(preview->List()->model(), &QAbstractItemModel::rowsInserted, preview,
                     [&](const QModelIndex &, int first, int last) { written += last - first + 1; });
    // One refresh to warm up, then the measured ones. Typing "0" and erasing it again keeps
    // the box filled, so that every keystroke refreshes.
    for (int i = 0; i <= kRefreshes; ++i) {
        const Qt::Key key = i % 2 == 0 ? Qt::Key_0 : Qt::Key_Backspace;
        QCoreApplication::processEvents();
        written = 0;
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(box, key);
        const bool shown =
            waitFor([&] { return written >= kExpectedRows && preview->RowCount() == kExpectedRows; }, 10000);
        preview->List()->viewport()->repaint();
        const double ms = clock.nsecsElapsed() / 1e6;
        if (!shown) {
            missing = QStringLiteral("a keystroke in Edit1 left %1 preview rows").arg(preview->RowCount());
            return {};
        }
        if (i > 0)
            times.push_back(ms);
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    const int files = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir root;
    const QString base = root.path();
    for (const char *sub : {"/home", "/home/.config", "/home/.local/share", "/etc", "/program"})
        QDir().mkpath(base + QString::fromLatin1(sub));
    qputenv("HOME", QFile::encodeName(base + "/home"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/home/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/home/.local/share"));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(base + "/etc"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const QString folder = base + QStringLiteral("/many/");
    if (!makeFiles(folder, files)) {
        std::fprintf(stderr, "cannot create the files in %s\n", qPrintable(folder));
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    resetMainState();
    mainState().ProgramFile = base + QStringLiteral("/program/torvane");
    createProgramWindows({mainState().ProgramFile});
    TForm4 *main = forms().Form4;
    waitFor([] { return !mainState().FirstTimerTick; }, 5000);

    // The folder in the main window's list, as the folder box lists it.
    main->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(folder);
    main->EnumerateFolder();
    waitFor([] { return !listingState().EnumerationRunning; }, 60000);

    // The editor is modal: the measurement runs inside its loop, then leaves it.
    QString missing;
    std::vector<double> times;
    QTimer::singleShot(0, main, [&] {
        times = measure(missing);
        if (QWidget *editor = visibleEditor())
            editor->close();
    });
    main->findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"))->click();
    waitFor([&] { return !times.empty() || !missing.isEmpty(); }, 30000);

    int result = 0;
    if (times.empty()) {
        std::printf("preview refresh: not measured (%s)\n",
                    qPrintable(missing.isEmpty() ? QStringLiteral("no refresh happened") : missing));
        result = 2;
    } else {
        std::sort(times.begin(), times.end());
        const double median = (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
        std::printf("files: %d\n", files);
        std::printf("preview refresh: %.1f ms\n", median);
        std::printf("fastest %.1f ms, slowest %.1f ms\n", times.front(), times.back());
    }
    destroyProgramWindows();
    return result;
}
