// The undo job: replay order, rows and status, missing items, items that cannot come back,
// Cancel, and undo files that hold nothing to undo.
#include "engine_state.h"
#include "journal_test_util.h"
#include "language_table.h"
#include "rename_journal.h"
#include "safe_rename.h"
#include "scripted_prompter.h"
#include "text_file.h"
#include "undo_job.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace journal_test;

namespace {

// The tail of the status text when some pairs stay in the undo file; the count of those pairs goes
// in front, so one kept pair gives "1" followed by this text.
const QString kPartial = QStringLiteral(" items could not be restored; Undo will try them again.");

// A folder with a tree, a journal on its own undo folder, and the undo of what it recorded.
struct UndoBench
{
    // The tree and the Undos folder both live under this one temporary folder, so every row starts
    // empty and nothing outlives the bench.
    QTemporaryDir dir;
    QString root = dir.path() + QStringLiteral("/tree/");
    // Built from the same Undos folder the journal is given, so the file that SaveRenameJournal
    // writes is the one LoadUndoFile and RunUndoJob read here.
    QString undoFile = UndoFilePath(dir.path() + QStringLiteral("/Undos/"));
    RenameJournal journal{dir.path() + QStringLiteral("/Undos/")};

    // Renames on disk first and records the pair only when that succeeded, so the journal never
    // names a move that did not happen.
    void rename(const QString &from, const QString &to)
    {
        ASSERT_TRUE(renameNoReplace(root + from, root + to)) << from.toStdString();
        // The pair is given as current path first, then the path to restore.
        journal.recordRename(root + to, root + from);
    }
    QStringList saved()
    {
        EXPECT_TRUE(SaveRenameJournal(journal));
        QStringList lines;
        EXPECT_TRUE(LoadUndoFile(undoFile, lines, ::prompter()));
        return lines;
    }
};

// True only when stat succeeds and none of the owner, group or other write bits (0222) is set; a
// missing file is not read-only.
bool readOnly(const QString &path)
{
    struct stat st;
    return stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & 0222) == 0;
}

} // namespace

