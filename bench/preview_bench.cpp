// One realtime preview refresh on a folder of 500,000 files, the way a user causes it: the
// folder is listed in the main window, the Remove operation opens the editor, and a key typed
// into the "Remove String 1" box refreshes the Preview window's rows. Times the keystroke
// until the rows (the preview limit and its notice row) are in the list and painted; prints
// the median of 20 refreshes as "preview refresh: N ms", after the time of the first refresh,
// which reads the folder (the later ones take its listing while the folder is unchanged).
//
// The refresh runs through the editor and the engine's preview pass. Where they cannot be
// driven (no "Edit1" box, no rows arrive) the program says what is missing and reports no
// figure.
#include "editor_bench_support.h"
#include "preview_window.h"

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

using bench::waitFor;

// Since the files were made: a folder that changed in the last seconds is read again at every
// refresh, as its times could not tell a later change.
QElapsedTimer g_sinceMade;
double g_firstMs = -1;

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
    // The folder as a user finds it: not changed in the last seconds.
    waitFor([] { return g_sinceMade.elapsed() > 3500; }, 10000);
    // The first refresh reads the folder.
    QElapsedTimer first;
    first.start();
    box->setText(QStringLiteral("f"));
    const bool firstShown = waitFor([&] { return preview->RowCount() == kExpectedRows; }, 10000);
    g_firstMs = first.nsecsElapsed() / 1e6;
    if (!firstShown) {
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
    const int files = argc > 1 ? atoi(argv[1]) : 500000;
    QTemporaryDir root;
    const QString base = root.path();
    bench::useFoldersBelow(base);
    const QString folder = base + QStringLiteral("/many/");
    if (!bench::makeFiles(folder, files,
                          [](int i) { return QStringLiteral("f%1.txt").arg(i, 6, 10, QLatin1Char('0')); })) {
        std::fprintf(stderr, "cannot create the files in %s\n", qPrintable(folder));
        return 1;
    }

    g_sinceMade.start();
    QApplication app(argc, argv);
    bench::startProgram(base + QStringLiteral("/program/"));
    bench::listFolder(folder);

    // The editor is modal: the measurement runs inside its loop, then leaves it.
    QString missing;
    std::vector<double> times;
    bench::inEditor(Operation::Remove, folder, folder + QStringLiteral("f000000.txt"),
                    [&](TForm1 *) { times = measure(missing); });

    int result = 0;
    if (times.empty()) {
        std::printf("preview refresh: not measured (%s)\n",
                    qPrintable(missing.isEmpty() ? QStringLiteral("no refresh happened") : missing));
        result = 2;
    } else {
        std::sort(times.begin(), times.end());
        const double median = (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
        std::printf("files: %d\n", files);
        std::printf("first refresh (reads the folder): %.1f ms\n", g_firstMs);
        std::printf("fastest %.1f ms, slowest %.1f ms\n", times.front(), times.back());
        std::printf("preview refresh: %.1f ms\n", median);
    }
    destroyProgramWindows();
    return result;
}
