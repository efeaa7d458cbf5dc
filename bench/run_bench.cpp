// A rename run through the real editor and engine under the offscreen platform: a folder of
// 100,000 files is listed in the main window, the editor opens on it on the Replace page as
// the launcher opens it, the strings are typed and Rename is clicked. Times the pass (from the
// click to the last rename) and the whole run (to the refreshed list) against a bare loop of
// no-replace renames of another 100,000 files (the fastest of three rounds each); then saves the names of the
// folder through the Save page against the listing of the same folder. Prints the figures last: "ratio
// pass/bare", "ratio run/bare", "ratio save/listing", "peak resident memory".
#include "editor_bench_support.h"

#include "engine_state.h"
#include "options.h"
#include "options_window.h"
#include "rename_journal.h"
#include "safe_rename.h"
#include "system_calls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTemporaryDir>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point g_lastRename;

// The program's no-replace rename, noting when the last one ended.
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

QString fileName(const QString &stem, int i)
{
    return stem + QStringLiteral("_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char **argv)
{
    const int files = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir root;
    const QString base = root.path();
    bench::useFoldersBelow(base);
    const QString runFolder = base + QStringLiteral("/run/");
    const QString bareFolder = base + QStringLiteral("/bare/");
    const auto photo = [](int i) { return fileName(QStringLiteral("photo"), i); };
    if (!bench::makeFiles(runFolder, files, photo) || !bench::makeFiles(bareFolder, files, photo)) {
        std::fprintf(stderr, "cannot create the files under %s\n", qPrintable(base));
        return 1;
    }
    std::printf("%d files in each of two folders; Replace through the editor in folder mode\n", files);

    QApplication app(argc, argv);
    auto *prompter = new bench::BenchPrompter;
    setPrompter(std::unique_ptr<Prompter>(prompter));
    bench::startProgram(base + QStringLiteral("/program/"));
    TForm7 *options = forms().Form7;
    options->SetOption(&ProgramOptions::Confirm, false);
    options->SetOption(&ProgramOptions::Options2, true); // the names file is not opened
    systemCalls().renameAt = timedRename;

    // The bare loop: the same renames, the paths made beforehand.
    auto bareLoop = [&](const QString &fromStem, const QString &toStem) {
        QStringList from, to;
        for (int i = 0; i < files; ++i) {
            from << bareFolder + fileName(fromStem, i);
            to << bareFolder + fileName(toStem, i);
        }
        int done = 0;
        const double cpu = bench::cpuMs();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < files; ++i)
            done += renameNoReplace(from.at(i), to.at(i)) ? 1 : 0;
        const double ms = msSince(start);
        std::printf("bare loop: %d renames in %.0f ms (CPU %.0f ms)\n", done, ms, bench::cpuMs() - cpu);
        return done == files ? ms : -1;
    };

    // The run through the editor: the Replace page, the strings typed, Rename clicked. The
    // click returns once the editor is back at the list, listed again.
    double passMin = 1e300, runMin = 1e300;
    bool complete = true;
    auto run = [&](const QString &fromStem, const QString &toStem) {
        bench::listFolder(runFolder);
        double passMs = -1, runMs = -1;
        bench::inEditor(
            QStringLiteral("Replapart"), runFolder, runFolder + fileName(fromStem, 0), [&](TForm1 *editor) {
                editor->findChild<QLineEdit *>(QStringLiteral("Edit20"))->setText(fromStem);
                editor->findChild<QComboBox *>(QStringLiteral("ComboBox8"))->setEditText(toStem);
                QCoreApplication::processEvents();
                const double cpu = bench::cpuMs();
                const Clock::time_point start = Clock::now();
                editor->findChild<QAbstractButton *>(QStringLiteral("SpeedButton15"))->click();
                bench::waitFor([] { return !listingState().EnumerationRunning; }, 120000);
                runMs = msSince(start);
                passMs = msSince(start, g_lastRename);
                std::printf("run %s -> %s: %d renamed, %d failed; pass %.0f ms, whole run %.0f ms "
                            "(CPU %.0f ms), %d rows listed\n",
                            qPrintable(fromStem), qPrintable(toStem), engineState().RenamedCount,
                            engineState().FailedCount, passMs, runMs, bench::cpuMs() - cpu,
                            forms().Form4->RowCount());
            });
        complete = complete && engineState().RenamedCount == files && forms().Form4->RowCount() == files &&
                   forms().Form4->RowPath(0).contains(toStem);
        // The journal timer's save, outside the figures.
        const Clock::time_point save = Clock::now();
        forms().Form1->Timer2Timer();
        std::printf("journal saved as the undo file in %.0f ms\n", msSince(save));
        passMin = std::min(passMin, passMs);
        runMin = std::min(runMin, runMs);
    };

    // Three rounds, the bare loop first in some and the run first in the others; the fastest
    // of each counts, as other programs on the machine only ever slow a round down.
    double bareMin = 1e300;
    auto bare = [&](const QString &from, const QString &to) {
        const double ms = bareLoop(from, to);
        complete = complete && ms >= 0;
        bareMin = std::min(bareMin, ms);
    };
    const QString stems[] = {QStringLiteral("photo"), QStringLiteral("img")};
    for (int round = 0; round < 3; ++round) {
        const QString &from = stems[round % 2], &to = stems[1 - round % 2];
        if (round % 2 == 0) {
            bare(from, to);
            run(from, to);
        } else {
            run(from, to);
            bare(from, to);
        }
    }

    // The names of the folder through the Save page, against the main window's listing of it.
    double listingMs = 1e300;
    for (int i = 0; i < 3; ++i) {
        const Clock::time_point start = Clock::now();
        bench::listFolder(runFolder);
        listingMs = std::min(listingMs, msSince(start));
    }
    double saveMs = 1e300;
    for (int i = 0; i < 3; ++i) {
        prompter->saveAs = base + QStringLiteral("/names%1.txt").arg(i);
        bench::inEditor(QStringLiteral("Savealls"), runFolder, runFolder + photo(0), [&](TForm1 *editor) {
            const Clock::time_point start = Clock::now();
            editor->findChild<QAbstractButton *>(QStringLiteral("SpeedButton9"))->click();
            bench::waitFor([] { return !listingState().EnumerationRunning; }, 120000);
            saveMs = std::min(saveMs, msSince(start));
        });
        QFile written(prompter->saveAs);
        complete = complete && written.size() > files * 10;
    }
    std::printf("listing of the folder: %.0f ms; names saved through the Save page: %.0f ms\n", listingMs,
                saveMs);

    if (!complete) {
        std::printf("not every item was renamed, listed or saved\n");
        return 1;
    }
    std::printf("ratio pass/bare: %.2f\n", passMin / bareMin);
    std::printf("ratio run/bare: %.2f\n", runMin / bareMin);
    std::printf("ratio save/listing: %.2f\n", saveMs / listingMs);
    std::printf("peak resident memory: %ld MB\n", bench::peakMb());
    destroyProgramWindows();
    return 0;
}