TEST(UndoJob, ReplaysFromTheLastPairSoFoldersAndChainsComeBack)
{
    // Row one runs under progress and shows the result with plain captions; row two runs directly
    // in files mode with full paths and no result shown.
    const struct
    {
        bool filesMode;
        bool displayResult;
        JobKind jobCode;
    } rows[] = {{false, true, JobKind::UndoUnderProgress}, {true, false, JobKind::UndoDirect}};
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.jobCode));
        ScriptedPrompter &prompter = installScriptedPrompter();
        // A new bench per row gives each row its own tree, journal and undo file.
        UndoBench b;
        for (const char *name : {"D/f1.txt", "D/f2.txt", "x.txt", "y.txt", "other.txt"})
            writeBytes(b.root + QString::fromUtf8(name), name);
        const Tree before = snapshot(b.root);
        // A folder's contents, then the folder; then a chain: y gives up its name to x.
        b.rename(QStringLiteral("D/f1.txt"), QStringLiteral("D/g1.txt"));
        b.rename(QStringLiteral("D/f2.txt"), QStringLiteral("D/g2.txt"));
        // D is renamed after its contents, so the pairs for g1 and g2 name paths under D; the undo
        // must bring E back to D first, and replaying from the first pair would find no D/g1.txt.
        b.rename(QStringLiteral("D"), QStringLiteral("E"));
        b.rename(QStringLiteral("y.txt"), QStringLiteral("z.txt"));
        // x takes y's name only after y has moved to z; from the last pair, y goes back to x
        // first, which frees y for z, while the first pair first would find y taken.
        b.rename(QStringLiteral("x.txt"), QStringLiteral("y.txt"));
        // A pair whose two paths are equal; together with the five renames it makes the 6 counted
        // as restored.
        b.journal.recordRename(b.root + QStringLiteral("other.txt"), b.root + QStringLiteral("other.txt"));
        const QStringList lines = b.saved();

        RecordingList list;
        // The rows show the names the renames left at the top of the tree; in files mode each row
        // holds the full path.
        const QStringList shown = {"E", "z.txt", "y.txt", "other.txt"};
        for (const QString &caption : shown)
            list.rows.append(row.filesMode ? b.root + caption : caption);
        const UndoSettings settings{row.filesMode, b.root, row.displayResult};
        RecordingProgress progress;
        EngineState state;
        state.JobCode = row.jobCode; // the Undo button sets it before the job runs
        const UndoResult result =
            RunUndoJob(row.jobCode, lines, b.undoFile, settings, list, progress, ::prompter(), state);

        EXPECT_EQ(result.Ending, UndoEnding::Completed);
        EXPECT_EQ(result.Restored, 6); // with the name left as it was
        EXPECT_EQ(snapshot(b.root), before);
        // A completed undo deletes the undo file, so nothing is offered a second time.
        EXPECT_FALSE(QFile::exists(b.undoFile));
        EXPECT_EQ(list.status, GetLangText(30));
        EXPECT_TRUE(prompter.boxes.isEmpty());
        EXPECT_EQ(state.JobCode, JobKind::None);
        if (row.displayResult) {
            // Each row follows its own pair: E becomes D, z.txt becomes y.txt and y.txt becomes
            // x.txt, so the row that showed "y.txt" now shows "x.txt" even though another row now
            // shows "y.txt".
            const QStringList expected = {"D", "y.txt", "x.txt", "other.txt"};
            EXPECT_EQ(list.rows, expected);
        } else {
            // When the result is not shown, the list is cleared instead of updated.
            EXPECT_TRUE(list.cleared);
        }
        if (row.jobCode == JobKind::UndoUnderProgress) {
            // Six pairs are twelve lines, and both the maximum and the final position are 12.
            EXPECT_EQ(progress.maximum, 12);
            EXPECT_EQ(progress.position, 12);
            // The names are shown at most every few milliseconds; the last pair's at the end.
            ASSERT_FALSE(progress.names.isEmpty());
            // g1 -> f1 is the first pair recorded and so the last one replayed.
            EXPECT_EQ(progress.names.last(), QStringLiteral("g1.txt -> f1.txt"));
        } else {
            // The direct job shows no names and never moves the progress position off 0.
            EXPECT_TRUE(progress.names.isEmpty());
            EXPECT_EQ(progress.position, 0);
        }
    }
}

