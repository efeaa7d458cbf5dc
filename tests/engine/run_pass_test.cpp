// The rename and preview passes on real temporary folders: the scopes, the walk's order and
// filters, per-folder counters, Cancel, preview rows and their limit, clash suffixes, cleaned
// and refused names, the move option's folders and the editor-only session's list rows.
#include "run_pass.h"

#include "engine_state.h"
#include "journal_test_util.h"
#include "main_state.h"
#include "qt_printers.h"
#include "raw_files.h"
#include "scripted_prompter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Records each rename as two lines, the new path and then the old one, so `lines` always has even
// length. New paths sit at even indexes and old paths at odd ones, and the tests below read the
// pairs that way.
class RecordingJournal : public JournalRecorder
{
public:
    QStringList lines;
    void recordRename(const QString &newPath, const QString &oldPath) override
    {
        lines << newPath << oldPath;
    }
};

// The recording progress sink that, from pump number cancelAt on, sets the stop flag, as a
// Cancel click would.
struct CancellingProgress : journal_test::RecordingProgress
{
    // Zero turns cancelling off. With a positive value, every pump whose count has reached it sets
    // the flag, not only the first such pump.
    int cancelAt = 0;
    CancellingProgress()
    {
        // The lambda captures `this`, so the object must stay where it was built. The fixture's
        // member is never copied, which keeps that true.
        onPump = [this] {
            if (cancelAt > 0 && pumps >= cancelAt)
                engineState().CancelRequested = true;
        };
    }
};

using journal_test::RecordingSink;

// Each test starts with fresh main and engine state, a scripted prompter and an empty folder "d/"
// inside a temporary folder. The temporary folder's own path, `base()`, is left free for move
// targets and for the renamed edit folder outside root.
class RunPass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Counters such as RenamedCount and the CancelRequested flag live in shared state, so they
        // are reset before every test.
        resetMainState();
        resetEngineState();
        prompter = &installScriptedPrompter();
        // ASSERT in SetUp ends the test at once when no temporary folder could be made.
        ASSERT_TRUE(m_dir.isValid());
        // Root ends with "/", so `root + entry` forms a path and `mid(root.size())` gives back the
        // relative name.
        root = m_dir.path() + QStringLiteral("/d/");
        QDir().mkpath(root);
    }

    // Creates the files and folders (names ending in "/") below root.
    void make(const QStringList &entries)
    {
        // Files get their parent folders first and a one-byte content. For "x/d.txt" the `left()`
        // call yields ".../d/x". For "a.txt" it yields root itself, which already exists.
        for (const QString &entry : entries) {
            const QString path = root + entry;
            if (entry.endsWith(u'/')) {
                ASSERT_TRUE(QDir().mkpath(path));
            } else {
                QDir().mkpath(path.left(path.lastIndexOf(u'/')));
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
                f.write("x");
            }
        }
    }
    // Every entry below root (folders with a trailing "/"), sorted; links are not followed.
    QStringList tree(const QString &folder = {}) const
    {
        // `folder` lets the same listing read a move target. It must end with "/" so that `mid()`
        // also drops the separator.
        const QString base = folder.isEmpty() ? root : folder;
        QStringList list;
        // Hidden and System make dot files and FIFOs show up. Without FollowSymlinks the recursion
        // does not enter a linked folder.
        QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            // A link to a folder gets no "/", so the link "ln" to "s" is listed bare.
            list << path.mid(base.size()) +
                        (info.isDir() && !info.isSymLink() ? QStringLiteral("/") : QString());
        }
        // The default sort is case-sensitive, so capitals come first: ".hidden.txt", "A.txt",
        // "Page.FILES/" all sort before "b.txt".
        list.sort();
        return list;
    }

    // A snapshot in folder mode on root for the Change page's new name.
    RunSettings changeTo(const QString &newName, EditingScope scope = EditingScope::AllFiles,
                         bool subfolders = false) const
    {
        // Defaults to AllFiles on one layer, with root as the folder being edited.
        RunSettings s;
        s.CurrentOperation = Operation::Change;
        s.Change.NewName = newName;
        s.EditFolder = root;
        s.EditorOnlySession = true; // folder mode without the main list: the pass walks the folder
        s.Scope.EditScope = scope;
        s.Scope.IncludeSubfolders = subfolders;
        return s;
    }
    // Reuses changeTo's folder and scope settings and switches to Insert, so only the end text
    // changes names.
    RunSettings insertAtEnd(const QString &text) const
    {
        RunSettings s = changeTo(QString());
        s.CurrentOperation = Operation::Insert;
        s.Insert.AtEnd = true;
        s.Insert.EndText = text;
        return s;
    }

    // Rename and preview share `listings` for the whole test, so one pass's folder listings can be
    // seen by the next. Only rename gets the journal.
    void rename(const RunSettings &settings, const PassItems &items = {})
    {
        RunRenamePass(settings, items, engineState(), {*prompter, listings}, progress, journal, sink);
    }
    void preview(const RunSettings &settings, const PassItems &items = {})
    {
        RunPreviewPass(settings, items, engineState(), {*prompter, listings}, progress, sink);
    }
    // The journal's lines with root cut off.
    QStringList journalLines() const
    {
        QStringList lines;
        for (const QString &line : journal.lines)
            lines << (line.startsWith(root) ? line.mid(root.size()) : line);
        return lines;
    }

    // The temporary folder that holds root.
    QString base() const { return m_dir.path(); }

    ScriptedPrompter *prompter = nullptr;
    QString root;
    CancellingProgress progress;
    RecordingJournal journal;
    RecordingSink sink;
    // Lives as long as the test, so listings kept by a preview carry over to later passes.
    PreviewListings listings;

