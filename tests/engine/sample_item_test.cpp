// The sample item of each editing scope, with the boxes that say a scope holds nothing.
#include "sample_item.h"

#include "language_table.h"
#include "main_state.h"
#include "qt_printers.h"
#include "scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a throwaway folder tree inside a QTemporaryDir, which deletes the directory and
// everything in it when the Tree is destroyed.
struct Tree
{
    QTemporaryDir dir;
    // Members are initialized in declaration order, so dir must be declared before root. The
    // trailing slash lets relative names be appended directly.
    QString root = dir.path() + u'/';

    // Creates the folder along with any missing parents. It returns the path with a trailing
    // slash, in the same form the cases use for EditFolder.
    QString folder(const QString &name)
    {
        QDir().mkpath(root + name);
        return root + name + u'/';
    }
    // Creates an empty file, first making its parent folders. For example,
    // "subs/b_deep/level/deep.txt" makes ".../subs/b_deep/level" before opening the file.
    QString file(const QString &name)
    {
        // section(u'/', 0, -2) drops the last path component, leaving the parent folder.
        QDir().mkpath((root + name).section(u'/', 0, -2));
        QFile f(root + name);
        // Opening write-only creates the empty file, and f closes it when it goes out of scope.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return root + name;
    }
};

} // namespace

TEST(SampleItem, EachScopeFindsItsSampleOrSaysThereIsNone)
{
    Tree t;
    // files/: two files and a subfolder; subs/: only subfolders, one of them holding a file
    // two levels down; hollow/: a tree of empty folders; flat/: files only.
    t.file(QStringLiteral("files/b.txt"));
    // b.txt is created before a.txt, yet the expected sample is a.txt, so the test does not rely
    // on creation order.
    t.file(QStringLiteral("files/a.txt"));
    t.folder(QStringLiteral("files/inner"));
    t.folder(QStringLiteral("subs/a_empty"));
    // The only file under subs/ lies two levels down, so only a search at any depth reaches it.
    t.file(QStringLiteral("subs/b_deep/level/deep.txt"));
    t.folder(QStringLiteral("hollow/x/y"));
    t.file(QStringLiteral("flat/one.txt"));
    // checked/: rows of the checked files.
    t.file(QStringLiteral("checked/x.txt"));
    t.file(QStringLiteral("checked/y.txt"));
    t.folder(QStringLiteral("checked/empty"));
    t.file(QStringLiteral("checked/full/inside.txt"));
    // The link points to checked/full. One case expects the link path itself as the sample, even
    // with subfolders included.
    ASSERT_TRUE(
        QFile::link(t.root + QStringLiteral("checked/full"), t.root + QStringLiteral("checked/link")));

    const QString r = t.root;
    using Rows = std::vector<SampleRow>;
    using S = EditingScope;
    using O = Operation;
    // Each case sets one combination of scope inputs and gives the sample path expected back,
    // where an empty path means none was found. It also gives the box expected.
    const struct
    {
        const char *what;
        EditingScope scope;
        QString folder;
        Operation operation;
        Rows rows;
        bool checkBoxes;
        bool subfolders;
        QString sample;
        // A nonzero value is the language-table id whose text, fetched through GetLangText, must
        // be the single Information box shown.
        int message; // 0: no box
    } cases[] = {
        // clang-format off
        {"this folder: the folder itself", S::ThisFolder, r + "files/", O::Remove, {}, true, false, r + "files/", 0},
        {"this folder: the folder is gone", S::ThisFolder, r + "gone/", O::Remove, {}, true, false, "", 133},
        {"all files: the first file", S::AllFiles, r + "files/", O::Remove, {}, true, false, r + "files/a.txt", 0},
        {"all files: only subfolders", S::AllFiles, r + "subs/", O::Extension, {}, true, true, "", 130},
        {"all files: Save looks at any depth",
         S::AllFiles,
         r + "subs/",
         O::SaveFolder,
         {},
         true,
         true,
         r + "subs/b_deep/level/deep.txt",
         0},
        {"all files: Save of empty folders", S::AllFiles, r + "hollow/", O::SaveFolder, {}, true, true, "", 131},
        {"all files: Save without subfolders", S::AllFiles, r + "subs/", O::SaveFolder, {}, true, false, "", 0},
        {"all files: the folder is gone", S::AllFiles, r + "gone/", O::Insert, {}, true, false, "", 130},
        {"folder names: the first subfolder", S::FolderNames, r + "subs/", O::Remove, {}, true, false, r + "subs/a_empty", 0},
        {"folder names: no subfolder", S::FolderNames, r + "flat/", O::Remove, {}, true, false, "", 132},
        {"checked files: the first checked file", S::CheckedFiles, r + "checked/", O::Remove,
         Rows{{"empty", true}, {"x.txt", false}, {"y.txt", true}}, true, false, r + "checked/y.txt", 0},
        {"checked files: without check boxes every row counts", S::CheckedFiles, r + "checked/", O::Remove,
         Rows{{"x.txt", false}, {"y.txt", true}}, false, false, r + "checked/x.txt", 0},
        {"checked files: a file of the first checked subfolder holding one", S::CheckedFiles, r + "checked/", O::Remove,
         Rows{{"x.txt", false}, {"empty", true}, {"full", true}}, true, true, r + "checked/full/inside.txt",
         0},
        {"checked files: unchecked subfolders are not searched", S::CheckedFiles, r + "checked/", O::Remove, Rows{{"full", false}},
         true, true, "", 0},
        {"checked files: subfolders only when included", S::CheckedFiles, r + "checked/", O::Remove,
         Rows{{"empty", true}, {"full", true}}, true, false, "", 0},
        {"checked files: a link to a folder is an item, never searched", S::CheckedFiles, r + "checked/", O::Remove,
         Rows{{"link", true}}, true, true, r + "checked/link", 0},
        {"checked files: rows whose items are gone", S::CheckedFiles, r + "checked/", O::Remove, Rows{{"missing.txt", true}}, true,
         true, "", 0},
        // clang-format on
    };
    // SCOPED_TRACE tags every failure inside this iteration with the case's description.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The prompter is installed inside the loop, so each case inspects only the boxes it
        // raised itself.
        ScriptedPrompter &boxes = installScriptedPrompter();
        boxes.answerDefaults = true;
        SampleScope scope;
        scope.EditScope = c.scope;
        scope.EditFolder = c.folder;
        scope.CurrentOperation = c.operation;
        scope.Rows = c.rows;
        scope.CheckBoxesShown = c.checkBoxes;
        scope.IncludeSubfolders = c.subfolders;
        EXPECT_EQ(FindSampleItem(scope, prompter()), c.sample);
        if (c.message == 0) {
            EXPECT_TRUE(boxes.boxes.isEmpty());
        } else {
            // ASSERT_EQ returns from the whole test on a count mismatch, so the remaining cases
            // are skipped. This also keeps at(0) from running on an empty list.
            ASSERT_EQ(boxes.boxes.size(), 1);
            EXPECT_TRUE(boxIs(boxes.boxes.at(0), GetLangText(c.message), QStringLiteral("Information"),
                              BoxIcon::Information, BoxButtons::Ok));
        }
    }
}