TEST(UndoJob, MissingItemsFailuresAndCancelKeepWhatIsNotBack)
{
    // Each fault is set up after the journal is saved, so the undo file still names all four pairs
    // n0..n3 to m0..m3.
    enum Fault { Missing, BackAlready, Occupied, CancelAfterOne };
    // From the last pair back: with m1 missing and Cancel, pairs 3 and 2 come back (restored 2)
    // and pairs 0 and 1 stay; with Cancel after one pump only pair 3 comes back and pairs 0 to 2
    // stay; an occupied n1 keeps pair 1 alone.
    const struct
    {
        const char *what;
        Fault fault;
        std::vector<BoxAnswer> answers;
        UndoEnding ending;
        int restored;
        std::vector<int> kept; // pairs left in the undo file
        QString status;
    } rows[] = {
        // Under neither name: counted once and dropped, so no later undo asks again.
        {"missing, OK",
         Missing,
         {BoxAnswer::Ok},
         UndoEnding::Completed,
         3,
         {},
         "1 items were not restored: they exist under neither name."},
        // Back already (an undo stopped before did it): restored without a question.
        {"under its old name again", BackAlready, {}, UndoEnding::Completed, 4, {}, GetLangText(30)},
        {"missing, Cancel",
         Missing,
         {BoxAnswer::Cancel},
         UndoEnding::Cancelled,
         2,
         {0, 1},
         "Undo is cancelled."},
        {"old name taken", Occupied, {}, UndoEnding::Partial, 3, {1}, QStringLiteral("1") + kPartial},
        {"Cancel clicked", CancelAfterOne, {}, UndoEnding::Cancelled, 1, {0, 1, 2}, "Undo is cancelled."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedPrompter &prompter = installScriptedPrompter();
        // The prompter answers boxes in this order; an empty list means the row expects no box.
        prompter.answers.assign(row.answers.begin(), row.answers.end());
        UndoBench b;
        // Each file holds its own index as content, so readBytes can tell which file ended up
        // where.
        for (int i = 0; i < 4; ++i)
            writeBytes(b.root + QStringLiteral("n%1").arg(i), QByteArray::number(i));
        for (int i = 0; i < 4; ++i)
            b.rename(QStringLiteral("n%1").arg(i), QStringLiteral("m%1").arg(i));
        const QStringList lines = b.saved();

        EngineState state;
        RecordingProgress progress;
        if (row.fault == Missing)
            QFile::remove(b.root + QStringLiteral("m1"));
        if (row.fault == BackAlready) {
            // m1 is moved back by hand, leaving it under its old name as a stopped undo would
            // have.
            ASSERT_TRUE(renameNoReplace(b.root + QStringLiteral("m1"), b.root + QStringLiteral("n1")));
        }
        if (row.fault == Occupied)
            writeBytes(b.root + QStringLiteral("n1"), "someone else's");
        if (row.fault == CancelAfterOne)
            progress.onPump = [&] { state.CancelRequested = true; };
        RecordingList list;
        const UndoResult result = RunUndoJob(JobKind::UndoDirect, lines, b.undoFile, {false, b.root, true},
                                             list, progress, ::prompter(), state);

        EXPECT_EQ(result.Ending, row.ending);
        EXPECT_EQ(result.Restored, row.restored);
        EXPECT_EQ(list.status, row.status);
        // Whatever the ending, the job leaves the cancel flag cleared and the job code back at
        // None.
        EXPECT_FALSE(state.CancelRequested);
        EXPECT_EQ(state.JobCode, JobKind::None);
        QStringList kept;
        for (int pair : row.kept)
            kept << lines.at(2 * pair) << lines.at(2 * pair + 1);
        QStringList left;
        // The undo file exists exactly when some pair is kept, and then holds only those pairs.
        EXPECT_EQ(readTextLines(b.undoFile, left), !kept.isEmpty());
        EXPECT_EQ(left, kept);
        EXPECT_EQ(readOnly(b.undoFile), !kept.isEmpty());
        if (!row.answers.empty()) {
            ASSERT_EQ(prompter.boxes.size(), 1);
            // The box is checked by text, caption, icon and buttons.
            EXPECT_TRUE(boxIs(prompter.boxes.first(), "The renamed file do not exist, continue?",
                              GetLangText(299), BoxIcon::Question, BoxButtons::OkCancel));
        } else {
            EXPECT_TRUE(prompter.boxes.isEmpty());
        }
        if (row.fault == Occupied) {
            // Nothing was replaced; once the name is free again the next undo completes.
            EXPECT_EQ(readBytes(b.root + QStringLiteral("n1")), QByteArray("someone else's"));
            EXPECT_EQ(readBytes(b.root + QStringLiteral("m1")), QByteArray("1"));
            // Frees the old name and reloads the undo file that the first run rewrote, which now
            // holds pair 1 alone.
            QFile::remove(b.root + QStringLiteral("n1"));
            QStringList again;
            ASSERT_TRUE(LoadUndoFile(b.undoFile, again, ::prompter()));
            EXPECT_EQ(
                RunUndoJob(JobKind::UndoDirect, again, b.undoFile, {}, list, progress, ::prompter(), state)
                    .Ending,
                UndoEnding::Completed);
            EXPECT_EQ(list.status, GetLangText(30));
            EXPECT_EQ(readBytes(b.root + QStringLiteral("n1")), QByteArray("1"));
            EXPECT_FALSE(QFile::exists(b.undoFile));
        }
    }
}

TEST(UndoJob, NothingToUndoUnreadableFilesOtherJobsAndMissingFolders)
{
    ScriptedPrompter &prompter = installScriptedPrompter();
    UndoBench b;
    RecordingList list;
    RecordingProgress progress;
    EngineState state;
    // Every call here runs directly with default settings against the same undo file.
    const auto undo = [&](const QStringList &lines) {
        return RunUndoJob(JobKind::UndoDirect, lines, b.undoFile, {}, list, progress, ::prompter(), state);
    };

    // An undo file without a complete pair never reports a completed undo.
    for (const QStringList &lines : {QStringList{}, QStringList{"/only/one/line"}}) {
        // The file is written first, so the check at 229 shows that the job removed it.
        writeBytes(b.undoFile, crlfLines(lines));
        const UndoResult result = undo(lines);
        // Neither an empty file nor a lone line holds a complete pair, so the ending is
        // NothingToUndo.
        EXPECT_EQ(result.Ending, UndoEnding::NothingToUndo);
        EXPECT_NE(list.status, GetLangText(30));
        EXPECT_FALSE(QFile::exists(b.undoFile));
    }

    // A last line cut short is not read: it may name a wrong path.
    QStringList lines;
    // The last line has no CRLF ending; it is dropped, and "/n/y" goes with it because its partner
    // was the cut line, leaving only whole pairs.
    writeBytes(b.undoFile, "/n/x\r\n/o/x\r\n/n/y\r\n/o/cut-sh");
    ASSERT_TRUE(LoadUndoFile(b.undoFile, lines, ::prompter()));
    EXPECT_EQ(lines, (QStringList{"/n/x", "/o/x"}));
    QFile::remove(b.undoFile);
    prompter.answers.push_back(BoxAnswer::Ok);
    // With the file gone, loading fails and shows one error box, which the queued Ok answers.
    EXPECT_FALSE(LoadUndoFile(b.undoFile, lines, ::prompter()));
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_TRUE(boxIs(prompter.boxes.first(), "Could not read the file: " + b.undoFile, GetLangText(296),
                      BoxIcon::Error, BoxButtons::Ok));

    using J = JobKind;
    const struct
    {
        qsizetype lines;
        JobKind job;
    } codes[] = {{0, J::UndoDirect},
                 {2, J::UndoDirect},
                 {60, J::UndoDirect},
                 {61, J::UndoUnderProgress},
                 {62, J::UndoUnderProgress}};
    // Up to 60 lines run directly and from 61 on under progress; 0 and 2 lines stay direct.
    for (const auto &code : codes)
        EXPECT_EQ(UndoJobCode(code.lines), code.job) << code.lines;

    // The old name's folder is made again (one level).
    writeBytes(b.root + QStringLiteral("moved.txt"), "m");
    // The old path lies in "gone/", a folder that does not exist, so the undo must create it
    // before renaming.
    const QStringList pair = {b.root + QStringLiteral("moved.txt"), b.root + QStringLiteral("gone/old.txt")};
    writeBytes(b.undoFile, crlfLines(pair));
    // Not while another job runs.
    state.JobCode = JobKind::RenamePass;
    // While the job code names another job, the undo does not start and the file stays where it
    // is.
    EXPECT_EQ(undo(pair).Ending, UndoEnding::NotStarted);
    EXPECT_TRUE(QFile::exists(b.root + QStringLiteral("moved.txt")));
    state.JobCode = JobKind::None;
    // With the job code back at None, the same lines complete.
    EXPECT_EQ(undo(pair).Ending, UndoEnding::Completed);
    EXPECT_EQ(readBytes(b.root + QStringLiteral("gone/old.txt")), QByteArray("m"));
}
