// Lists a folder of 100,000 files into the main window's list and compares the time with the
// floor: a loop that reads the same folder and asks for every entry's status. The two run in
// turn over several rounds, and the medians are compared. Then the heap one listing's rows
// hold, by the allocator's own count. Then, on 500,000 rows: a column sort, a Refresh of the
// folder and a Refresh of as many chosen files (each goal: 1 s), each with the longest
// stretch in which no events ran. The figures the goals concern come last, one per line.
// Arguments: [files in the first folder] [an existing folder to list instead] [big rows]
// [a folder to keep the big files in] [rounds].
#include "editor_bench_support.h"
#include "file_list_model.h"
#include "file_list_view.h"
#include "listing_state.h"
#include "main_state.h"
#include "main_window.h"
#include "program_windows.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double bareLoopMs(const QByteArray &folder, long *count)
{
    QElapsedTimer clock;
    clock.start();
    DIR *dir = opendir(folder.constData());
    long n = 0;
    while (struct dirent *e = readdir(dir)) {
        struct stat st;
        if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            ++n;
    }
    closedir(dir);
    *count = n;
    return clock.nsecsElapsed() / 1e6;
}

void makeFiles(const QString &folder, int files)
{
    std::printf("making %d files ...\n", files);
    std::fflush(stdout);
    for (int i = 0; i < files; ++i) {
        const QByteArray name =
            QFile::encodeName(folder + QStringLiteral("file %1 photo.jpg").arg(i, 6, 10, QLatin1Char('0')));
        const int fd = ::open(name.constData(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) {
            if (i % 7 == 0 && ::write(fd, "some bytes", 10) < 0)
                std::perror("write");
            // Modification times spread over about three years, as in a real photo folder.
            const struct timespec times[2] = {{1600000000 + i * 997L, 0}, {1600000000 + i * 997L, 0}};
            futimens(fd, times);
            ::close(fd);
        }
    }
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

// A job's time and the longest stretch in it without an event pump: the time from its start to
// the first pass of the event loop, between two passes, and from the last pass to its end.
// While such a stretch lasts, the window neither repaints nor sees a close.
struct JobTimes
{
    double totalMs = 0;
    double longestPauseMs = 0;
};

JobTimes timeJob(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    const auto pumped =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
    work();
    const qint64 end = clock.nsecsElapsed();
    QObject::disconnect(pumped);
    return {end / 1e6, std::max(longest, end - last) / 1e6};
}

// The fastest of rounds runs, with the longest pause seen in any of them.
JobTimes bestOf(int rounds, const std::function<void()> &work)
{
    JobTimes best{1e300, 0};
    for (int i = 0; i < rounds; ++i) {
        const JobTimes t = timeJob(work);
        best.totalMs = std::min(best.totalMs, t.totalMs);
        best.longestPauseMs = std::max(best.longestPauseMs, t.longestPauseMs);
    }
    return best;
}

void printJob(const char *what, const JobTimes &t, const QString &tail = QString())
{
    std::printf("%-31s%8.1f ms (goal: 1000)%s; longest pause between event pumps: %.1f ms\n", what, t.totalMs,
                tail.toLocal8Bit().constData(), t.longestPauseMs);
}

} // namespace

int main(int argc, char **argv)
{
    const int files = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir root;
    const QString base = root.path();
    bench::useFoldersBelow(base);

    // A second argument names an existing folder to list instead of a new one.
    const QString folder = argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + u'/'
                                    : base + QStringLiteral("/many/");
    QDir().mkpath(folder);
    if (argc <= 2)
        makeFiles(folder, files);

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    resetMainState();
    mainState().ProgramFile = base + QStringLiteral("/program/torvane");
    QDir().mkpath(base + QStringLiteral("/program"));
    createProgramWindows({mainState().ProgramFile});
    TForm4 *main = forms().Form4;
    QCoreApplication::processEvents();

    auto *folderBox = main->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    // The column headers and the "Sort by name" item sort as the user does.
    QHeaderView *header = main->findChild<FileListView *>(QStringLiteral("ListView1"))->horizontalHeader();
    QAction *sortByName = main->findChild<QAction *>(QStringLiteral("Sortbyname1"));
    const auto listOnce = [&] {
        folderBox->setEditText(folder);
        listingState().PrepareListing(ListingCause::Refresh);
        QElapsedTimer clock;
        clock.start();
        main->EnumerateFolder();
        return clock.nsecsElapsed() / 1e6;
    };

    // Warm the caches (the disk's and the program's), then the floor and the listing in turn.
    const int rounds = argc > 5 ? std::max(1, atoi(argv[5])) : 7;
    long count = 0;
    bareLoopMs(QFile::encodeName(folder), &count);
    listOnce();
    // The processor time of each too: on a busy machine it varies less than the time.
    std::vector<double> floors, listings, floorCpu, listingCpu;
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const long faultsBefore = usage.ru_minflt;
    for (int i = 0; i < rounds; ++i) {
        double cpu = bench::cpuMs();
        floors.push_back(bareLoopMs(QFile::encodeName(folder), &count));
        floorCpu.push_back(bench::cpuMs() - cpu);
        cpu = bench::cpuMs();
        listings.push_back(listOnce());
        listingCpu.push_back(bench::cpuMs() - cpu);
    }
    getrusage(RUSAGE_SELF, &usage);
    std::printf("page faults per round:          %8ld (floor and listing)\n",
                (usage.ru_minflt - faultsBefore) / rounds);
    const double floor = median(floors);
    const double listing = median(listings);

    // The heap the rows of one listing hold: the list emptied, then listed once.
    main->ClearList();
    const size_t heapBefore = mallinfo2().uordblks;
    listOnce();
    const size_t heapAfter = mallinfo2().uordblks;
    const int rows = main->RowCount();
    const double rowBytes = rows > 0 ? (double(heapAfter) - double(heapBefore)) / rows : 0;

    std::printf("entries read by the floor loop: %ld\n", count);
    std::printf("rows listed:                    %d\n", rows);
    std::printf("floor (readdir + fstatat):      %8.1f ms (median of %d)\n", floor, rounds);
    std::printf("listing (EnumerateFolder):      %8.1f ms (median of %d)\n", listing, rounds);
    std::printf("processor time, floor:          %8.1f ms (median)\n", median(floorCpu));
    std::printf("processor time, listing:        %8.1f ms (median)\n", median(listingCpu));

    // 500,000 rows: sorting them, and Refresh in folder mode and in files mode.
    const int big = argc > 3 ? atoi(argv[3]) : 500000;
    if (big > 0) {
        // A fourth argument names a folder that keeps the big files from one run to the next;
        // they are made only when it is empty.
        const QString bigFolder = argc > 4 ? QDir(QString::fromLocal8Bit(argv[4])).absolutePath() + u'/'
                                           : base + QStringLiteral("/big/");
        QDir().mkpath(bigFolder);
        if (QDir(bigFolder).isEmpty())
            makeFiles(bigFolder, big);
        folderBox->setEditText(bigFolder);
        listingState().PrepareListing(ListingCause::Refresh);
        main->EnumerateFolder();
        std::printf("rows:                          %d\n", main->RowCount());
        const JobTimes byDate = timeJob([&] { emit header->sectionClicked(1); });
        const JobTimes bySize = timeJob([&] { emit header->sectionClicked(2); });
        const JobTimes byName = timeJob([&] { emit sortByName->triggered(); });
        const JobTimes byNameDown = timeJob([&] { emit header->sectionClicked(0); });
        printJob("sort by date:", byDate);
        printJob("sort by size:", bySize);
        printJob("sort by name:", byName);
        printJob("sort by name, descending:", byNameDown);
        // Back to name order, so the Refresh lists with no sort after it, as after most visits.
        emit sortByName->triggered();
        const JobTimes refreshFolder = bestOf(2, [&] { main->Refresh1Click(); });
        printJob("Refresh of the folder:", refreshFolder, QStringLiteral(", %1 rows").arg(main->RowCount()));
        long bigCount = 0;
        double bareBig = 1e300;
        for (int i = 0; i < 2; ++i)
            bareBig = std::min(bareBig, bareLoopMs(QFile::encodeName(bigFolder), &bigCount));
        std::printf("  its bare loop (readdir + stat): %5.1f ms\n", bareBig);

        // The same files as chosen files: Refresh looks at every one.
        auto *model = qobject_cast<FileListModel *>(
            main->findChild<FileListView *>(QStringLiteral("ListView1"))->model());
        main->ClearList();
        mainState().FilesMode = true;
        model->beginBatch();
        for (int i = 0; i < big; ++i) {
            ListRow row;
            row.caption = bigFolder + QStringLiteral("file %1 photo.jpg").arg(i, 6, 10, QLatin1Char('0'));
            row.modifiedSecs = 1600000000;
            model->append(std::move(row));
        }
        model->endBatch();
        const JobTimes refreshFiles = bestOf(2, [&] { main->Refresh1Click(); });
        printJob("Refresh of chosen files:", refreshFiles, QStringLiteral(", %1 rows").arg(main->RowCount()));
        double bareFiles = 1e300;
        for (int round = 0; round < 2; ++round) {
            bareFiles = std::min(bareFiles, timeMs([&] {
                                     struct stat st;
                                     for (int i = 0; i < big; ++i)
                                         lstat(QFile::encodeName(model->row(i).caption).constData(), &st);
                                 }));
        }
        std::printf("  its bare loop (lstat per path): %5.1f ms\n", bareFiles);
    }
    destroyProgramWindows();
    std::printf("ratio listing/floor: %.2f\n", listing / floor);
    std::printf("row bytes: %.0f\n", rowBytes);
    std::printf("peak resident memory: %ld MB\n", bench::peakMb());
    return 0;
}
