// Times a rename pass of the engine (a Replace over every file of a folder of 100,000 files,
// folder mode, with the program's journal) against a bare loop of no-replace renames over
// another 100,000 files, and prints the times, their ratio and the peak memory.
#include "engine_state.h"
#include "job_progress.h"
#include "pass_results.h"
#include "quiet_job_progress.h"
#include "rename_journal.h"
#include "run_pass.h"
#include "run_settings.h"
#include "safe_rename.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The process's CPU time (user and system) in milliseconds: less disturbed by other programs
// on a busy machine than the wall-clock time.
double cpuMs()
{
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long peakKb()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A journal that only keeps its lines.
class ListJournal : public JournalRecorder
{
public:
    QStringList lines;
    void recordRename(const QString &newPath, const QString &oldPath) override
    {
        lines << newPath << oldPath;
    }
};

class CountingSink : public PassResultSink
{
public:
    long rows = 0;
    long failures = 0;
    void previewRow(const QString &, const QString &) override {}
    void previewNote(const QString &) override {}
    void renamedRow(int, const QString &) override { ++rows; }
    void addListItem(const QString &) override {}
    void renameFailed(const QString &, const QString &) override { ++failures; }
};

QString fileName(int i)
{
    return QStringLiteral("photo_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
}

void makeFiles(const QString &folder, int n)
{
    QDir().mkpath(folder);
    const QByteArray base = QFile::encodeName(folder);
    for (int i = 0; i < n; ++i) {
        const int fd =
            ::open((base + QFile::encodeName(fileName(i))).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0)
            ::close(fd);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir root;
    const QString passFolder = root.path() + QStringLiteral("/pass/");
    const QString bareFolder = root.path() + QStringLiteral("/bare/");
    const QString undoFolder = root.path() + QStringLiteral("/Undos/");
    QDir().mkpath(undoFolder);
    makeFiles(passFolder, files);
    makeFiles(bareFolder, files);
    std::printf(
        "%d files in each of two folders; the editor is not wired yet, so the engine's rename pass is\n"
        "driven directly with a settings snapshot (Replace, folder mode, scope all files of one layer)\n",
        files);

    QStringList photos, imgs;
    photos.reserve(files);
    imgs.reserve(files);
    for (int i = 0; i < files; ++i) {
        photos << fileName(i);
        imgs << QStringLiteral("img_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
    }
    QElapsedTimer clock;

    // The bare loop: the same renames, the paths made beforehand.
    auto bareLoop = [&](const QStringList &fromNames, const QStringList &toNames) {
        QStringList from, to;
        for (int i = 0; i < files; ++i) {
            from << bareFolder + fromNames.at(i);
            to << bareFolder + toNames.at(i);
        }
        int done = 0;
        const double cpu = cpuMs();
        clock.restart();
        for (int i = 0; i < files; ++i)
            done += renameNoReplace(from.at(i), to.at(i)) ? 1 : 0;
        const double ms = clock.nsecsElapsed() / 1e6;
        std::printf("bare loop: %d renames in %.0f ms (CPU %.0f ms)\n", done, ms, cpuMs() - cpu);
        return done == files ? ms : -1;
    };

    // The pass, given the list's rows as the main window would (scope 0 walks the folder). The
    // program's journal writes every pair to its part file as it happens; a journal kept in
    // memory only shows what that costs.
    EngineState &state = engineState();
    auto pass = [&](const QString &oldPart, const QString &newPart, const QStringList &names, bool partFile) {
        RunSettings settings;
        settings.CurrentOperation = QStringLiteral("Replapart");
        settings.Replace.OldString = oldPart;
        settings.Replace.NewString = newPart;
        settings.EditFolder = passFolder;
        settings.ProbeCount = files;
        PassItems items;
        items.CheckBoxes = true;
        items.Rows.reserve(size_t(files));
        for (const QString &name : names)
            items.Rows.push_back({name, true});
        QuietJobProgress progress;
        RenameJournal programJournal(undoFolder);
        ListJournal memoryJournal;
        JournalRecorder &journal = partFile ? static_cast<JournalRecorder &>(programJournal) : memoryJournal;
        CountingSink sink;
        const double cpu = cpuMs();
        clock.restart();
        RunRenamePass(settings, items, state, progress, journal, sink);
        const double ms = clock.nsecsElapsed() / 1e6;
        const double cpuUsed = cpuMs() - cpu;
        const qsizetype lines = partFile ? programJournal.lines().size() : memoryJournal.lines.size();
        std::printf("rename pass (%s), Replace \"%s\" by \"%s\": %d renamed, %d failed, %lld journal lines "
                    "in %.0f ms (CPU %.0f ms)\n",
                    partFile ? "program's journal" : "journal in memory", qPrintable(oldPart),
                    qPrintable(newPart), state.RenamedCount, state.FailedCount, qlonglong(lines), ms,
                    cpuUsed);
        programJournal.clearSaved();
        return state.RenamedCount == files ? ms : -1;
    };

    // Four rounds, the bare loop first in two of them and the pass first in the other two, so
    // that neither gains from running second: photo_* becomes img_* and back, twice.
    const QString photo = QStringLiteral("photo"), img = QStringLiteral("img");
    double bare = 0, withJournal = 0, inMemory = 0;
    bool complete = true;
    auto add = [&](double &sum, double ms) {
        complete = complete && ms >= 0;
        sum += ms;
    };
    add(bare, bareLoop(photos, imgs));
    add(withJournal, pass(photo, img, photos, true));
    add(inMemory, pass(img, photo, imgs, false));
    add(bare, bareLoop(imgs, photos));
    add(bare, bareLoop(photos, imgs));
    add(inMemory, pass(photo, img, photos, false));
    add(withJournal, pass(img, photo, imgs, true));
    add(bare, bareLoop(imgs, photos));
    if (!complete) {
        std::printf("not every item was renamed\n");
        return 1;
    }
    bare /= 2; // four bare loops against two passes of each kind
    std::printf("pass with the journal in memory only against the bare loop: %.2f\n", inMemory / bare);
    std::printf("ratio pass/bare: %.2f\n", withJournal / bare);
    std::printf("peak resident memory: %ld MB\n", peakKb() / 1024);
    return 0;
}
