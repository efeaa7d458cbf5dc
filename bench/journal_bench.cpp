// Renames 100,000 files of one folder with their journal pairs, saves the journal, undoes the
// pass, and compares the undo with a bare loop of no-replace renames of the same files; then
// saves the names listing of that folder and compares it with reading the folder the way the
// file list does. Prints the figures last, one a line.
#include "engine_state.h"
#include "file_system.h"
#include "names_listing.h"
#include "prompter.h"
#include "quiet_job_progress.h"
#include "rename_journal.h"
#include "safe_rename.h"
#include "undo_job.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double peakMb()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The main list of the listed folder: one row per file, found by caption through a hash.
struct HashedList : UndoListView
{
    QStringList rows;
    QHash<QString, int> index;
    QString status;
    int lastRowWithCaption(const QString &caption) override { return index.value(caption, -1); }
    void setRowCaption(int row, const QString &caption) override
    {
        index.remove(rows[row]);
        rows[row] = caption;
        index.insert(caption, row);
    }
    void clearList() override
    {
        rows.clear();
        index.clear();
    }
    void setStatusText(const QString &text) override { status = text; }
};

struct NoOpener : FileOpener
{
    void openFile(const QString &) override {}
};

QString name(const char *stem, int i)
{
    return QStringLiteral("%1 %2 photo.jpg").arg(QLatin1String(stem)).arg(i, 6, 10, QLatin1Char('0'));
}

double renameAll(const QString &folder, int n, const char *from, const char *to)
{
    QElapsedTimer clock;
    clock.start();
    int failed = 0;
    for (int i = 0; i < n; ++i)
        failed += !renameNoReplace(folder + name(from, i), folder + name(to, i));
    if (failed)
        std::printf("  %d renames failed\n", failed);
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    const int files = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/many/");
    const QString undoFolder = root.path() + QStringLiteral("/Undos/");
    QDir().mkpath(folder);
    std::printf("making %d files ...\n", files);
    for (int i = 0; i < files; ++i) {
        const int fd =
            ::open(QFile::encodeName(folder + name("file", i)).constData(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) {
            if (i % 7 == 0 && ::write(fd, "some bytes", 10) < 0)
                std::perror("write");
            ::close(fd);
        }
    }
    // Warm the caches with one round trip.
    renameAll(folder, files, "file", "warm");
    renameAll(folder, files, "warm", "file");

    // Three rounds of: the pass (no-replace renames, each followed by its journal pair), the
    // journal's save, the undo as the Undo button runs it (load the file, job 2 over the listed
    // folder's rows), and the bare loop over the same files. The fastest of each counts, as
    // the machine may be busy with other work.
    double pass = 1e300, save = 1e300, undo = 1e300, bare = 1e300, record = 1e300;
    bool allSaved = true, allUndone = true;
    QElapsedTimer clock;
    EngineState state;
    for (int round = 0; round < 3; ++round) {
        RenameJournal journal(undoFolder);
        clock.start();
        for (int i = 0; i < files; ++i) {
            const QString from = folder + name("file", i), to = folder + name("new", i);
            if (renameNoReplace(from, to))
                journal.recordRename(to, from);
        }
        pass = std::min(pass, clock.nsecsElapsed() / 1e6);
        clock.restart();
        allSaved = SaveRenameJournal(journal) && allSaved;
        save = std::min(save, clock.nsecsElapsed() / 1e6);

        HashedList list;
        for (int i = 0; i < files; ++i) {
            list.rows.append(name("new", i));
            list.index.insert(list.rows.last(), i);
        }
        QuietJobProgress progress;
        clock.restart();
        QStringList lines;
        const bool loaded = LoadUndoFile(UndoFilePath(undoFolder), lines, ::prompter());
        const UndoResult result = RunUndoJob(UndoJobCode(lines.size()), lines, UndoFilePath(undoFolder),
                                             {false, folder, true}, list, progress, ::prompter(), state);
        undo = std::min(undo, clock.nsecsElapsed() / 1e6);
        allUndone = allUndone && loaded && result.Ending == UndoEnding::Completed && result.Restored == files;

        bare = std::min(bare, renameAll(folder, files, "file", "bare"));
        renameAll(folder, files, "bare", "file");

        // The journal's own share of the pass: the same pairs recorded without renaming.
        RenameJournal alone(root.path() + QStringLiteral("/Alone/"));
        clock.restart();
        for (int i = 0; i < files; ++i)
            alone.recordRename(folder + name("new", i), folder + name("file", i));
        record = std::min(record, clock.nsecsElapsed() / 1e6);
    }

    // The names listing of the folder against reading it as the file list does.
    double listing = 1e300, names = 1e300;
    qsizetype listed = 0, lineCount = 0;
    const QString target = root.path() + QStringLiteral("/names.txt");
    for (int round = 0; round < 3; ++round) {
        clock.restart();
        FolderReader reader;
        reader.openWithInfo(folder, [] { return true; });
        listed = 0;
        for (EntryInfo entry; reader.next(entry);)
            ++listed;
        listing = std::min(listing, clock.nsecsElapsed() / 1e6);

        clock.restart();
        SaveNamesSettings settings;
        settings.SizeColumn = settings.DateColumn = true;
        NamesListing listingLines(settings, Operation::SaveFolder);
        listingLines.addFolderHeader(folder);
        QuietJobProgress quiet;
        listingLines.WriteFolderListing(folder, quiet, state);
        NoOpener opener;
        WriteNamesFile(listingLines.lines(), target, root.path(), true, opener, ::prompter());
        lineCount = listingLines.lines().size();
        names = std::min(names, clock.nsecsElapsed() / 1e6);
    }

    std::printf("pass with journal pairs:   %9.1f ms (%d pairs)\n", pass, files);
    std::printf("journal pairs alone:       %9.1f ms (memory and part file)\n", record);
    std::printf("journal save:              %9.1f ms (%s)\n", save, allSaved ? "written" : "FAILED");
    std::printf("undo (load + job 2):       %9.1f ms (%s)\n", undo,
                allUndone ? "every item back" : "NOT COMPLETED");
    std::printf("bare no-replace renames:   %9.1f ms\n", bare);
    std::printf("folder read with info:     %9.1f ms (%lld entries)\n", listing, (long long)listed);
    std::printf("names listing saved:       %9.1f ms (%lld lines, size and date columns)\n", names,
                (long long)lineCount);
    std::printf("ratio pass/bare: %.2f\n", pass / bare);
    std::printf("ratio undo/bare: %.2f\n", undo / bare);
    std::printf("ratio save/listing: %.2f\n", names / listing);
    std::printf("peak resident memory: %.1f MB\n", peakMb());
    return 0;
}
