// A rename run and its undo through the real windows under the offscreen platform, against
// the floor: a bare C loop of renameat2(dirfd, name, dirfd, newname, RENAME_NOREPLACE) over
// the same names in the same process. A folder of 100,000 files is listed in the main window,
// the editor opens on it on the Replace page as the launcher opens it, "file" is replaced by
// "item" and Rename is clicked; then the main window's Undo button brings the names back. The
// same is done on a tree of 1,000 folders of 100 files with "Include subfolder", whose floor
// reads each folder and renames in it relative to its handle. The pass is timed from the click
// to the last rename, the run to the refreshed list, the undo from its click to the refreshed
// list; the floor renames the same names forward and back. Rounds are interleaved and the
// medians compared, under the locale a desktop has (en_US.UTF-8). Prints the figures last:
// "ratio pass/floor", "ratio run/floor", "ratio undo/floor", "ratio tree run/floor", "ratio tree
// undo/floor", "ratio save/listing", "peak resident memory"; before them, where perl's rename
// and mmv are installed, each one's time for the same renames over the floor.
// Arguments: [files] [rounds] (100,000 and 7 unless given).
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
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <dirent.h>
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

// The floor of a tree: each folder read and its names that start with the stem renamed
// relative to its handle, its subfolders entered from it; the renames made.
int treeFloorRenames(int dir, const std::string &fromStem, const std::string &toStem)
{
    DIR *list = fdopendir(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!list)
        return 0;
    std::vector<std::string> names, folders;
    while (const struct dirent *e = readdir(list)) {
        const std::string name = e->d_name;
        if (e->d_type == DT_DIR && name != "." && name != "..")
            folders.push_back(name);
        else if (name.compare(0, fromStem.size(), fromStem) == 0)
            names.push_back(name);
    }
    closedir(list);
    int done = 0;
    for (const std::string &folder : folders) {
        const int sub = ::openat(dir, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        done += treeFloorRenames(sub, fromStem, toStem);
        ::close(sub);
    }
    for (const std::string &name : names)
        done += syscall(SYS_renameat2, dir, name.c_str(), dir,
                        (toStem + name.substr(fromStem.size())).c_str(), 1) == 0;
    return done;
}

double treeFloorMs(const QString &root, int files, const char *fromStem, const char *toStem)
{
    const int dir = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const Clock::time_point start = Clock::now();
    const int done = treeFloorRenames(dir, fromStem, toStem);
    const double ms = msSince(start);
    ::close(dir);
    std::printf("tree floor %s -> %s: %d renames in %.0f ms\n", fromStem, toStem, done, ms);
    return done == files ? ms : -1;
}

// A folder (one) or a tree (the folder and its subfolders) of files named "file_NNNNNN.jpg".
struct Shape
{
    QString folder;
    int files = 0;
    bool tree = false;
    QStringList subfolders{}; // the tree's subfolders, relative to folder
};

// The figures of one shape.
struct Figures
{
    std::vector<double> pass, run, undo, floorForward, floorBack;
    std::vector<double> perlRename, mmv; // the peers, forward (when installed)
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

// Perl's rename (the paths on its input) and mmv (its own patterns, ";" for any folder below),
// forward and back, where they are installed.
void peersForwardAndBack(const Shape &shape, Figures &f, bool &complete)
{
    static const QString perl = QStandardPaths::findExecutable(QStringLiteral("file-rename"));
    static const QString mmv = QStandardPaths::findExecutable(QStringLiteral("mmv"));
    const int perFolder = shape.files / int(shape.subfolders.size() + 1);
    const auto paths = [&](const char *stem) {
        QByteArray all;
        for (const QString &sub : QStringList{QString()} + shape.subfolders) {
            for (int i = 0; i < perFolder; ++i)
                all += QFile::encodeName(sub) + QByteArray::fromStdString(fileName(stem, i)) + '\0';
        }
        return all;
    };
    if (!perl.isEmpty()) {
        const auto rename = [&](const char *from, const char *to) {
            const QString expression =
                QStringLiteral("s{(^|/)%1_([^/]*)$}{$1%2_$2}").arg(QLatin1String(from), QLatin1String(to));
            return peerMs(shape.folder, perl, {QStringLiteral("-0"), expression}, paths(from));
        };
        f.perlRename.push_back(rename("file", "item"));
        complete = complete && f.perlRename.back() > 0 && rename("item", "file") > 0;
    }
    if (!mmv.isEmpty()) {
        const QString any = shape.tree ? QStringLiteral(";") : QString();
        const QString into = shape.tree ? QStringLiteral("#1") : QString();
        const QString rest = shape.tree ? QStringLiteral("#2") : QStringLiteral("#1");
        f.mmv.push_back(peerMs(shape.folder, mmv,
                               {any + QStringLiteral("file_*"), into + QStringLiteral("item_") + rest}));
        complete = complete && f.mmv.back() > 0 &&
                   peerMs(shape.folder, mmv,
                          {any + QStringLiteral("item_*"), into + QStringLiteral("file_") + rest}) > 0;
    }
}

// The rows the main window lists for the shape: its files, and a tree's subfolders.
int listedRows(const Shape &shape)
{
    return shape.tree ? shape.files / int(shape.subfolders.size() + 1) + int(shape.subfolders.size())
                      : shape.files;
}

void runAndUndo(const Shape &shape, Figures &f, bool &complete)
{
    bench::listFolder(shape.folder);
    double passMs = -1, runMs = -1;
    bench::inEditor(
        Operation::Replace, shape.folder, shape.folder + QStringLiteral("file_000000.jpg"),
        [&](TForm1 *editor) {
            editor->findChild<QLineEdit *>(QStringLiteral("Edit20"))->setText(QStringLiteral("file"));
            editor->findChild<QComboBox *>(QStringLiteral("ComboBox8"))->setEditText(QStringLiteral("item"));
            editor->findChild<QAbstractButton *>(QStringLiteral("CheckBox33"))->setChecked(shape.tree);
            QCoreApplication::processEvents();
            const Clock::time_point start = Clock::now();
            editor->findChild<QAbstractButton *>(QStringLiteral("SpeedButton15"))->click();
            bench::waitFor([] { return !listingState().EnumerationRunning; }, 600000);
            runMs = msSince(start);
            passMs = msSince(start, g_lastRename);
        });
    const int renamed = engineState().RenamedCount;
    TForm4 *main = forms().Form4;
    complete = complete && renamed == shape.files && main->RowCount() == listedRows(shape);

    // The journal timer saves the undo file a moment after the run (outside the figures); then
    // the Undo button, answered Yes, to the list listed again.
    forms().Form1->Timer2Timer();
    const Clock::time_point start = Clock::now();
    emit main->findChild<QToolButton *>(QStringLiteral("SpeedButton10"))->clicked();
    bench::waitFor([] { return !listingState().EnumerationRunning; }, 600000);
    const double undoMs = msSince(start);
    complete = complete && main->RowCount() == listedRows(shape) &&
               main->RowItemAt(main->RowCount() - 1).path.contains(QStringLiteral("file_"));
    std::printf("%s run: %d renamed, pass %.0f ms, to the refreshed list %.0f ms; undo to the refreshed list "
                "%.0f ms\n",
                shape.tree ? "tree" : "folder", renamed, passMs, runMs, undoMs);
    f.pass.push_back(passMs);
    f.run.push_back(runMs);
    f.undo.push_back(undoMs);
}

void floorForwardAndBack(const Shape &shape, Figures &f, bool &complete)
{
    const double forward = shape.tree ? treeFloorMs(shape.folder, shape.files, "file", "item")
                                      : floorMs(shape.folder, shape.files, "file", "item");
    const double back = shape.tree ? treeFloorMs(shape.folder, shape.files, "item", "file")
                                   : floorMs(shape.folder, shape.files, "item", "file");
    complete = complete && forward > 0 && back > 0;
    f.floorForward.push_back(forward);
    f.floorBack.push_back(back);
}

// One round of a shape: the floor, the program and the peers, in an order that changes with the
// round.
void round(const Shape &shape, int number, Figures &f, bool &complete)
{
    if (number % 2 == 0) {
        floorForwardAndBack(shape, f, complete);
        runAndUndo(shape, f, complete);
        peersForwardAndBack(shape, f, complete);
    } else {
        peersForwardAndBack(shape, f, complete);
        runAndUndo(shape, f, complete);
        floorForwardAndBack(shape, f, complete);
    }
}

// The names of the folder saved through the Save page into names file `round`, and the main
// window's listing of the folder, in an order that changes with the round.
void saveAndListing(const Shape &shape, int round, bench::BenchPrompter &prompter, std::vector<double> &save,
                    std::vector<double> &listingMs, bool &complete)
{
    const auto listing = [&] {
        const Clock::time_point start = Clock::now();
        bench::listFolder(shape.folder);
        listingMs.push_back(msSince(start));
    };
    if (round % 2 == 0)
        listing();
    prompter.saveAs = shape.folder + QStringLiteral("../names%1.txt").arg(round);
    double saveMs = -1;
    bench::inEditor(Operation::SaveFolder, shape.folder, shape.folder + QStringLiteral("file_000000.jpg"),
                    [&](TForm1 *editor) {
                        const Clock::time_point start = Clock::now();
                        editor->findChild<QAbstractButton *>(QStringLiteral("SpeedButton9"))->click();
                        bench::waitFor([] { return !listingState().EnumerationRunning; }, 600000);
                        saveMs = msSince(start);
                    });
    save.push_back(saveMs);
    complete = complete && saveMs > 0 && QFile(prompter.saveAs).size() > qint64(shape.files) * 10;
    if (round % 2 != 0)
        listing();
    std::printf("names saved through the Save page in %.0f ms; listing of the folder %.0f ms\n", saveMs,
                listingMs.back());
}

// The folder of files, and the tree of as many files in folders of 100.
bool makeShapes(const QString &base, int files, Shape &folder, Shape &tree)
{
    const auto name = [](int i) { return QString::fromStdString(fileName("file", i)); };
    folder = {base + QStringLiteral("/run/"), files, false};
    tree = {base + QStringLiteral("/tree/"), files, true};
    const int perFolder = 100;
    for (int d = 1; d < files / perFolder; ++d)
        tree.subfolders.append(QStringLiteral("d%1/").arg(d, 4, 10, QLatin1Char('0')));
    tree.files = perFolder * int(tree.subfolders.size() + 1);
    if (!bench::makeFiles(folder.folder, files, name) || !bench::makeFiles(tree.folder, perFolder, name))
        return false;
    for (const QString &sub : tree.subfolders) {
        if (!bench::makeFiles(tree.folder + sub, perFolder, name))
            return false;
    }
    return true;
}

// The locale a desktop has, for the whole program (its listings order names by it).
void useDesktopLocale()
{
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    if (!std::setlocale(LC_ALL, ""))
        std::printf("note: the locale en_US.UTF-8 is not installed here (locale-gen); the C library "
                    "runs in C, the program's collation in en_US\n");
}

void printPeers(const char *what, const Figures &f)
{
    if (!f.perlRename.empty())
        std::printf("peer perl rename%s/floor: %.2f\n", what, median(f.perlRename) / median(f.floorForward));
    if (!f.mmv.empty())
        std::printf("peer mmv%s/floor: %.2f\n", what, median(f.mmv) / median(f.floorForward));
}

} // namespace

int main(int argc, char **argv)
{
    const int files = argc > 1 ? atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::max(atoi(argv[2]), 1) : 7;
    QTemporaryDir root;
    const QString base = root.path();
    useDesktopLocale();
    bench::useFoldersBelow(base);
    Shape folder, tree;
    if (!makeShapes(base, files, folder, tree)) {
        std::fprintf(stderr, "cannot create the files under %s\n", qPrintable(base));
        return 1;
    }
    std::printf("%d files, and a tree of %d in folders of 100; Replace \"file\" by \"item\" through the "
                "editor, then Undo\n",
                files, tree.files);

    QApplication app(argc, argv);
    auto *prompter = new bench::BenchPrompter;
    setPrompter(std::unique_ptr<Prompter>(prompter));
    bench::startProgram(base + QStringLiteral("/program/"));
    forms().Form7->SetOption(&ProgramOptions::Confirm, false);
    forms().Form7->SetOption(&ProgramOptions::Options2, true); // the names file is not opened
    systemCalls().renameAt = timedRename;

    // The rounds, the floor first in some and the program first in the others.
    Figures one, many;
    std::vector<double> save, listing;
    bool complete = true;
    for (int number = 0; number < rounds; ++number) {
        round(folder, number, one, complete);
        round(tree, number + 1, many, complete);
        saveAndListing(folder, number, *prompter, save, listing, complete);
    }
    if (!complete) {
        std::printf("not every item was renamed, listed, restored or saved\n");
        return 1;
    }
    std::printf("medians: pass %.0f, run %.0f, undo %.0f, floor %.0f, floor back %.0f; tree run %.0f, undo "
                "%.0f, floor %.0f, floor back %.0f; save %.0f, listing %.0f ms\n",
                median(one.pass), median(one.run), median(one.undo), median(one.floorForward),
                median(one.floorBack), median(many.run), median(many.undo), median(many.floorForward),
                median(many.floorBack), median(save), median(listing));
    printPeers("", one);
    printPeers(" tree", many);
    std::printf("ratio pass/floor: %.2f\n", median(one.pass) / median(one.floorForward));
    std::printf("ratio run/floor: %.2f\n", median(one.run) / median(one.floorForward));
    std::printf("ratio undo/floor: %.2f\n", median(one.undo) / median(one.floorBack));
    std::printf("ratio tree run/floor: %.2f\n", median(many.run) / median(many.floorForward));
    std::printf("ratio tree undo/floor: %.2f\n", median(many.undo) / median(many.floorBack));
    std::printf("ratio save/listing: %.2f\n", median(save) / median(listing));
    std::printf("peak resident memory: %ld MB\n", bench::peakMb());
    destroyProgramWindows();
    return 0;
}
