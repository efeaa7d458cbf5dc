// The rename journal: its locked part file, its save as the read-only undo file, failed
// writes, and the recovery of the part file of a program killed in the middle of a pass, at
// any rename of it.
#include "acted_file_system.h"
#include "engine_state.h"
#include "journal_test_util.h"
#include "pass_results.h"
#include "rename_journal.h"
#include "run_pass.h"
#include "safe_rename.h"
#include "scripted_prompter.h"
#include "undo_job.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace journal_test;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st;
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// Another open file description of the file cannot take its lock.
bool heldByOther(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void setModified(const QString &path, time_t secs)
{
    const struct timespec times[2] = {{secs, 0}, {secs, 0}};
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

void recordPairs(RenameJournal &journal, const QStringList &lines)
{
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        journal.recordRename(lines.at(i), lines.at(i + 1));
}

} // namespace

TEST(RenameJournal, PartFileThenReadOnlyUndoFileReplacedByEachPass)
{
    QTemporaryDir dir;
    const QString undo = dir.path() + QStringLiteral("/Undos/");
    RenameJournal journal(undo);
    const QStringList pass1 = {"/x/new1", "/x/old1", "/x/nü 2?*\\", "/x/old 2", "/x/new3", "/x/old3"};
    recordPairs(journal, pass1);
    // A path that a line cannot hold is refused, never split.
    journal.recordRename(QStringLiteral("/x/a\nb"), QStringLiteral("/x/c"));
    journal.recordRename(QStringLiteral("/x/d"), QStringLiteral("/x/e\r"));

    const QString part = journal.partFilePath();
    EXPECT_TRUE(part.endsWith(QStringLiteral("/Undos/rollback.%1.part").arg(getpid())));
    EXPECT_EQ(partFileBytes(part), crlfLines(pass1)); // written as the renames happened
    EXPECT_TRUE(heldByOther(part));
    EXPECT_EQ(journal.pairCount(), 3);
    EXPECT_EQ(journal.refusedCount(), 2);
    EXPECT_FALSE(QFile::exists(UndoFilePath(undo)));

    ASSERT_TRUE(SaveRenameJournal(journal));
    const QString undoFile = UndoFilePath(undo);
    EXPECT_EQ(readBytes(undoFile), crlfLines(pass1));
    EXPECT_EQ(modeOf(undoFile) & 0222, 0u);
    EXPECT_FALSE(QFile::exists(part));
    EXPECT_TRUE(journal.isEmpty());

    // The next pass replaces the read-only file as a whole.
    const QStringList pass2 = {"/y/n", "/y/o"};
    recordPairs(journal, pass2);
    ASSERT_TRUE(SaveRenameJournal(journal));
    EXPECT_EQ(readBytes(undoFile), crlfLines(pass2));
    EXPECT_EQ(modeOf(undoFile) & 0222, 0u);

    // A pass that renamed nothing leaves the undo file alone and makes no part file.
    ASSERT_TRUE(SaveRenameJournal(journal));
    EXPECT_EQ(readBytes(undoFile), crlfLines(pass2));
    EXPECT_EQ(QDir(undo).entryList(QDir::Files), QStringList{QStringLiteral("rollback.rbk")});

    // A journal dropped with unsaved pairs leaves its part file for the next start.
    {
        RenameJournal unsaved(undo);
        recordPairs(unsaved, pass2);
        EXPECT_EQ(partFileBytes(unsaved.partFilePath()), crlfLines(pass2));
    }
    EXPECT_EQ(readBytes(part), crlfLines(pass2)) << "cut to its pairs";
    EXPECT_FALSE(heldByOther(part));
}

TEST(RenameJournal, FailedWritesKeepTheOldUndoFileTheJournalAndWholePairs)
{
    QTemporaryDir dir;
    const QString undo = dir.path() + QStringLiteral("/Undos/");
    const QString undoFile = UndoFilePath(undo);
    RenameJournal journal(undo);
    const QStringList before = {"/p/n", "/p/o"};
    recordPairs(journal, before);
    ASSERT_TRUE(SaveRenameJournal(journal));

    // Files may not grow beyond 30 bytes (a full disk): the third pair is cut in the middle of
    // its write, and the save cannot write the whole journal.
    const QStringList pass = {"/a/1", "/a/2", "/a/3", "/a/4", "/a/long-name-5", "/a/6", "/a/7", "/a/8"};
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 30;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    recordPairs(journal, pass);
    const bool fullDiskSave = SaveRenameJournal(journal);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    // The part file keeps whole pairs only; the journal holds all four and is not cleared; the
    // previous undo file is as it was.
    EXPECT_FALSE(fullDiskSave);
    EXPECT_EQ(readBytes(undoFile), crlfLines(before));
    EXPECT_EQ(modeOf(undoFile) & 0222, 0u);
    EXPECT_EQ(readBytes(journal.partFilePath()), crlfLines(pass.mid(0, 4)));
    EXPECT_EQ(journal.lines(), pass);

    // No file can be made at all (no descriptor left): the same.
    const int next = dup(0);
    close(next);
    struct rlimit files;
    getrlimit(RLIMIT_NOFILE, &files);
    struct rlimit none = files;
    none.rlim_cur = rlim_t(next);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool noFileSave = SaveRenameJournal(journal);
    setrlimit(RLIMIT_NOFILE, &files);
    EXPECT_FALSE(noFileSave);
    EXPECT_EQ(readBytes(undoFile), crlfLines(before));
    EXPECT_EQ(modeOf(undoFile) & 0222, 0u);
    EXPECT_EQ(journal.lines(), pass);
    EXPECT_TRUE(QFile::exists(journal.partFilePath()));

    // Once the disk has room again the same journal is saved whole.
    ASSERT_TRUE(SaveRenameJournal(journal));
    EXPECT_EQ(readBytes(undoFile), crlfLines(pass));
    EXPECT_EQ(QDir(undo).entryList(QDir::Files), QStringList{QStringLiteral("rollback.rbk")});
}

TEST(RenameJournal, CompletePairsOfAPartFile)
{
    const struct
    {
        QByteArray bytes;
        QStringList expected;
        QStringList bases = {};
    } rows[] = {
        {"", {}},
        {"/a\r\n/b\r\n", {"/a", "/b"}},
        {"/a\r\n/b\r\n/c\r\n", {"/a", "/b"}},     // an unpaired last line
        {"/a\r\n/b\r\n/c\r\n/d", {"/a", "/b"}},   // the last line has no end
        {"/a\r\n/b\r\n/c\r\n/d\r", {"/a", "/b"}}, // half a line end
        {"/a\r\n/b", {}},
        {"/a\r\n/b\r\n\r\n/c\r\n/d\r\n", {"/a", "/b"}}, // nothing after an empty line
        {"/a\n/b\r\n/c\r\n", {}},                       // a stray line feed
        {"/ü/ö\r\n/x y\r\n", {"/ü/ö", "/x y"}},
        {"/a\r\n/b\r\n?c\r\n/d\r\n/e\r\n/f\r\n", {"/a", "/b", "/e", "/f"}}, // a move not known to be made
        // Lines the program never writes are no pairs: a relative path, a "." or ".." level.
        {"a\r\n/b\r\n/c\r\n/d\r\n", {"/c", "/d"}},
        {"/x/../etc/f\r\n/x/g\r\n/c\r\n/d\r\n", {"/c", "/d"}},
        {"/x/f\r\n/x/./g\r\n/c\r\n/d\r\n", {"/c", "/d"}},
        // A change of letter case through a temporary name is one pair; one that went back, none;
        // moves through other names stay pairs of their own.
        {"/d/A.~tv1f\r\n/d/a\r\n/d/A\r\n/d/A.~tv1f\r\n", {"/d/A", "/d/a"}},
        {"/d/a.~tv2\r\n/d/a\r\n/d/a\r\n/d/a.~tv2\r\n/c\r\n/d\r\n", {"/c", "/d"}},
        {"/d/b\r\n/d/a\r\n/d/c\r\n/d/b\r\n", {"/d/b", "/d/a", "/d/c", "/d/b"}},
        // A folder a pass started from is no pair; it goes to the bases.
        {"!x/\r\n/x/\r\n/x/a\r\n/x/b\r\n", {"/x/a", "/x/b"}, {"/x/"}},
    };
    for (const auto &row : rows) {
        QStringList bases;
        EXPECT_EQ(CompletePairLines(row.bytes, {}, &bases), row.expected)
            << row.bytes.toPercentEncoding().toStdString();
        EXPECT_EQ(bases, row.bases);
    }
}

TEST(RenameJournal, RecoveryTakesTheNewestPartNoProgramHolds)
{
    QTemporaryDir dir;
    const QString undo = dir.path() + QStringLiteral("/Undos/");
    const QString undoFile = UndoFilePath(undo);
    QDir().mkpath(undo);
    const QString older = undo + QStringLiteral("rollback.101.part");
    const QString newer = undo + QStringLiteral("rollback.102.part");
    const QString empty = undo + QStringLiteral("rollback.103.part");
    const QString foreign = undo + QStringLiteral("rollback.x1.part");
    writeBytes(older, "/o/n\r\n/o/o\r\n");
    writeBytes(newer, "/n/n\r\n/n/o\r\n/n/n2\r\n/n/o2\r\n/n/torn\r\n/n/to");
    writeBytes(empty, "/e/n\r\n");
    writeBytes(foreign, "/f/n\r\n/f/o\r\n");
    setModified(older, 1000);
    setModified(newer, 2000);
    setModified(empty, 3000);

    // A part file that a running program holds is left alone.
    const int holder = ::open(QFile::encodeName(newer).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    JournalRecovery held = RecoverRenameJournal(undo);
    EXPECT_EQ(held.partFilesSeen, 2);
    EXPECT_EQ(held.recoveredFrom, older);
    EXPECT_TRUE(QFile::exists(newer));
    EXPECT_FALSE(QFile::exists(empty));
    ::close(holder);

    // Once released, the newest part with a pair wins over the older undo file.
    setModified(undoFile, 1500);
    JournalRecovery recovered = RecoverRenameJournal(undo);
    EXPECT_EQ(recovered.recoveredPairs, 2);
    EXPECT_EQ(recovered.recoveredFrom, newer);
    EXPECT_EQ(readBytes(undoFile), QByteArray("/n/n\r\n/n/o\r\n/n/n2\r\n/n/o2\r\n"));
    EXPECT_EQ(modeOf(undoFile) & 0222, 0u);
    EXPECT_FALSE(QFile::exists(newer));
    EXPECT_TRUE(QFile::exists(foreign)); // not a part file of ours

    // An undo file saved after the part file was last written stays.
    writeBytes(older, "/o/n\r\n/o/o\r\n");
    setModified(older, 1000);
    setModified(undoFile, 5000);
    JournalRecovery stale = RecoverRenameJournal(undo);
    EXPECT_EQ(stale.recoveredPairs, 0);
    EXPECT_FALSE(QFile::exists(older));
    EXPECT_EQ(readBytes(undoFile), QByteArray("/n/n\r\n/n/o\r\n/n/n2\r\n/n/o2\r\n"));
}

TEST(RenameJournal, ARunKilledPartWayIsRecoveredAtStartAndUndone)
{
    installScriptedPrompter();
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/tree/");
    const QString undo = dir.path() + QStringLiteral("/Undos/");
    for (int i = 0; i < 8; ++i)
        writeBytes(root + QStringLiteral("file %1.txt").arg(i), QByteArray::number(i));
    writeBytes(root + QStringLiteral("Album/a.jpg"), "a");
    writeBytes(root + QStringLiteral("Album/b.jpg"), "b");
    const Tree before = snapshot(root);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The killed program: renames and records as a pass does, then waits to be killed.
        RenameJournal journal(undo);
        auto renameOne = [&](const QString &from, const QString &to) {
            if (renameNoReplace(from, to))
                journal.recordRename(to, from);
        };
        for (int i = 7; i >= 0; --i) // a chain: file 3 takes the name file 7 just gave up
            renameOne(root + QStringLiteral("file %1.txt").arg(i),
                      root + QStringLiteral("file %1.txt").arg(i + 4));
        renameOne(root + QStringLiteral("Album/a.jpg"), root + QStringLiteral("Album/b(1).jpg"));
        renameOne(root + QStringLiteral("Album"), root + QStringLiteral("Photos"));
        if (::write(ready[1], "r", 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    // Ends the child however the test ends; only ever this one process.
    struct Reaper
    {
        pid_t pid;
        bool alive = true;
        void end()
        {
            if (alive && pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
            alive = false;
        }
        ~Reaper() { end(); }
    } reaper{child};
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);

    // While the program runs, a second start leaves its part file alone.
    EXPECT_EQ(RecoverRenameJournal(undo).partFilesSeen, 0);
    EXPECT_FALSE(QFile::exists(UndoFilePath(undo)));

    reaper.end();
    const QString part = undo + QStringLiteral("rollback.%1.part").arg(child);
    QFile torn(part);
    ASSERT_TRUE(torn.open(QIODevice::Append));
    torn.write(QFile::encodeName(root + QStringLiteral("x\r\n") + root)); // a write cut short
    torn.close();

    const JournalRecovery recovered = RecoverRenameJournal(undo);
    EXPECT_EQ(recovered.recoveredPairs, 10);
    EXPECT_FALSE(QFile::exists(part));

    // The chain of renames, the file renamed inside a folder and then the folder: every item
    // comes back.
    QStringList lines;
    ASSERT_TRUE(LoadUndoFile(UndoFilePath(undo), lines, prompter()));
    EngineState state;
    RecordingList list;
    RecordingProgress progress;
    const UndoResult result = RunUndoJob(UndoJobCode(lines.size()), lines, UndoFilePath(undo), {}, list,
                                         progress, prompter(), state);
    EXPECT_EQ(result.Ending, UndoEnding::Completed);
    EXPECT_EQ(snapshot(root), before);
    EXPECT_FALSE(QFile::exists(UndoFilePath(undo)));
}

TEST(RenameJournal, ThePartFileGrowsAsPairsComeAndIsCutToThemWhenLeftBehind)
{
    QTemporaryDir dir;
    const QString undo = dir.path() + QStringLiteral("/Undos/");
    QStringList pairs;
    for (int i = 0; i < 4000; ++i) // about 600 KB: beyond the first mapped pieces
        pairs << QStringLiteral("/some/folder/with/a/longer/name/new name number %1.jpg").arg(i)
              << QStringLiteral("/some/folder/with/a/longer/name/old name number %1.jpg").arg(i);
    QString part;
    {
        RenameJournal journal(undo);
        recordPairs(journal, pairs);
        part = journal.partFilePath();
        EXPECT_EQ(partFileBytes(part), crlfLines(pairs));
        EXPECT_EQ(CompletePairLines(readBytes(part)), pairs);
    }
    EXPECT_EQ(readBytes(part), crlfLines(pairs));
}

namespace {

struct NullPassSink : PassResultSink
{
    void previewRow(const QString &, const QString &) override {}
    void previewNote(const QString &) override {}
    void renamedRow(int, const QString &) override {}
    void addListItem(const QString &) override {}
    void renameFailed(const QString &, const QString &) override {}
};

// The seam of the killed program: the process dies right after (or right before) the Nth
// rename the pass makes, as a SIGKILL at that moment would leave it.
struct KillAt
{
    static inline int count = 0, at = 0;
    static inline bool before = false;
    static inline int (*next)(int, const char *, int, const char *, unsigned) = nullptr;
    static int rename(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
    {
        if (before && ++count == at)
            raise(SIGKILL);
        const int result = next(fromDir, from, toDir, to, flags);
        if (!before && result == 0 && ++count == at)
            raise(SIGKILL);
        return result;
    }
};

} // namespace

TEST(RenameJournal, APassKilledAtAnyMomentIsUndoneWhole)
{
    const struct
    {
        const char *what;
        int at;
        bool before, caseless, move;
    } rows[] = {
        {"after the first rename", 1, false, false, false},
        {"after a middle rename", 3, false, false, false},
        {"after the last rename", 6, false, false, false},
        {"right before a rename", 4, true, false, false},
        {"between the two steps of a case change", 3, false, true, false},
        {"after a case change's second step", 4, false, true, false},
        {"moving into folders the pass made", 5, false, false, true},
    };
    for (const auto &row : rows)
        [&] {
            SCOPED_TRACE(row.what);
            installScriptedPrompter();
            QTemporaryDir dir;
            const QString root = dir.path() + QStringLiteral("/tree/");
            const QString undo = dir.path() + QStringLiteral("/Undos/");
            for (int i = 0; i < 3; ++i) {
                writeBytes(root + QStringLiteral("f%1.txt").arg(i), QByteArray::number(i));
                writeBytes(root + QStringLiteral("Sub/g%1.txt").arg(i), QByteArray::number(i));
            }
            const Tree before = snapshot(dir.path() + u'/');

            RunSettings s;
            s.EditFolder = root;
            s.EditorOnlySession = true; // the pass walks the folder itself
            s.Scope.IncludeSubfolders = true;
            s.CurrentOperation = Operation::Change;
            s.Change.ConvertCase = true;
            s.Change.ToCase = ChangeSettings::Case::Upper;
            if (row.move) {
                // The editor made the target when it was chosen; the pass makes the level below.
                s.Move = {true, dir.path() + QStringLiteral("/moved/"), true};
                ASSERT_TRUE(QDir().mkdir(s.Move.TargetFolder));
            }
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                std::optional<ActedFileSystem> acted;
                if (row.caseless)
                    acted.emplace(true, ActedFileSystem::Native);
                KillAt::next = systemCalls().renameAt;
                KillAt::at = row.at;
                KillAt::before = row.before;
                systemCalls().renameAt = KillAt::rename;
                RenameJournal journal(undo);
                EngineState state;
                RecordingProgress progress;
                NullPassSink results;
                PreviewListings listings;
                RunRenamePass(s, {}, state, {prompter(), listings}, progress, journal, results);
                _exit(3); // never reached: the pass makes more renames than the kill waits for
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

            // The next start recovers the part file; its undo brings every name back and removes
            // the folders the pass made.
            ASSERT_GT(RecoverRenameJournal(undo).recoveredPairs, 0);
            QStringList lines;
            ASSERT_TRUE(LoadUndoFile(UndoFilePath(undo), lines, prompter()));
            EngineState state;
            RecordingList list;
            RecordingProgress progress;
            const UndoResult result = RunUndoJob(UndoJobCode(lines.size()), lines, UndoFilePath(undo), {},
                                                 list, progress, prompter(), state);
            EXPECT_EQ(result.Ending, UndoEnding::Completed);
            QDir(undo).removeRecursively();
            EXPECT_EQ(snapshot(dir.path() + u'/'), before);
        }();
}