private:
    QTemporaryDir m_dir;
};

} // namespace

// Checks the type list on bare names first, then the whole item filter on real entries.
TEST_F(RunPass, Filters)
{
    // The last extension is compared with whole list entries, ignoring case. "a.tar.gz" fails
    // "jpg" but passes "gz", and an empty extension does not match the empty entry after "jpg,".
    const struct
    {
        const char *list;
        const char *name;
        bool accepted;
    } types[] = {
        {"jpg,jpeg", "a.jpg", true},  {"jpg,jpeg", "a.JPEG", true}, {"JPG", "a.jpg", true},
        {"jpg,jpeg", "a.pg", false}, // each entry whole, not a part of one
        {"jpg,jpeg", "a.png", false}, {"jpg,jpeg", "a.jp", false},  {"jpg", "noextension", false},
        {"jpg", "a.tar.gz", false},   {"gz", "a.tar.gz", true},     {"jpg,", "a.", false},
    };
    for (const auto &row : types)
        EXPECT_EQ(TypeListAccepts(QLatin1String(row.list), QLatin1String(row.name)), row.accepted)
            << row.name;

    // The list rows' filter reads the entry; the hidden test applies once any box is on.
    make({QStringLiteral("a.jpg"), QStringLiteral(".h.jpg"), QStringLiteral("b.txt"),
          QStringLiteral("sub.txt/")});
    // A FIFO counts as a system entry, not a hidden one. In the rows below it passes with the
    // system box and fails with only the hidden box.
    ASSERT_EQ(mkfifo(QFile::encodeName(root + QStringLiteral("pipe.jpg")).constData(), 0600), 0);
    // With all boxes off nothing is tested. Once any box is on, dot names need the hidden box.
    // Extension ignores the type list, folders skip it, and a missing path passes.
    const struct
    {
        const char *name;
        bool typeFilter, hidden, system;
        Operation operation;
        bool passes;
    } rows[] = {
        {".h.jpg", false, false, false, Operation::Change, true}, // no box: no test at all
        {".h.jpg", true, false, false, Operation::Change, false},
        {".h.jpg", true, true, false, Operation::Change, true},
        {"b.txt", true, false, false, Operation::Change, false},
        {"b.txt", true, false, false, Operation::Extension, true},
        {"sub.txt", true, false, false, Operation::Change, true}, // folders pass the type list
        {"pipe.jpg", false, true, false, Operation::Change, false},
        {"pipe.jpg", false, false, true, Operation::Change, true},
        {"gone.txt", true, false, false, Operation::Change, true}, // nothing to read: passes
    };
    for (const auto &row : rows) {
        RunSettings s;
        s.CurrentOperation = row.operation;
        s.Scope.TypeFilter = row.typeFilter;
        s.Scope.TypeList = QStringLiteral("jpg");
        s.Scope.IncludeHidden = row.hidden;
        s.Scope.IncludeSystem = row.system;
        EXPECT_EQ(PassesItemFilter(root + QLatin1String(row.name), s), row.passes) << row.name;
    }
}

// Leading spaces are dropped, then leading dots. An empty result becomes "(none)". A tab is not a
// space, so "\tname" stays as it is, and inner ". " is kept.
TEST_F(RunPass, CleanedBaseNames)
{
    const struct
    {
        const char *base;
        const char *cleaned;
    } cleaned[] = {{"  ..name", "name"}, {"   ", "(none)"},    {"..", "(none)"},    {"  ..", "(none)"},
                   {". name", " name"},  {"\tname", "\tname"}, {"na. me", "na. me"}};
    for (const auto &row : cleaned)
        EXPECT_EQ(CleanNewBaseName(QLatin1String(row.base)), QLatin1String(row.cleaned)) << row.base;
}

// With EditFolder empty and no editor-only session, the pass takes full-path rows instead of
// walking a folder.
TEST_F(RunPass, FilesMode)
{
    make({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"),
          QStringLiteral("x/d.txt")});
    RunSettings s = insertAtEnd(QStringLiteral("_$"));
    s.EditFolder.clear();
    s.EditorOnlySession = false;
    // "$" numbers only the rows taken: a gets 7, x/d gets 8, and the missing gone.txt gets 9. The
    // unchecked b uses no number.
    s.SpecialStrings.StartNumber = 7;
    PassItems items;
    items.CheckBoxes = true;
    items.Rows = {{root + QStringLiteral("a.txt"), true},
                  {root + QStringLiteral("b.txt"), false},
                  {root + QStringLiteral("x/d.txt"), true},
                  {root + QStringLiteral("gone.txt"), true}};
    rename(s, items);
    EXPECT_EQ(tree(), (QStringList{"a_7.txt", "b.txt", "c.txt", "x/", "x/d_8.txt"}));
    EXPECT_EQ(journalLines(), (QStringList{"a_7.txt", "a.txt", "x/d_8.txt", "x/d.txt"}));
    // The number before ":" is the row's index in `Rows` (0 and 2), not the counter.
    EXPECT_EQ(sink.renamed, (QStringList{"0: " + root + "a_7.txt", "2: " + root + "x/d_8.txt"}));
    // A missing file is reported as a failure with its intended new name and is counted in
    // FailedCount.
    EXPECT_EQ(sink.failures, QStringList{"gone.txt -> gone_9.txt"});
    EXPECT_EQ(engineState().RenamedCount, 2);
    EXPECT_EQ(engineState().FailedCount, 1);
    EXPECT_FALSE(engineState().CancelRequested);
    // The bar counts the rows; the list loop pumps after every row.
    EXPECT_EQ(progress.maximum, 4);
    EXPECT_EQ(progress.position, 4);
    EXPECT_EQ(progress.pumps, 4);
    EXPECT_GE(sink.flushes, 1);

    // Without check boxes every row is taken.
    journal.lines.clear();
    items.CheckBoxes = false;
    items.Rows = {{root + QStringLiteral("b.txt"), false}};
    // Each pass starts its counter again at 7.
    rename(s, items);
    EXPECT_EQ(journalLines(), (QStringList{"b_7.txt", "b.txt"}));
}

