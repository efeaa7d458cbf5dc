// Runs that stay inside the chosen folder and never rename without their journal: folders
// entered by their handles (a subfolder swapped for a link meanwhile, a tree deeper than a path
// can name), a journal that cannot write its records, and undo files made by another hand.
#include "engine_state.h"
#include "fault_layer.h"
#include "file_system.h"
#include "journal_test_util.h"
#include "language_table.h"
#include "main_state.h"
#include "names_listing.h"
#include "rename_journal.h"
#include "run_pass.h"
#include "scripted_prompter.h"
#include "text_file.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace journal_test;

QByteArray bytesOf(const QString &path)
{
    return QFile::encodeName(path);
}

enum class Remove { No, Yes };

// Every entry below a folder, by its path relative to it (folders end in "/"), read level by
// level from open folders, so that a tree deeper than a path can name is read whole; with
// Remove::Yes each entry is removed once read.
QStringList deepTree(int folderFd, Remove remove = Remove::No, const QString &prefix = QString())
{
    QStringList entries;
    DIR *dir = fdopendir(openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir)
        return {QStringLiteral("<unreadable>")};
    while (const struct dirent *e = readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        const int sub = openat(folderFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) {
            entries << prefix + QString::fromUtf8(name);
        } else {
            entries << prefix + QString::fromUtf8(name) + u'/';
            entries << deepTree(sub, remove, prefix + QString::fromUtf8(name) + u'/');
            close(sub);
        }
        if (remove == Remove::Yes)
            unlinkat(folderFd, name.constData(), sub < 0 ? 0 : AT_REMOVEDIR);
    }
    closedir(dir);
    entries.sort();
    return entries;
}

class ContainedRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetMainState();
        resetEngineState();
        prompter = &installScriptedPrompter();
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.path() + QStringLiteral("/root/");
        outside = m_dir.path() + QStringLiteral("/outside/");
        undo = m_dir.path() + QStringLiteral("/data/Undos/");
        QDir().mkpath(root);
        QDir().mkpath(outside);
        ASSERT_TRUE(makePrivateFolder(m_dir.path() + QStringLiteral("/data/")));
        ASSERT_TRUE(makePrivateFolder(undo));
    }

    // The Insert page putting text at the end of every name of root, subfolders included, in an
    // editor-only session (the pass walks the folder).
    RunSettings insertAtEnd(const QString &text) const
    {
        RunSettings s;
        s.CurrentOperation = Operation::Insert;
        s.Insert.AtEnd = true;
        s.Insert.EndText = text;
        s.EditFolder = root;
        s.EditorOnlySession = true;
        s.Scope.IncludeSubfolders = true;
        return s;
    }
    void rename(const RunSettings &s, RenameJournal &journal)
    {
        RunRenamePass(s, {}, engineState(), {*prompter, listings}, progress, journal, sink);
    }
    // Loads the undo file as the Undo button does and runs the undo.
    UndoResult undoSaved()
    {
        JournalPairs pairs;
        EXPECT_TRUE(LoadUndoFile(UndoFilePath(undo), pairs, *prompter));
        EngineState state;
        RecordingList list;
        return RunUndoJob(UndoJobCode(2 * pairs.size()), pairs, UndoFilePath(undo), {}, list, progress,
                          *prompter, state);
    }

    // The data folder, as the journal's box names it.
    QString dataFolder() const { return m_dir.path() + QStringLiteral("/data"); }

    ScriptedPrompter *prompter = nullptr;
    QString root, outside, undo;
    RecordingProgress progress;
    RecordingSink sink;
    PreviewListings listings;

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ContainedRun, ASubfolderSwappedForALinkIsNeverEntered)
{
    const auto makeSub = [&] {
        QDir(root).removeRecursively();
        for (int i = 0; i < 20; ++i)
            writeBytes(root + QStringLiteral("sub/f%1.txt").arg(i), "in");
    };
    // The files below root by their own names, links not followed.
    const auto filesBelowRoot = [&] {
        int count = 0;
        for (QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                             QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++count;
        return count;
    };
    makeSub();
    for (int i = 0; i < 20; ++i)
        writeBytes(outside + QStringLiteral("outside-%1.txt").arg(i), "out");
    const Tree outsideBefore = snapshot(outside);

    // Another process flips sub between the folder and a link to outside, again and again.
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread flipper([&] {
        const QByteArray sub = bytesOf(root + QStringLiteral("sub")),
                         away = bytesOf(root + QStringLiteral("sub.away"));
        const QByteArray target = bytesOf(outside);
        while (!stop) {
            if (::rename(sub.constData(), away.constData()) != 0)
                continue;
            if (::symlink(target.constData(), sub.constData()) == 0) {
                std::this_thread::yield();
                ::unlink(sub.constData());
            }
            ::rename(away.constData(), sub.constData());
            ++swaps;
        }
    });
    RenameJournal journal(undo);
    // At least 30 runs and 200 swaps, however the two threads are scheduled.
    for (int run = 0; run < 30 || (swaps < 200 && run < 3000); ++run) {
        // The preview, the names listing and the rename pass: none of them sees what the link names.
        // Replace toggles the files' names and leaves the subfolder's and the link's alone, so
        // the flipping goes on whatever the runs rename.
        sink.previews.clear();
        RunSettings toggle = insertAtEnd(QString());
        toggle.CurrentOperation = Operation::Replace;
        toggle.Replace.OldString = run % 2 ? QStringLiteral("g") : QStringLiteral("f");
        toggle.Replace.NewString = run % 2 ? QStringLiteral("f") : QStringLiteral("g");
        RunPreviewPass(toggle, {}, engineState(), {*prompter, listings}, progress, sink);
        SaveNamesSettings allLayers;
        allLayers.Layers = SaveNamesSettings::Content::AllLayers;
        NamesListing names(allLayers, Operation::SaveFolder);
        names.WriteFolderListing(root, progress, engineState());
        const QString seen = sink.previews.join(u'|') + names.lines().join(u'|');
        EXPECT_FALSE(seen.contains(QStringLiteral("outside-"))) << run;
        rename(toggle, journal);
        ASSERT_TRUE(SaveRenameJournal(journal));
    }
    stop = true;
    flipper.join();
    EXPECT_GE(swaps, 200);
    EXPECT_EQ(snapshot(outside), outsideBefore);
    EXPECT_EQ(filesBelowRoot(), 20);
    EXPECT_TRUE(prompter->boxes.isEmpty());

    // A link swapped in after the run: the undo, entering sub from root as the run did, never
    // renames what the link names, even where it holds the renamed names.
    makeSub();
    rename(insertAtEnd(QStringLiteral("_y")), journal);
    ASSERT_TRUE(SaveRenameJournal(journal));
    const QStringList renamed = QDir(root + QStringLiteral("sub")).entryList(QDir::Files);
    ASSERT_EQ(renamed.size(), 20);
    ASSERT_EQ(::rename(bytesOf(root + QStringLiteral("sub")).constData(),
                       bytesOf(root + QStringLiteral("kept")).constData()),
              0);
    ASSERT_EQ(::symlink(bytesOf(outside).constData(), bytesOf(root + QStringLiteral("sub")).constData()), 0);
    for (const QString &name : renamed)
        writeBytes(outside + name, "out");
    const Tree outsideAtUndo = snapshot(outside);
    prompter->answerDefaults = true; // the items are under neither name where the undo looks
    undoSaved();
    EXPECT_EQ(snapshot(outside), outsideAtUndo);
}

TEST_F(ContainedRun, ATreeDeeperThanAPathCanNameIsRenamedAndUndoneWhole)
{
    // 24 levels of 200-byte names: the deepest paths pass 4,800 bytes.
    const QString level(200, u'd');
    int at = open(bytesOf(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int top = dup(at);
    // The tree goes whatever fails: the temporary folder's own removal cannot reach its depth.
    const auto removeTree = qScopeGuard([top] {
        deepTree(top, Remove::Yes);
        close(top);
    });
    int files = 0;
    for (int depth = 1; depth <= 24; ++depth) {
        ASSERT_EQ(mkdirat(at, bytesOf(level).constData(), 0755), 0);
        const int next = openat(at, bytesOf(level).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(at);
        at = next;
        if (depth % 4 == 0) {
            for (const char *name : {"a.txt", "b.txt"}) {
                close(openat(at, name, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
                ++files;
            }
        }
    }
    close(at);
    const QStringList before = deepTree(top);

    RenameJournal journal(undo);
    rename(insertAtEnd(QStringLiteral("_x")), journal);
    EXPECT_EQ(engineState().RenamedCount, files);
    EXPECT_EQ(engineState().FailedCount, 0);
    EXPECT_EQ(deepTree(top).filter(QStringLiteral("_x.txt")).size(), files);
    ASSERT_TRUE(SaveRenameJournal(journal));

    EXPECT_EQ(undoSaved().Ending, UndoEnding::Completed);
    EXPECT_TRUE(deepTree(top) == before);
    EXPECT_TRUE(prompter->boxes.isEmpty());
}

TEST_F(ContainedRun, AFolderThatCannotBeReadIsAFailureNeverDropped)
{
    writeBytes(root + QStringLiteral("open/a.txt"), "a");
    writeBytes(root + QStringLiteral("locked/b.txt"), "b");
    const QByteArray locked = bytesOf(root + QStringLiteral("locked"));
    ASSERT_EQ(chmod(locked.constData(), 0), 0);
    {
        const ScopedPermissionChecks checks;
        if (!checks.active())
            GTEST_SKIP() << "the permission bits cannot be made to hold here";
        RenameJournal journal(undo);
        rename(insertAtEnd(QStringLiteral("_x")), journal);
    }
    chmod(locked.constData(), 0755);
    EXPECT_EQ(engineState().RenamedCount, 1);
    EXPECT_EQ(engineState().FailedCount, 1);
    EXPECT_EQ(sink.failures, QStringList{root + QStringLiteral("locked/ -> ")});
}

namespace {

// The journal's writes fail from this call on, as on a disk that has just filled up.
int g_failFrom = 0;
int g_writes = 0;

int noRoomAhead(int, off_t, off_t)
{
    return ENOSPC;
}

ssize_t writeUntilFull(int fd, const void *data, size_t size, off_t offset)
{
    if (++g_writes >= g_failFrom) {
        errno = ENOSPC;
        return -1;
    }
    return realSystemCalls().pwrite(fd, data, size, offset);
}

} // namespace

TEST_F(ContainedRun, ARecordThatCannotBeWrittenStopsThePassBeforeItsRename)
{
    // The journal writes the edited folder first, then for each rename its intent and its end.
    const struct
    {
        const char *what;
        int failFrom;
        int renamed;
    } rows[] = {
        {"the edited folder's record", 1, 0}, {"the first intent", 2, 0}, {"a middle intent", 10, 4},
        {"the end of a rename", 7, 3},        {"the last intent", 20, 9}, {"room for all", 100, 10},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        resetEngineState();
        prompter = &installScriptedPrompter();
        prompter->answerDefaults = true;
        QDir(root).removeRecursively();
        for (int i = 0; i < 10; ++i)
            writeBytes(root + QStringLiteral("f%1.txt").arg(i), QByteArray::number(i));
        const Tree before = snapshot(root);
        {
            RenameJournal journal(undo);
            ScopedSystemCalls calls;
            calls.calls().fallocate = noRoomAhead;
            calls.calls().pwrite = writeUntilFull;
            g_failFrom = row.failFrom;
            g_writes = 0;
            rename(insertAtEnd(QStringLiteral("_x")), journal);
            EXPECT_EQ(engineState().RenamedCount, row.renamed);
            EXPECT_EQ(engineState().FailedCount, 0);
            EXPECT_EQ(snapshot(root).size(), before.size()); // nothing lost on the way
            const bool stopped = row.renamed < 10;
            ASSERT_EQ(prompter->boxes.size(), stopped ? 1 : 0);
            if (stopped) {
                EXPECT_TRUE(boxIs(
                    prompter->boxes.first(),
                    GetLangText(AddedText::JournalNotWritten).arg(dataFolder(), qt_error_string(ENOSPC)),
                    GetLangText(296), BoxIcon::Error, BoxButtons::Ok));
            }
            // The program is killed before it saves: its part file is all that is left.
        }
        RecoverRenameJournal(undo);
        if (row.renamed > 0) {
            EXPECT_EQ(undoSaved().Ending, UndoEnding::Completed);
        }
        EXPECT_EQ(snapshot(root), before);
    }
}

TEST_F(ContainedRun, UndoAndJournalFilesFromAnotherHandMoveNothingOutside)
{
    writeBytes(outside + QStringLiteral("new.txt"), "out");
    QDir().mkpath(outside + QStringLiteral("empty"));
    const QString up = root + QStringLiteral("../outside/");
    enum Where { UndoFile, PartFile };
    const struct
    {
        const char *what;
        Where where;
        QByteArray lines;
        bool openFolder; // the data folder may be written by others
    } rows[] = {
        {"an outside path where others may write", UndoFile,
         bytesOf(outside + "new.txt\r\n" + outside + "old.txt\r\n"), true},
        {"an outside part file where others may write", PartFile,
         bytesOf(outside + "new.txt\r\n" + outside + "old.txt\r\n"), true},
        {"a \"..\" level", UndoFile, bytesOf(up + "new.txt\r\n" + up + "old.txt\r\n"), false},
        {"a \"..\" level in a part file", PartFile, bytesOf(up + "new.txt\r\n" + up + "old.txt\r\n"), false},
        {"a relative path", UndoFile, "outside/new.txt\r\noutside/old.txt\r\n", false},
        {"a made folder through \"..\"", UndoFile, bytesOf(up + "empty/\r\n" + up + "empty/\r\n"), false},
    };
    const Tree before = snapshot(outside);
    const QString data = dataFolder();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        prompter = &installScriptedPrompter();
        prompter->answerDefaults = true;
        chmod(bytesOf(data).constData(), row.openFolder ? 0777 : 0700);
        if (row.where == UndoFile) {
            writeBytes(UndoFilePath(undo), row.lines);
            JournalPairs pairs;
            if (LoadUndoFile(UndoFilePath(undo), pairs, *prompter)) {
                EngineState state;
                RecordingList list;
                RunUndoJob(JobKind::UndoDirect, pairs, UndoFilePath(undo), {}, list, progress, *prompter,
                           state);
            }
            EXPECT_EQ(
                prompter->texts().contains(GetLangText(AddedText::UndoFolderOpen).arg(UndoFilePath(undo))),
                row.openFolder);
        } else {
            writeBytes(undo + QStringLiteral("rollback.999999.part"), row.lines);
            EXPECT_EQ(RecoverRenameJournal(undo).recoveredPairs, 0);
        }
        EXPECT_EQ(snapshot(outside), before);
        QFile::remove(UndoFilePath(undo));
        QFile::remove(undo + QStringLiteral("rollback.999999.part"));
    }
    chmod(bytesOf(data).constData(), 0700);

    // A link named as the undo file is replaced by the file, never written through.
    const QString target = outside + QStringLiteral("mine.txt");
    writeBytes(target, "mine");
    chmod(bytesOf(target).constData(), 0644);
    ASSERT_EQ(::symlink(bytesOf(target).constData(), bytesOf(UndoFilePath(undo)).constData()), 0);
    RenameJournal journal(undo);
    journal.recordRename(root + QStringLiteral("b"), root + QStringLiteral("a"));
    ASSERT_TRUE(SaveRenameJournal(journal));
    struct stat st;
    ASSERT_EQ(lstat(bytesOf(UndoFilePath(undo)).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(readBytes(target), QByteArray("mine"));
    ASSERT_EQ(stat(bytesOf(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}
