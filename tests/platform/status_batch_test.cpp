// The threaded status batch as the folder reader hands it over: the entries in the folder's
// order, each with its own status, whatever becomes of them meanwhile, and no thread left.
#include "file_system.h"

#include "fault_layer.h"
#include "status_batch.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough entries for a full first batch, read on several threads, and a second one too small
// for threads, handed over once the listing has ended.
constexpr int kFirstBatch = int(StatusBatch::kCapacity);
constexpr int kEntries = kFirstBatch + 904;

// Entry k: "e<k>", hidden (".e<k>") for every 13th; a folder for every 10th, else a file of k
// bytes; written last at second 1000000000 + k.
QByteArray entryName(int k)
{
    return (k % 13 == 0 ? QByteArray(".e") : QByteArray("e")) + QByteArray::number(k);
}
int entryNumber(QByteArrayView name)
{
    return name.sliced(name.indexOf('e') + 1).toInt();
}
bool madeAsFolder(int k)
{
    return k % 10 == 0;
}

bool makeEntries(const QByteArray &folder)
{
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool made = dirFd >= 0;
    for (int k = 0; made && k < kEntries; ++k) {
        const QByteArray name = entryName(k);
        const struct timespec times[2] = {{1000000000 + k, 0}, {1000000000 + k, 0}};
        if (madeAsFolder(k)) {
            made = ::mkdirat(dirFd, name.constData(), 0755) == 0;
        } else {
            const int fd = ::openat(dirFd, name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            made = fd >= 0 && ::ftruncate(fd, k) == 0;
            if (fd >= 0)
                ::close(fd);
        }
        made = made && ::utimensat(dirFd, name.constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
    }
    if (dirFd >= 0)
        ::close(dirFd);
    return made;
}

// The entries' numbers in the order the folder lists them.
std::vector<int> folderOrder(const QByteArray &folder)
{
    std::vector<int> order;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const struct dirent *e = ::readdir(dir)) {
            if (e->d_name[0] != '.' || (e->d_name[1] != 0 && e->d_name[1] != '.'))
                order.push_back(entryNumber(e->d_name));
        }
        ::closedir(dir);
    }
    return order;
}

int threadsRunning()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// What becomes of an entry when its status is asked for.
enum class Fate { Stays, Vanishes, Grows, BecomesAFolder, CannotBeRead };

// The stand-in status call acts each entry's fate out first, and notes the threads it ran on.
std::map<int, Fate> g_fates;
std::mutex g_threadsMutex;
std::set<std::thread::id> g_threads;

int fstatatActingFates(int dirFd, const char *name, struct stat *info, int flags)
{
    {
        const std::lock_guard<std::mutex> lock(g_threadsMutex);
        g_threads.insert(std::this_thread::get_id());
    }
    const int k = entryNumber(name);
    const auto fate = g_fates.find(k);
    switch (fate == g_fates.end() ? Fate::Stays : fate->second) {
    case Fate::Stays:
        break;
    case Fate::Vanishes:
        ::unlinkat(dirFd, name, madeAsFolder(k) ? AT_REMOVEDIR : 0);
        break;
    case Fate::Grows:
        if (const int fd = ::openat(dirFd, name, O_WRONLY | O_CLOEXEC); fd >= 0) {
            EXPECT_EQ(::ftruncate(fd, k + 100000), 0);
            ::close(fd);
        }
        break;
    case Fate::BecomesAFolder:
        ::unlinkat(dirFd, name, 0);
        ::mkdirat(dirFd, name, 0755);
        break;
    case Fate::CannotBeRead:
        errno = EIO;
        return -1;
    }
    return realSystemCalls().fstatat(dirFd, name, info, flags);
}

} // namespace

