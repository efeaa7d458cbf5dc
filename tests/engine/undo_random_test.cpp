// A seeded random tree with hostile names goes through a series of rename passes (the
// engine's own new names, clash suffixes, moves, all layers), each followed by an undo: after
// every undo the tree is exactly as before, and no pass ever lost or overwrote a file.
// TORVANE_UNDO_SEED replays one seed.
#include "engine_state.h"
#include "file_system.h"
#include "journal_test_util.h"
#include "name_rules.h"
#include "rename_journal.h"
#include "safe_rename.h"
#include "scripted_prompter.h"
#include "undo_job.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

using namespace journal_test;

namespace {

// Pieces that differ only in case, blanks, dots, wildcard characters, a backslash and non-ASCII
// letters, joined at random into names.
const char *const kPieces[] = {"a", "A", "b",    " ",   ".",  "?", "*", "\\",
                               "ü", "Ö", "日本", "x y", "..", "-", "1"};
// Extensions include none, upper case, a double one and a lone dot.
const char *const kExtensions[] = {"", ".txt", ".TXT", ".jpg", ".tar.gz", "."};

QString randomName(std::mt19937 &random)
{
    QString name;
    // One to four pieces per name.
    const int pieces = 1 + int(random() % 4);
    for (int i = 0; i < pieces; ++i)
        name += QString::fromUtf8(kPieces[random() % std::size(kPieces)]);
    // A name of just "." or ".." would point at the folder itself or its parent, so a 'z' is
    // added: "." becomes ".z".
    return (name == QLatin1String(".") || name == QLatin1String("..")) ? name + u'z' : name;
}

// Each file gets the next serial as its content, so each file is unique and a lost, copied or
// overwritten file shows in the multiset check.
void makeTree(const QString &folder, int depth, std::mt19937 &random, int &serial)
{
    QDir().mkpath(folder);
    // Names that differ only in letter case, and random ones.
    writeBytes(folder + QStringLiteral("Photo.JPG"), QByteArray::number(++serial));
    writeBytes(folder + QStringLiteral("photo.jpg"), QByteArray::number(++serial));
    // Two to six random files per folder.
    const int files = 2 + int(random() % 5);
    for (int i = 0; i < files; ++i) {
        const QString name =
            randomName(random) + QString::fromUtf8(kExtensions[random() % std::size(kExtensions)]);
        // Random names can repeat; a name already taken is skipped rather than written over, so
        // each serial lives in exactly one file.
        if (!pathExists(folder + name))
            writeBytes(folder + name, QByteArray::number(++serial));
    }
    // One or two subfolders while depth is above 0; the tree is built with depth 3, so the deepest
    // folders hold files only.
    const int folders = depth > 0 ? 1 + int(random() % 2) : 0;
    for (int i = 0; i < folders; ++i) {
        const QString name = randomName(random);
        if (!pathExists(folder + name))
            makeTree(folder + name + u'/', depth - 1, random, serial);
    }
}

// One pass as the run makes it: every folder of the walk is a batch (its subfolders walked
// first), the new name from the engine's rules, the clash suffix, the no-replace rename and
// the journal's pair.
class Pass
{
public:
    // The journal is held by reference and outlives the pass; the test saves it after the walk.
    Pass(const RunSettings &settings, bool folderNames, RenameJournal &journal)
        : m_settings(settings), m_folderNames(folderNames), m_journal(journal)
    {
    }
    // Subfolders are walked as they are met, before the folder's own batch, so a folder is renamed
    // only after its contents have been recorded under its current path.
    void walk(const QString &folder)
    {
        FolderReader reader;
        // A folder that cannot be opened is skipped with nothing recorded.
        if (!reader.open(folder))
            return;
        QStringList batch;
        for (EntryInfo entry; reader.next(entry);) {
            if (entry.isFolder)
                walk(folder + entry.name + u'/');
            // The batch holds either folders or files, never both.
            if (entry.isFolder == m_folderNames)
                batch.append(folder + entry.name);
        }
        // Counters restart for every folder, so numbering starts again in each batch.
        ResetSequenceCounters(m_counters, m_settings.SpecialStrings);
        for (const QString &path : batch)
            renameOne(NameItem{path, m_folderNames});
    }
    int renamed = 0;

private:
    void renameOne(const NameItem &item)
    {
        const NewName name = ComputeNewName(item, m_settings, m_counters);
        // Only a HandOver outcome is renamed; any other outcome leaves the item and records
        // nothing.
        if (name.Outcome != NameOutcome::HandOver)
            return;
        QString base = name.BaseName;
        // Leading blanks go first, then leading dots: " ..a" becomes "..a" and then "a"; a name
        // left empty becomes "(none)".
        while (base.startsWith(u' '))
            base.remove(0, 1);
        while (base.startsWith(u'.'))
            base.remove(0, 1);
        if (base.isEmpty())
            base = QStringLiteral("(none)");
        // A slash in the name would point into another folder, so the item is left alone.
        if ((base + name.Extension).contains(u'/'))
            return;
        QString target = name.TargetFolder + base + name.Extension;
        EntryInfo other;
        // While another entry holds the target, a number is tried: "A.txt" taken gives "A(1).txt",
        // then "A(2).txt"; the item's own path ends the loop.
        for (int n = 1; target != item.Path && entryInfo(target, other); ++n)
            target = name.TargetFolder + base + QStringLiteral("(%1)").arg(n) + name.Extension;
        // The target folder may be the move folder, which does not exist before the first move.
        QDir().mkpath(name.TargetFolder);
        // An unchanged name is renamed onto itself: a success with its pair.
        if (target == item.Path || renameNoReplace(item.Path, target)) {
            // The pair is recorded only when the item is at its target, which keeps the journal
            // and the disk in step.
            m_journal.recordRename(target, item.Path);
            ++renamed;
        }
    }

