// A rename run and its undo through the real windows under the offscreen platform, against
// the floor: a bare C loop of renameat2(dirfd, name, dirfd, newname, RENAME_NOREPLACE) over
// the same folder's names in the same process. A folder of 100,000 files is listed in the main
// window, the editor opens on it on the Replace page as the launcher opens it, "file" is
// replaced by "item" and Rename is clicked; then the main window's Undo button brings the names
// back. The pass is timed from the click to the last rename, the run to the refreshed list,
// the undo from its click to the refreshed list; the floor renames the same names forward and
// back. Each round also saves the folder's names through the Save page (from the click of Save
// to the refreshed list) against the main window's listing of the same folder. Rounds are
// interleaved and the medians compared. Prints the figures last: "ratio pass/floor", "ratio
// run/floor", "ratio undo/floor", "ratio save/listing" (goal: at most 2), "peak resident
// memory"; before them, where perl's rename and mmv are installed, each one's time for the same
// renames over the floor. Argument: [files].
#include "editor_bench_support.h"

#include "engine_state.h"
#include "options.h"
#include "options_window.h"
#include "system_calls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <string>
#include <sys/syscall.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point g_lastRename;

// The program's rename call, noting when the last one ended.
int timedRename(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    const int result = realSystemCalls().renameAt(fromDir, from, toDir, to, flags);
    g_lastRename = Clock::now();
    return result;
}

double msSince(Clock::time_point start, Clock::time_point end = Clock::now())
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

std::string fileName(const char *stem, int i)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s_%06d.jpg", stem, i);
    return name;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The floor: the bare system call over the names, made beforehand, relative to the folder.
double floorMs(const QString &folder, int files, const char *fromStem, const char *toStem)
{
    std::vector<std::string> from, to;
    for (int i = 0; i < files; ++i) {
        from.push_back(fileName(fromStem, i));
        to.push_back(fileName(toStem, i));
    }
    const int dir = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    int done = 0;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < files; ++i)
        done += syscall(SYS_renameat2, dir, from[size_t(i)].c_str(), dir, to[size_t(i)].c_str(), 1) == 0;
    const double ms = msSince(start);
    ::close(dir);
    std::printf("floor %s -> %s: %d renames in %.0f ms\n", fromStem, toStem, done, ms);
    return done == files ? ms : -1;
}

struct Figures
{
    std::vector<double> pass, run, undo, floorForward, floorBack, save, listing;
    std::vector<double> perlRename, mmv; // the peers, forward (when installed)
    bool complete = true;
};

// A peer renamer run in the folder, its wall time in ms with its start; -1 when it failed.
double peerMs(const QString &folder, const QString &program, const QStringList &arguments,
              const QByteArray &input = {})
{
    QProcess peer;
    peer.setWorkingDirectory(folder);
    const Clock::time_point start = Clock::now();
    peer.start(program, arguments);
    if (!peer.waitForStarted())
        return -1;
    peer.write(input);
    peer.closeWriteChannel();
    peer.waitForFinished(600000);
    const double ms = msSince(start);
    return peer.exitStatus() == QProcess::NormalExit && peer.exitCode() == 0 ? ms : -1;
}

// Perl's rename (the names on its input) and mmv (its own patterns), forward and back, where
// they are installed.
void peersForwardAndBack(const QString &folder, int files, Figures &f)
{
    static const QString perl = QStandardPaths::findExecutable(QStringLiteral("file-rename"));
    static const QString mmv = QStandardPaths::findExecutable(QStringLiteral("mmv"));
    const auto names = [files](const char *stem) {
        QByteArray all;
        for (int i = 0; i < files; ++i)
            all += QByteArray::fromStdString(fileName(stem, i)) + '\0';
        return all;
    };
    if (!perl.isEmpty()) {
        f.perlRename.push_back(
            peerMs(folder, perl, {QStringLiteral("-0"), QStringLiteral("s/^file/item/")}, names("file")));
        f.complete =
            f.complete && f.perlRename.back() > 0 &&
            peerMs(folder, perl, {QStringLiteral("-0"), QStringLiteral("s/^item/file/")}, names("item")) > 0;
    }
    if (!mmv.isEmpty()) {
        f.mmv.push_back(peerMs(folder, mmv, {QStringLiteral("file_*"), QStringLiteral("item_#1")}));
        f.complete = f.complete && f.mmv.back() > 0 &&
                     peerMs(folder, mmv, {QStringLiteral("item_*"), QStringLiteral("file_#1")}) > 0;
    }
}