TEST(StatusBatch, HandsEachEntryOverInTheFolderOrderWithItsOwnStatus)
{
    // Fates by the entry's place in the folder's order p and its number k. Entries become
    // folders only in the last batch, whose names are all listed before its status is read.
    const struct
    {
        const char *what;
        Fate (*fate)(int p, int k);
        int stopAfter; // the taker stops after this many entries; -1: never
        bool complete = true;
    } rows[] = {
        {"nothing happens", [](int, int) { return Fate::Stays; }, -1},
        {"every 7th vanishes", [](int p, int) { return p % 7 == 3 ? Fate::Vanishes : Fate::Stays; }, -1},
        {"every 5th file grows",
         [](int p, int k) { return p % 5 == 1 && !madeAsFolder(k) ? Fate::Grows : Fate::Stays; }, -1},
        {"files of the last batch become folders",
         [](int p, int k) {
             return p >= kFirstBatch && p % 3 == 0 && !madeAsFolder(k) ? Fate::BecomesAFolder : Fate::Stays;
         },
         -1},
        {"every 11th cannot be read",
         [](int p, int) { return p % 11 == 2 ? Fate::CannotBeRead : Fate::Stays; }, -1, false},
        {"stopped in the first batch", [](int, int) { return Fate::Stays; }, 100},
        {"stopped in the last batch", [](int p, int) { return p % 7 == 3 ? Fate::Vanishes : Fate::Stays; },
         4000},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QByteArray folder = QFile::encodeName(dir.path());
        ASSERT_TRUE(makeEntries(folder));
        const std::vector<int> order = folderOrder(folder);
        ASSERT_EQ(order.size(), size_t(kEntries));

        // What the taker should be handed: each entry that can be read, as it is when read.
        g_fates.clear();
        std::vector<EntryStatus> expected;
        std::vector<int> expectedNumbers;
        for (int p = 0; p < kEntries; ++p) {
            const int k = order[size_t(p)];
            const Fate fate = row.fate(p, k);
            g_fates[k] = fate;
            if (fate == Fate::Vanishes || fate == Fate::CannotBeRead)
                continue;
            EntryStatus status;
            status.isFolder = madeAsFolder(k) || fate == Fate::BecomesAFolder;
            status.isHidden = k % 13 == 0;
            status.size = status.isFolder ? 0 : fate == Fate::Grows ? k + 100000 : k;
            status.modifiedSecs = fate == Fate::Stays ? 1000000000 + k : -1; // -1: not looked at
            expected.push_back(status);
            expectedNumbers.push_back(k);
        }
        if (row.stopAfter >= 0) {
            ASSERT_LT(row.stopAfter, int(expected.size()));
            expected.resize(size_t(row.stopAfter));
            expectedNumbers.resize(size_t(row.stopAfter));
        }

        g_threads.clear();
        const int threadsBefore = threadsRunning();
        std::vector<int> numbers;
        bool complete = false;
        {
            ScopedSystemCalls calls;
            calls.calls().fstatat = fstatatActingFates;
            FolderReader reader;
            ASSERT_TRUE(reader.readEach(dir.path(), [&](const FolderReader::Entry &e) {
                const size_t i = numbers.size();
                numbers.push_back(entryNumber(e.name));
                if (i < expected.size() && numbers.back() == expectedNumbers[i]) {
                    const EntryStatus &x = expected[i];
                    EXPECT_EQ(e.name, entryName(numbers.back()));
                    EXPECT_TRUE(e.isFolder == x.isFolder && e.isHidden == x.isHidden && !e.isSystem &&
                                e.size == x.size && (x.modifiedSecs < 0 || e.modifiedSecs == x.modifiedSecs))
                        << "entry " << numbers.back() << " at " << i;
                }
                return int(numbers.size()) != row.stopAfter;
            }));
            complete = reader.complete();
        }
        EXPECT_EQ(numbers, expectedNumbers);
        EXPECT_EQ(complete, row.complete);
        // The status was read on several threads, and none of them is left running.
        if (std::thread::hardware_concurrency() > 1) {
            EXPECT_GT(g_threads.size(), 1u);
        }
        EXPECT_EQ(threadsRunning(), threadsBefore);
    }
}