// A walk skips "_files" companion folders in any letter case and, by default, dot files. It starts
// "$" at 1 again in each folder and handles a folder's subfolders before the folder itself.
TEST_F(RunPass, FolderWalks)
{
    const QStringList start = {"b.txt",       "A.txt",       ".hidden.txt",      "s1/y.txt",
                               "s1/s2/z.txt", "s1/s2/w.txt", "page_files/k.txt", "Page.FILES/k.txt",
                               "empty/",      "t2/q.txt"};
    const struct
    {
        const char *what;
        EditingScope scope;
        bool subfolders;
        bool hidden;
        QStringList after;
        QStringList renamedOrder; // old names in journal order
    } rows[] = {
        {"one layer: files of the folder",
         EditingScope::AllFiles,
         false,
         false,
         {".hidden.txt", "Page.FILES/", "Page.FILES/k.txt", "empty/", "n1.txt", "n2.txt", "page_files/",
          "page_files/k.txt", "s1/", "s1/s2/", "s1/s2/w.txt", "s1/s2/z.txt", "s1/y.txt", "t2/", "t2/q.txt"},
         {"A.txt", "b.txt"}},
        {"all layers: deepest first, numbers again in every folder",
         EditingScope::AllFiles,
         true,
         false,
         {".hidden.txt", "Page.FILES/", "Page.FILES/k.txt", "empty/", "n1.txt", "n2.txt", "page_files/",
          "page_files/k.txt", "s1/", "s1/n1.txt", "s1/s2/", "s1/s2/n1.txt", "s1/s2/n2.txt", "t2/",
          "t2/n1.txt"},
         {"s1/s2/w.txt", "s1/s2/z.txt", "s1/y.txt", "t2/q.txt", "A.txt", "b.txt"}},
        {"hidden files with their box",
         EditingScope::AllFiles,
         false,
         true,
         {"Page.FILES/", "Page.FILES/k.txt", "empty/", "n1.txt", "n2.txt", "n3.txt", "page_files/",
          "page_files/k.txt", "s1/", "s1/s2/", "s1/s2/w.txt", "s1/s2/z.txt", "s1/y.txt", "t2/", "t2/q.txt"},
         {".hidden.txt", "A.txt", "b.txt"}},
        {"folder names, one layer",
         EditingScope::FolderNames,
         false,
         false,
         {".hidden.txt", "A.txt", "Page.FILES/", "Page.FILES/k.txt", "b.txt", "n1/", "n2/", "n2/s2/",
          "n2/s2/w.txt", "n2/s2/z.txt", "n2/y.txt", "n3/", "n3/q.txt", "page_files/", "page_files/k.txt"},
         {"empty", "s1", "t2"}},
        {"folder names, all layers: a folder's subfolders before it",
         EditingScope::FolderNames,
         true,
         false,
         {".hidden.txt", "A.txt", "Page.FILES/", "Page.FILES/k.txt", "b.txt", "n1/", "n2/", "n2/n1/",
          "n2/n1/w.txt", "n2/n1/z.txt", "n2/y.txt", "n3/", "n3/q.txt", "page_files/", "page_files/k.txt"},
         {"s1/s2", "empty", "s1", "t2"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Each row rebuilds the same tree, because the previous row renamed it.
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        make(start);
        journal.lines.clear();
        RunSettings s = changeTo(QStringLiteral("n$"), row.scope, row.subfolders);
        s.Scope.IncludeHidden = row.hidden;
        rename(s);
        EXPECT_EQ(tree(), row.after);
        QStringList olds;
        // Odd indexes hold the old paths.
        for (qsizetype i = 1; i < journal.lines.size(); i += 2)
            olds << journal.lines.at(i).mid(root.size());
        EXPECT_EQ(olds, row.renamedOrder);
        EXPECT_EQ(engineState().RenamedCount, row.renamedOrder.size());
    }

    // A walk's item knows its folder's name where a rule asks for it.
    QDir(root).removeRecursively();
    // The expected "s1/s1.txt" shows the new name taken from the item's own folder.
    make({QStringLiteral("s1/y.txt")});
    rename(changeTo(QStringLiteral("%%"), EditingScope::AllFiles, true));
    EXPECT_EQ(tree(), (QStringList{"s1/", "s1/s1.txt"}));
}

// A type-filtered walk over a FIFO, a folder link and a file without an extension.
TEST_F(RunPass, WalkTypeFilterSystemEntriesAndLinks)
{
    make({QStringLiteral("a.jpg"), QStringLiteral("b.txt"), QStringLiteral("c"), QStringLiteral("s/d.jpg")});
    ASSERT_EQ(mkfifo(QFile::encodeName(root + QStringLiteral("p.jpg")).constData(), 0600), 0);
    // The link's target is relative, so it points at the sibling "s". The walk reaches s/d.jpg
    // only through s, and renames it once.
    ASSERT_EQ(symlink("s", QFile::encodeName(root + QStringLiteral("ln")).constData()), 0);
    RunSettings s = insertAtEnd(QStringLiteral("_x"));
    s.Scope.IncludeSubfolders = true;
    s.Scope.TypeFilter = true;
    s.Scope.TypeList = QStringLiteral("jpg");
    rename(s);
    // The link is an item by its own name (no extension: it fails the list, as c does) and is
    // never walked into; the FIFO is a system entry; b.txt fails the list.
    EXPECT_EQ(tree(), (QStringList{"a_x.jpg", "b.txt", "c", "ln", "p.jpg", "s/", "s/d_x.jpg"}));
    EXPECT_EQ(engineState().RenamedCount, 2);

    // The Extension operation ignores the list; system entries come with their box.
    journal.lines.clear();
    // One layer with system entries included: every entry of root changes its extension, the FIFO
    // and the link too, while the folder s and its content stay.
    s.CurrentOperation = Operation::Extension;
    s.Scope.IncludeSubfolders = false;
    s.Scope.IncludeSystem = true;
    s.Extension.AllTypes = true;
    s.Extension.NewExtension = QStringLiteral(".dat");
    rename(s);
    EXPECT_EQ(tree(), (QStringList{"a_x.dat", "b.dat", "c.dat", "ln.dat", "p.dat", "s/", "s/d_x.jpg"}));
}

// In folder mode with list rows, the rows hold names relative to EditFolder.
TEST_F(RunPass, ListScopesInFolderMode)
{
    make({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("f/c.txt"),
          QStringLiteral("f/g/e.txt"), QStringLiteral("h/k.txt"), QStringLiteral("w_files/m.txt")});
    PassItems items;
    items.CheckBoxes = true;
    items.Rows = {{QStringLiteral("a.txt"), true},
                  {QStringLiteral("b.txt"), false},
                  {QStringLiteral("f"), true},
                  {QStringLiteral("h"), false},
                  {QStringLiteral("w_files"), true}};
    const struct
    {
        const char *what;
        EditingScope scope;
        bool subfolders;
        QStringList after;
        QStringList renamedRows;
    } rows[] = {
        {"checked files",
         EditingScope::CheckedFiles,
         false,
         QStringList{"a_x.txt", "b.txt", "f/", "f/c.txt", "f/g/", "f/g/e.txt", "h/", "h/k.txt", "w_files/",
                     "w_files/m.txt"},
         {"0: a_x.txt"}},
        // A checked companion folder is the user's choice like any other row.
        {"checked files and the contents of checked folders",
         EditingScope::CheckedFiles,
         true,
         QStringList{"a_x.txt", "b.txt", "f/", "f/c_x.txt", "f/g/", "f/g/e_x.txt", "h/", "h/k.txt",
                     "w_files/", "w_files/m_x.txt"},
         {"0: a_x.txt"}},
        {"checked folders",
         EditingScope::FolderNames,
         false,
         QStringList{"a.txt", "b.txt", "f_x/", "f_x/c.txt", "f_x/g/", "f_x/g/e.txt", "h/", "h/k.txt",
                     "w_files_x/", "w_files_x/m.txt"},
         {"2: f_x", "4: w_files_x"}},
        {"checked folders after their subfolders",
         EditingScope::FolderNames,
         true,
         QStringList{"a.txt", "b.txt", "f_x/", "f_x/c.txt", "f_x/g_x/", "f_x/g_x/e.txt", "h/", "h/k.txt",
                     "w_files_x/", "w_files_x/m.txt"},
         {"2: f_x", "4: w_files_x"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Removing root clears the renames of the previous row before the same tree is made again.
        QDir(root).removeRecursively();
        make({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("f/c.txt"),
              QStringLiteral("f/g/e.txt"), QStringLiteral("h/k.txt"), QStringLiteral("w_files/m.txt")});
        sink.renamed.clear();
        RunSettings s = insertAtEnd(QStringLiteral("_x"));
        s.EditorOnlySession = false;
        s.Scope.EditScope = row.scope;
        s.Scope.IncludeSubfolders = row.subfolders;
        rename(s, items);
        EXPECT_EQ(tree(), row.after);
        EXPECT_EQ(sink.renamed, row.renamedRows);
    }

    // The ordered letter starts again only with a batch that holds items: checked folders
    // without subfolders take the letters in turn.
    QDir(root).removeRecursively();
    // "{a}" gives the letters in turn: p becomes Da and q becomes Db, because the empty batches of
    // the two folders' contents do not restart the letter.
    make({QStringLiteral("p/"), QStringLiteral("q/")});
    PassItems folders;
    folders.CheckBoxes = true;
    folders.Rows = {{QStringLiteral("p"), true}, {QStringLiteral("q"), true}};
    RunSettings letters = changeTo(QStringLiteral("D{a}"), EditingScope::FolderNames, true);
    letters.EditorOnlySession = false;
    rename(letters, folders);
    EXPECT_EQ(tree(), (QStringList{"Da/", "Db/"}));

    // All files walk the folder whatever the rows say; without check boxes so do checked files
    // and folder names.
    for (EditingScope scope : {EditingScope::AllFiles, EditingScope::CheckedFiles}) {
        QDir(root).removeRecursively();
        make({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        RunSettings s = insertAtEnd(QStringLiteral("_x"));
        s.EditorOnlySession = false;
        s.Scope.EditScope = scope;
        PassItems unchecked;
        unchecked.CheckBoxes = scope == EditingScope::AllFiles;
        unchecked.Rows = {{QStringLiteral("a.txt"), false}};
        rename(s, unchecked);
        EXPECT_EQ(tree(), (QStringList{"a_x.txt", "b_x.txt"}));
    }
}

// ThisFolder renames the edited folder "d" itself, even with subfolders on. The file inside moves
// with it, and the journal holds full paths without a trailing "/".
TEST_F(RunPass, ThisFolder)
{
    make({QStringLiteral("in.txt")});
    RunSettings s = changeTo(QStringLiteral("renamed"), EditingScope::ThisFolder, true);
    rename(s);
    EXPECT_TRUE(QFileInfo::exists(base() + QStringLiteral("/renamed/in.txt")));
    EXPECT_EQ(journal.lines,
              (QStringList{base() + QStringLiteral("/renamed"), base() + QStringLiteral("/d")}));
}

TEST_F(RunPass, CancelStopsAfterTheCurrentItem)
{
    make({"f0", "f1", "f2", "f3", "f4", "f5"});
    // The pump before the fourth item sets the flag: three items are renamed.
    progress.cancelAt = 4;
    rename(insertAtEnd(QStringLiteral("_x")));
    EXPECT_EQ(tree(), (QStringList{"f0_x", "f1_x", "f2_x", "f3", "f4", "f5"}));
    EXPECT_EQ(engineState().RenamedCount, 3);
    EXPECT_EQ(journal.lines.size(), 6);
    EXPECT_FALSE(engineState().CancelRequested);

    // A Cancel inside a subfolder's batch ends the walk: no further folder, no parent batch.
    QDir(root).removeRecursively();
    make({"a/f0", "a/f1", "b/f2", "f3"});
    // `pumps` keeps its count across passes and cancelAt compares with that count, so it is reset
    // here.
    progress.pumps = 0;
    // Only a/f0 is renamed: a/f1, the folder b and root's own f3 are left.
    progress.cancelAt = 2;
    RunSettings s = insertAtEnd(QStringLiteral("_x"));
    s.Scope.IncludeSubfolders = true;
    rename(s);
    EXPECT_EQ(tree(), (QStringList{"a/", "a/f0_x", "a/f1", "b/", "b/f2", "f3"}));
    EXPECT_EQ(engineState().RenamedCount, 1);

    // The list loop.
    QDir(root).removeRecursively();
    make({"f0", "f1", "f2"});
    progress.pumps = 0;
    // In the list loop, a cancelAt of 3 stops the pass after two renamed rows.
    progress.cancelAt = 3;
    s = insertAtEnd(QStringLiteral("_x"));
    s.EditFolder.clear();
    s.EditorOnlySession = false;
    PassItems items;
    for (const char *name : {"f0", "f1", "f2"})
        items.Rows.push_back({root + QLatin1String(name), true});
    rename(s, items);
    EXPECT_EQ(tree(), (QStringList{"f0_x", "f1_x", "f2"}));
}

// A preview fills rows up to PreviewLimit. It adds the limit note only when items remain beyond
// it, and adds the "No filename" note when there are no rows at all. It never renames.
TEST_F(RunPass, PreviewRowsAndLimit)
{
    make({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"});
    const QString limitNote =
        QStringLiteral("Only these names for preview ('Preview file number' can be changed in 'Options')");
    const struct
    {
        const char *what;
        int limit;
        const char *endText;
        QStringList rows;
        QStringList notes;
    } rows[] = {
        {"stopped by the limit",
         3,
         "_x",
         {"a.txt -> a_x.txt", "b.txt -> b_x.txt", "c.txt -> c_x.txt"},
         {limitNote}},
        {"the limit reached by the last item",
         5,
         "_x",
         {"a.txt -> a_x.txt", "b.txt -> b_x.txt", "c.txt -> c_x.txt", "d.txt -> d_x.txt", "e.txt -> e_x.txt"},
         {}},
        {"no row", 20, "", {}, {QStringLiteral("No filename will be edited")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Assigning a fresh sink drops the previous row's rows and notes.
        sink = RecordingSink();
        RunSettings s = insertAtEnd(QLatin1String(row.endText));
        // An empty end text selects a Replace of "zz", which matches no name and so yields no
        // rows.
        if (!*row.endText) {
            s.CurrentOperation = Operation::Replace;
            s.Replace.OldString = QStringLiteral("zz");
        }
        s.Options.PreviewLimit = row.limit;
        preview(s);
        EXPECT_EQ(sink.previews, row.rows);
        EXPECT_EQ(sink.notes, row.notes);
        EXPECT_EQ(engineState().PreviewRowCount, row.rows.size());
        EXPECT_FALSE(engineState().CancelRequested);
        EXPECT_EQ(engineState().RenamedCount, 0);
        EXPECT_TRUE(journal.lines.isEmpty());
        EXPECT_EQ(tree(), (QStringList{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}));
    }
}

// Each preview row must equal the old-to-new pair the rename pass then journals.
TEST_F(RunPass, PreviewShowsTheNamesTheRenameGives)
{
    const struct
    {
        const char *what;
        QStringList entries;
        RunSettings settings;
        QStringList rows;
    } rows[] = {
        {"clashes with the disk and with earlier rows; an item keeps its own name",
         {"a.txt", "b.txt", "c.txt", "x(1).txt"},
         changeTo(QStringLiteral("x")),
         {"a.txt -> x.txt", "b.txt -> x(2).txt", "c.txt -> x(3).txt", "x(1).txt -> x(1).txt"}},
        {"a name an earlier item gives up is free",
         {"1a", "a"},
         [&] {
             RunSettings s = insertAtEnd(QString());
             s.Insert.AtEnd = false;
             s.Insert.AtHead = true;
             s.Insert.HeadText = QStringLiteral("1");
             return s;
         }(),
         {"1a -> 11a", "a -> 1a"}},
        {"cleaned names",
         {"a.txt", "b.txt"},
         changeTo(QStringLiteral("  ..")),
         {"a.txt -> (none).txt", "b.txt -> (none)(1).txt"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        QDir(root).removeRecursively();
        make(row.entries);
        sink = RecordingSink();
        journal.lines.clear();
        preview(row.settings);
        EXPECT_EQ(sink.previews, row.rows);
        rename(row.settings);
        QStringList renamed;
        // Pairs are read as (new, old) at indexes (i, i + 1) and shown in the preview's "old ->
        // new" form.
        for (qsizetype i = 0; i + 1 < journal.lines.size(); i += 2)
            renamed << journal.lines.at(i + 1).mid(root.size()) + QStringLiteral(" -> ") +
                           journal.lines.at(i).mid(root.size());
        EXPECT_EQ(renamed, row.rows);
    }
}

// With subfolders, the preview rows carry the item's path relative to root, and the deeper item
// comes first.
TEST_F(RunPass, PreviewPrefixIsTheItemsOwnSubPath)
{
    make({"s/t/a.txt", "b.txt"});
    RunSettings s = insertAtEnd(QStringLiteral("_x"));
    s.Scope.IncludeSubfolders = true;
    preview(s);
    EXPECT_EQ(sink.previews, (QStringList{"s/t/a.txt -> s/t/a_x.txt", "b.txt -> b_x.txt"}));
    // Moved elsewhere the rows still say where the items are; a preview creates no folder.
    sink = RecordingSink();
    // The move target changes neither the row text nor the disk during a preview.
    s.Move.MoveToFolder = true;
    s.Move.TargetFolder = base() + QStringLiteral("/target/");
    preview(s);
    EXPECT_EQ(sink.previews, (QStringList{"s/t/a.txt -> s/t/a_x.txt", "b.txt -> b_x.txt"}));
    EXPECT_FALSE(QFileInfo::exists(base() + QStringLiteral("/target")));
    // Without subfolders there is no prefix.
    sink = RecordingSink();
    s.Scope.IncludeSubfolders = false;
    preview(s);
    EXPECT_EQ(sink.previews, QStringList{"b.txt -> b_x.txt"});
}

// RenamedCount includes items that keep their own name, so each row expects two journal lines per
// counted item and no failures.
TEST_F(RunPass, ClashSuffixes)
{
    const struct
    {
        const char *what;
        QStringList entries;
        RunSettings settings;
        QStringList after;
        int renamed;
    } rows[] = {
        {"files: the first free number; an item that already has the name keeps it",
         {"a.jpg", "c.jpg", "b.jpg", "b(1).jpg"},
         changeTo(QStringLiteral("b")),
         {"b(1).jpg", "b(2).jpg", "b(3).jpg", "b.jpg"},
         4},
        {"folders: files and folders both clash",
         {"a/", "c/", "b", "b(1)/"},
         changeTo(QStringLiteral("b"), EditingScope::FolderNames),
         {"b", "b(1)/", "b(2)/", "b(3)/"},
         3},
        {"letter case: another file of that spelling clashes",
         {"a.jpg", "A.jpg"},
         changeTo(QStringLiteral("A")),
         {"A(1).jpg", "A.jpg"},
         2},
        {"cleaned names",
         {"a.txt", "b.txt", "c.txt"},
         changeTo(QStringLiteral("  ..name")),
         {"name(1).txt", "name(2).txt", "name.txt"},
         3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        QDir(root).removeRecursively();
        make(row.entries);
        journal.lines.clear();
        rename(row.settings);
        EXPECT_EQ(tree(), row.after);
        EXPECT_EQ(engineState().RenamedCount, row.renamed);
        EXPECT_EQ(journal.lines.size(), 2 * row.renamed);
        EXPECT_EQ(engineState().FailedCount, 0);
    }

    // Another name of the same file (a hard link) is another item.
    QDir(root).removeRecursively();
    make({"a.txt"});
    ASSERT_EQ(
        link(QFile::encodeName(root + "a.txt").constData(), QFile::encodeName(root + "b.txt").constData()),
        0);
    rename(changeTo(QStringLiteral("b")));
    EXPECT_EQ(tree(), (QStringList{"b(1).txt", "b.txt"}));
    EXPECT_EQ(engineState().RenamedCount, 2);
}

// a.t meets the long name and its numbered form, 253 + 3 + 2 = 258 characters, is refused with a
// box. The long item keeps its name and counts as renamed.
TEST_F(RunPass, SuffixedNameIsCheckedAgain)
{
    // 253 characters and ".t": 255, the longest name; its "(1)" is too long.
    const QString longBase(253, u'n');
    make({"a.t", longBase + ".t"});
    // Scripts the one message box the refusal shows.
    prompter->expectBoxes(1);
    rename(changeTo(longBase));
    EXPECT_EQ(tree(), (QStringList{"a.t", longBase + ".t"}));
    EXPECT_EQ(engineState().RenamedCount, 1); // the long name onto itself
    EXPECT_EQ(engineState().FailedCount, 1);
    EXPECT_TRUE(sink.failures.isEmpty()); // the check showed its own box
    EXPECT_EQ(
        prompter->texts(),
        QStringList{
            "The new filename:: '" + longBase +
            "(1).t' cannot be used because the filename (plus path) is too long (Windows supports up to "
            "255 characters), please shorten it."});

    // A reserved word is refused as such, but an item that meets another item of that name
    // gets the numbered form, which is a valid name.
    QDir(root).removeRecursively();
    make({"a", "con"});
    // Drops the first part's scripted box, so `texts()` holds only this pass's message.
    prompter->boxes.clear();
    prompter->expectBoxes(1);
    // "a" meets "con" and becomes "con(1)". The item already named "con" is refused for the
    // reserved word, with a box.
    rename(changeTo(QStringLiteral("con")));
    EXPECT_EQ(tree(), (QStringList{"con", "con(1)"}));
    EXPECT_EQ(engineState().RenamedCount, 1);
    EXPECT_EQ(engineState().FailedCount, 1);
    EXPECT_EQ(
        prompter->texts(),
        QStringList{"The new filename:: 'con' cannot be used because some names (con, aux, com1, lpt1, prn, "
                    "nul) are reserved by Windows, please use a different name."});
}

TEST_F(RunPass, RefusedItems)
{
    // Names are built as raw bytes because some are not valid UTF-8.
    const QByteArray folder = QFile::encodeName(root);
    // Two items the rule would rename, one it leaves alone, two ordinary items (one whose name
    // is not valid UTF-8: renamed with its byte kept).
    const QByteArray names[] = {"a\nline.txt", "a\xff.txt", "a\xef\xb7\x90.txt", "line\nnone.txt",
                                "ok_a.txt"};
    // The name with byte 0xff is expected in its QString form with that byte as 0xDCFF, and its
    // renamed form replaces only the leading "a".
    const QString escaped = QStringLiteral("a") + QChar(0xDCFF) + ".txt",
                  renamedEscaped = "b" + escaped.mid(1);
    for (const QByteArray &name : names) {
        // POSIX open takes the bytes unchanged.
        const int fd = ::open((folder + name).constData(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    RunSettings s;
    s.CurrentOperation = Operation::Replace;
    s.Replace.OldString = QStringLiteral("a");
    s.Replace.NewString = QStringLiteral("b");
    s.EditFolder = root;
    s.EditorOnlySession = true;
    // The names with a newline and with the mark character give neither a preview row nor a
    // failure. "line\nnone.txt" holds no "a" and is left alone.
    preview(s);
    // Refused items give no row.
    EXPECT_EQ(sink.previews, (QStringList{escaped + " -> " + renamedEscaped, "ok_a.txt -> ok_b.txt"}));
    EXPECT_TRUE(sink.failures.isEmpty());

    rename(s);
    EXPECT_EQ(engineState().RenamedCount, 2);
    EXPECT_EQ(engineState().FailedCount, 2);
    const QString mark(QChar(0xFDD0));
    QStringList failures = sink.failures;
    // Sorted so the check does not depend on the order the walk met the two refused names.
    failures.sort();
    EXPECT_EQ(failures,
              (QStringList{"a\nline.txt -> b\nline.txt", "a" + mark + ".txt -> b" + mark + ".txt"}));
    // The renamed file keeps its 0xff byte and its empty content.
    EXPECT_EQ(readAt(folder + "b\xff.txt"), "");
    // Refused items and the untouched one must still exist under their old byte names.
    for (const QByteArray &name : names) {
        if (name != "ok_a.txt" && name != "a\xff.txt") {
            struct stat st;
            EXPECT_EQ(lstat((folder + name).constData(), &st), 0) << name.constData();
        }
    }
    EXPECT_EQ(journalLines(), (QStringList{renamedEscaped, escaped, "ok_b.txt", "ok_a.txt"}));
    // So is a folder's.
    ASSERT_EQ(::mkdir((folder + "a\xfe").constData(), 0755), 0);
    s.Scope.EditScope = EditingScope::FolderNames;
    rename(s);
    // `rmdir` succeeding shows the folder's 0xfe byte was kept in the new name.
    EXPECT_EQ(::rmdir((folder + "b\xfe").constData()), 0);
    for (const QByteArray &name : names)
        ::unlink((folder + name).constData()); // names the temporary folder's clean-up cannot spell
    ::unlink((folder + "b\xff.txt").constData());
}

// Moving rebuilds each item's path relative to root under the target and leaves the source folders
// empty.
TEST_F(RunPass, MoveToFolder)
{
    make({"a/b/x.txt", "y.txt"});
    RunSettings s = insertAtEnd(QStringLiteral("_x"));
    s.Scope.IncludeSubfolders = true;
    s.Move.MoveToFolder = true;
    s.Move.TargetFolder = base() + QStringLiteral("/t/");
    rename(s);
    // Every missing level of the target is made.
    EXPECT_EQ(tree(base() + QStringLiteral("/t/")), (QStringList{"a/", "a/b/", "a/b/x_x.txt", "y_x.txt"}));
    EXPECT_EQ(tree(), (QStringList{"a/", "a/b/"}));
    EXPECT_EQ(engineState().RenamedCount, 2);

    // A target inside the edited folder is not walked: what was moved there is not renamed again.
    QDir(root).removeRecursively();
    // With the target inside root, the walk does not enter t, so x.txt is renamed and moved
    // exactly once.
    make({"s/x.txt", "t/"});
    s.Move.TargetFolder = root + QStringLiteral("t/");
    rename(s);
    EXPECT_EQ(tree(), (QStringList{"s/", "t/", "t/s/", "t/s/x_x.txt"}));
    EXPECT_EQ(engineState().RenamedCount, 1);

    // Chosen files go straight into the target; an unchanged name that meets another item
    // there gets its number.
    QDir(root).removeRecursively();
    make({"m/a.txt", "b.txt"});
    // Change to "a" on two chosen files, moved without their sub paths.
    s = changeTo(QStringLiteral("a"));
    s.EditFolder.clear();
    s.EditorOnlySession = false;
    s.Move.MoveToFolder = true;
    s.Move.TargetFolder = base() + QStringLiteral("/t");
    // Makes a file "a.txt" in the target before the pass so that the first item meets it. The
    // QFile closes at the end of the statement.
    QFile(base() + QStringLiteral("/t/a.txt")).open(QIODevice::WriteOnly);
    PassItems items;
    items.Rows = {{root + QStringLiteral("m/a.txt"), false}, {root + QStringLiteral("b.txt"), false}};
    rename(s, items);
    // The target still holds the first part's moved files, because only root was removed. m/a.txt
    // gets a(1) and b.txt gets a(2).
    EXPECT_EQ(tree(base() + QStringLiteral("/t/")),
              (QStringList{"a(1).txt", "a(2).txt", "a.txt", "a/", "a/b/", "a/b/x_x.txt", "y_x.txt"}));
    EXPECT_EQ(sink.renamed.mid(sink.renamed.size() - 2),
              (QStringList{"0: " + base() + "/t/a(1).txt", "1: " + base() + "/t/a(2).txt"}));
}

// In an editor-only session without a folder, the pass works on EditItemList.
TEST_F(RunPass, EditorOnlySessionOnChosenFiles)
{
    make({"a.txt", "zz.txt"});
    RunSettings s;
    s.CurrentOperation = Operation::Replace;
    s.Replace.OldString = QStringLiteral("a");
    s.Replace.NewString = QStringLiteral("b");
    s.EditorOnlySession = true;
    PassItems items;
    items.EditItemList = {root + "a.txt", root + "zz.txt", root + "gona.txt"};
    // A preview leaves the list alone.
    preview(s, items);
    EXPECT_TRUE(sink.added.isEmpty());
    // zz.txt has no "a" and gives no row. The missing gona.txt is still previewed.
    EXPECT_EQ(sink.previews, (QStringList{"a.txt -> b.txt", "gona.txt -> gonb.txt"}));

    rename(s, items);
    // Renamed items come back under their new path, the others under their old one.
    EXPECT_EQ(sink.added, (QStringList{root + "b.txt", root + "zz.txt", root + "gona.txt"}));
    EXPECT_TRUE(sink.renamed.isEmpty());
    EXPECT_EQ(sink.failures, QStringList{"gona.txt -> gonb.txt"});
    EXPECT_EQ(engineState().RenamedCount, 1);
    EXPECT_EQ(engineState().FailedCount, 1);
}

// A kept listing must not hide renames, additions or removals, in root or in a subfolder.
TEST_F(RunPass, APreviewSeesEveryChangeOfAFolderWhoseListingItKeeps)
{
    make({"a.txt", "b.txt", "sub/c.txt"});
    RunSettings s = insertAtEnd(QStringLiteral("_x"));
    s.Scope.IncludeSubfolders = true;
    // Each call starts a fresh sink and returns only that preview's rows.
    const auto previewRows = [&] {
        sink = RecordingSink();
        preview(s);
        return sink.previews;
    };
    // The folders' times are settled: a preview keeps their listings for the next one.
    sleep(3);
    EXPECT_EQ(previewRows(),
              (QStringList{"sub/c.txt -> sub/c_x.txt", "a.txt -> a_x.txt", "b.txt -> b_x.txt"}));
    EXPECT_EQ(previewRows(),
              (QStringList{"sub/c.txt -> sub/c_x.txt", "a.txt -> a_x.txt", "b.txt -> b_x.txt"}));
    // Renamed, added and removed entries, in the folder and below it, and again at once (the
    // times of the first change can be those of the second).
    const struct
    {
        const char *from;
        const char *to; // "" removes
        QStringList rows;
    } changes[] = {
        {"b.txt", "d.txt", {"sub/c.txt -> sub/c_x.txt", "a.txt -> a_x.txt", "d.txt -> d_x.txt"}},
        {"d.txt", "e.txt", {"sub/c.txt -> sub/c_x.txt", "a.txt -> a_x.txt", "e.txt -> e_x.txt"}},
        {"sub/c.txt", "sub/f.txt", {"sub/f.txt -> sub/f_x.txt", "a.txt -> a_x.txt", "e.txt -> e_x.txt"}},
        {"a.txt", "", {"sub/f.txt -> sub/f_x.txt", "e.txt -> e_x.txt"}},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.from);
        // An empty "to" removes the file instead of renaming it.
        if (*c.to)
            ASSERT_TRUE(QFile::rename(root + QLatin1String(c.from), root + QLatin1String(c.to)));
        else
            ASSERT_TRUE(QFile::remove(root + QLatin1String(c.from)));
        EXPECT_EQ(previewRows(), c.rows);
    }
    // A rename pass reads the folders as they are and renames what the preview showed.
    rename(s);
    EXPECT_EQ(tree(), (QStringList{"e_x.txt", "sub/", "sub/f_x.txt"}));
}