    RunSettings m_settings;
    bool m_folderNames;
    RenameJournal &m_journal;
    // Holds the sequence counters shared by every item of one batch.
    EngineState m_counters;
};

// Collects file contents only, skipping entries whose bytes are "<folder>", so the check ignores
// folders and where files sit.
std::multiset<QByteArray> contents(const Tree &tree)
{
    std::multiset<QByteArray> all;
    for (const auto &[path, bytes] : tree) {
        if (bytes != "<folder>")
            all.insert(bytes);
    }
    return all;
}

} // namespace

TEST(UndoRandom, EveryPassOfARandomTreeIsUndoneExactly)
{
    // Four seeds by default; the environment variable replaces them with one seed.
    std::vector<unsigned> seeds = {1, 2, 3, 4};
    if (!qEnvironmentVariableIsEmpty("TORVANE_UNDO_SEED"))
        seeds = {unsigned(qEnvironmentVariableIntValue("TORVANE_UNDO_SEED"))};

    const struct
    {
        const char *what;
        bool folderNames;
        void (*set)(RunSettings &);
    } passes[] = {
        {"replace", false,
         [](RunSettings &s) {
             s.CurrentOperation = Operation::Replace;
             s.Replace.OldString = QStringLiteral("a");
             s.Replace.NewString = QStringLiteral("b");
         }},
        {"insert numbers", false,
         [](RunSettings &s) {
             s.CurrentOperation = Operation::Insert;
             s.Insert.AtHead = true;
             s.Insert.HeadText = QStringLiteral("$$_");
         }},
        {"change with special strings", false,
         [](RunSettings &s) {
             s.CurrentOperation = Operation::Change;
             s.Change.NewName = QStringLiteral("%% {a}");
         }},
        {"upper case", false,
         [](RunSettings &s) {
             s.CurrentOperation = Operation::Change;
             s.Change.ConvertCase = true;
             s.Change.ToCase = ChangeSettings::Case::Upper;
         }},
        {"folder names", true,
         [](RunSettings &s) {
             s.CurrentOperation = Operation::Change;
             s.Change.NewName = QStringLiteral("dir $");
         }},
        {"move to a folder", false,
         [](RunSettings &s) {
             s.CurrentOperation = Operation::Replace;
             s.Replace.OldString = QStringLiteral("?");
             s.Replace.NewString = QStringLiteral("_");
             s.Move.MoveToFolder = true;
         }},
    };

    for (unsigned seed : seeds) {
        SCOPED_TRACE(testing::Message() << "TORVANE_UNDO_SEED=" << seed);
        ScriptedPrompter &prompter = installScriptedPrompter();
        QTemporaryDir dir;
        const QString root = dir.path() + QStringLiteral("/tree/");
        const QString moved = dir.path() + QStringLiteral("/moved/");
        const QString undo = dir.path() + QStringLiteral("/Undos/");
        // One generator drives both the tree and the order of passes, so a seed fixes both.
        std::mt19937 random(seed);
        int serial = 0;
        makeTree(root, 3, random, serial);
        const Tree before = snapshot(root);
        RenameJournal journal(undo);

        std::vector<int> order(std::size(passes));
        std::iota(order.begin(), order.end(), 0);
        // The passes run in a different order for each seed.
        std::shuffle(order.begin(), order.end(), random);
        for (int index : order) {
            const auto &plan = passes[index];
            SCOPED_TRACE(plan.what);
            RunSettings settings;
            // Each pass starts from fresh settings on the same root, so only the set function's
            // fields differ.
            settings.EditFolder = root;
            settings.Scope.IncludeSubfolders = true;
            settings.Move.TargetFolder = moved;
            plan.set(settings);
            Pass pass(settings, plan.folderNames, journal);
            pass.walk(root);
            // A pass that renamed nothing would leave its undo untested.
            EXPECT_GT(pass.renamed, 0);
            // Nothing lost or overwritten: every file's content is still there once.
            std::multiset<QByteArray> after = contents(snapshot(root));
            // The move pass takes files out of the root, so the moved folder's contents count too.
            after.merge(contents(snapshot(moved)));
            EXPECT_EQ(after, contents(before));

            ASSERT_TRUE(SaveRenameJournal(journal));
            QStringList lines;
            ASSERT_TRUE(LoadUndoFile(UndoFilePath(undo), lines, ::prompter()));
            // Two lines per rename, including a name renamed onto itself.
            EXPECT_EQ(lines.size(), 2 * pass.renamed);
            RecordingList list;
            RecordingProgress progress;
            EngineState state;
            // The job kind is chosen from the line count as the program chooses it.
            const UndoResult result = RunUndoJob(UndoJobCode(lines.size()), lines, UndoFilePath(undo), {},
                                                 list, progress, ::prompter(), state);
            EXPECT_EQ(result.Ending, UndoEnding::Completed);
            EXPECT_EQ(snapshot(root), before);
            EXPECT_TRUE(contents(snapshot(moved)).empty()); // only the folders the move made
            EXPECT_TRUE(prompter.boxes.isEmpty());
            if (snapshot(root) != before)
                return; // one failing pass is enough to replay
        }
    }
}
