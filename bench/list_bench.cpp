// Lists a folder of 100,000 files into the main window's list and compares the time with a
// bare loop that reads the same folder and stats every entry. Prints both times, their
// ratio and the memory used.
#include "file_list_model.h"
#include "listing_state.h"
#include "main_state.h"
#include "main_window.h"
#include "program_windows.h"

#include <QComboBox>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

long residentKb()
{
    FILE *f = fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakKb()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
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

} // namespace

int main(int argc, char **argv)
{
    const int files = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir root;
    const QString base = root.path();
    for (const char *sub : {"/home", "/home/.config", "/home/.local/share", "/etc"})
        QDir().mkpath(base + QString::fromLatin1(sub));
    qputenv("HOME", QFile::encodeName(base + "/home"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/home/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/home/.local/share"));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(base + "/etc"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // A second argument names an existing folder to list instead of a new one.
    const QString folder = argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + u'/'
                                    : base + QStringLiteral("/many/");
    QDir().mkpath(folder);
    if (argc <= 2)
        std::printf("making %d files ...\n", files);
    for (int i = 0; argc <= 2 && i < files; ++i) {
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

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    resetMainState();
    mainState().ProgramFile = base + QStringLiteral("/program/torvane");
    QDir().mkpath(base + QStringLiteral("/program"));
    createProgramWindows({mainState().ProgramFile});
    TForm4 *main = forms().Form4;
    QCoreApplication::processEvents();

    // Warm the cache, then time the bare loop.
    long count = 0;
    bareLoopMs(QFile::encodeName(folder), &count);
    double bare = 1e300;
    for (int i = 0; i < 3; ++i)
        bare = std::min(bare, bareLoopMs(QFile::encodeName(folder), &count));

    const long before = residentKb();
    double listing = 1e300;
    auto *folderBox = main->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    for (int i = 0; i < 3; ++i) {
        folderBox->setEditText(folder);
        listingState().PrepareListing(ListingCause::Refresh);
        QElapsedTimer clock;
        clock.start();
        main->EnumerateFolder();
        listing = std::min(listing, clock.nsecsElapsed() / 1e6);
    }
    const long after = residentKb();

    std::printf("entries read by the bare loop: %ld\n", count);
    std::printf("rows listed:                   %d\n", main->RowCount());
    std::printf("bare loop (readdir + stat):    %8.1f ms\n", bare);
    std::printf("listing (EnumerateFolder):     %8.1f ms\n", listing);
    std::printf("ratio listing / bare loop:     %8.2f (goal: at most 3)\n", listing / bare);
    std::printf("memory held by the rows:       %8.1f MB (resident after - before listing)\n",
                (after - before) / 1024.0);
    std::printf("peak resident memory:          %8.1f MB (goal for the rows: under 150 MB)\n",
                peakKb() / 1024.0);
    destroyProgramWindows();
    return 0;
}