void runAndUndo(const QString &folder, int files, Figures &f)
{
    bench::listFolder(folder);
    double passMs = -1, runMs = -1;
    bench::inEditor(
        QStringLiteral("Replapart"), folder, folder + QStringLiteral("file_000000.jpg"), [&](TForm1 *editor) {
            editor->findChild<QLineEdit *>(QStringLiteral("Edit20"))->setText(QStringLiteral("file"));
            editor->findChild<QComboBox *>(QStringLiteral("ComboBox8"))->setEditText(QStringLiteral("item"));
            QCoreApplication::processEvents();
            const Clock::time_point start = Clock::now();
            editor->findChild<QAbstractButton *>(QStringLiteral("SpeedButton15"))->click();
            bench::waitFor([] { return !listingState().EnumerationRunning; }, 600000);
            runMs = msSince(start);
            passMs = msSince(start, g_lastRename);
        });
    const int renamed = engineState().RenamedCount;
    f.complete = f.complete && renamed == files && forms().Form4->RowCount() == files &&
                 forms().Form4->RowPath(0).contains(QStringLiteral("item_"));

    // The journal timer saves the undo file a moment after the run (outside the figures); then
    // the Undo button, answered Yes, to the list listed again.
    forms().Form1->Timer2Timer();
    const Clock::time_point start = Clock::now();
    forms().Form4->SpeedButton10Click();
    bench::waitFor([] { return !listingState().EnumerationRunning; }, 600000);
    const double undoMs = msSince(start);
    f.complete = f.complete && forms().Form4->RowCount() == files &&
                 forms().Form4->RowPath(0).contains(QStringLiteral("file_"));
    std::printf("run: %d renamed, pass %.0f ms, to the refreshed list %.0f ms; undo to the refreshed list "
                "%.0f ms\n",
                renamed, passMs, runMs, undoMs);
    f.pass.push_back(passMs);
    f.run.push_back(runMs);
    f.undo.push_back(undoMs);
}

// The names of the folder saved through the Save page into names file `round`, and the main
// window's listing of the folder, in an order that changes with the round.
void saveAndListing(const QString &folder, int files, int round, bench::BenchPrompter &prompter, Figures &f)
{
    const auto listing = [&] {
        const Clock::time_point start = Clock::now();
        bench::listFolder(folder);
        f.listing.push_back(msSince(start));
    };
    if (round % 2 == 0)
        listing();
    prompter.saveAs = folder + QStringLiteral("../names%1.txt").arg(round);
    double saveMs = -1;
    bench::inEditor(QStringLiteral("Savealls"), folder, folder + QStringLiteral("file_000000.jpg"),
                    [&](TForm1 *editor) {
                        const Clock::time_point start = Clock::now();
                        editor->findChild<QAbstractButton *>(QStringLiteral("SpeedButton9"))->click();
                        bench::waitFor([] { return !listingState().EnumerationRunning; }, 600000);
                        saveMs = msSince(start);
                    });
    f.save.push_back(saveMs);
    f.complete = f.complete && saveMs > 0 && QFile(prompter.saveAs).size() > qint64(files) * 10;
    if (round % 2 != 0)
        listing();
    std::printf("names saved through the Save page in %.0f ms; listing of the folder %.0f ms\n", saveMs,
                f.listing.back());
}

void floorForwardAndBack(const QString &folder, int files, Figures &f)
{
    const double forward = floorMs(folder, files, "file", "item");
    const double back = floorMs(folder, files, "item", "file");
    f.complete = f.complete && forward > 0 && back > 0;
    f.floorForward.push_back(forward);
    f.floorBack.push_back(back);
}

} // namespace

int main(int argc, char **argv)
{
    const int files = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir root;
    const QString base = root.path();
    bench::useFoldersBelow(base);
    const QString folder = base + QStringLiteral("/run/");
    if (!bench::makeFiles(folder, files, [](int i) { return QString::fromStdString(fileName("file", i)); })) {
        std::fprintf(stderr, "cannot create the files under %s\n", qPrintable(base));
        return 1;
    }
    std::printf("%d files; Replace \"file\" by \"item\" through the editor, then Undo\n", files);

    QApplication app(argc, argv);
    auto *prompter = new bench::BenchPrompter;
    setPrompter(std::unique_ptr<Prompter>(prompter));
    bench::startProgram(base + QStringLiteral("/program/"));
    forms().Form7->SetOption(&ProgramOptions::Confirm, false);
    forms().Form7->SetOption(&ProgramOptions::Options2, true); // the names file is not opened
    systemCalls().renameAt = timedRename;

    // Seven rounds, the floor first in some and the program first in the others.
    Figures f;
    for (int round = 0; round < 7; ++round) {
        if (round % 2 == 0) {
            floorForwardAndBack(folder, files, f);
            runAndUndo(folder, files, f);
            peersForwardAndBack(folder, files, f);
        } else {
            peersForwardAndBack(folder, files, f);
            runAndUndo(folder, files, f);
            floorForwardAndBack(folder, files, f);
        }
        saveAndListing(folder, files, round, *prompter, f);
    }
    if (!f.complete) {
        std::printf("not every item was renamed, listed, restored or saved\n");
        return 1;
    }
    std::printf("medians: pass %.0f, run %.0f, undo %.0f, floor %.0f, floor back %.0f, save %.0f, listing "
                "%.0f ms\n",
                median(f.pass), median(f.run), median(f.undo), median(f.floorForward), median(f.floorBack),
                median(f.save), median(f.listing));
    if (!f.perlRename.empty())
        std::printf("peer perl rename/floor: %.2f\n", median(f.perlRename) / median(f.floorForward));
    if (!f.mmv.empty())
        std::printf("peer mmv/floor: %.2f\n", median(f.mmv) / median(f.floorForward));
    std::printf("ratio pass/floor: %.2f\n", median(f.pass) / median(f.floorForward));
    std::printf("ratio run/floor: %.2f\n", median(f.run) / median(f.floorForward));
    std::printf("ratio undo/floor: %.2f\n", median(f.undo) / median(f.floorBack));
    std::printf("ratio save/listing: %.2f\n", median(f.save) / median(f.listing));
    std::printf("peak resident memory: %ld MB\n", bench::peakMb());
    destroyProgramWindows();
    return 0;
}
