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

struct Tree
{
    QTemporaryDir dir;
    QString root = dir.path() + u'/';

    QString folder(const QString &name)
    {
        QDir().mkpath(root + name);
        return root + name + u'/';
    }
    QString file(const QString &name)
    {
        QDir().mkpath((root + name).section(u'/', 0, -2));
        QFile f(root + name);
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
    t.file(QStringLiteral("files/a.txt"));
    t.folder(QStringLiteral("files/inner"));
    t.folder(QStringLiteral("subs/a_empty"));
    t.file(QStringLiteral("subs/b_deep/level/deep.txt"));
    t.folder(QStringLiteral("hollow/x/y"));
    t.file(QStringLiteral("flat/one.txt"));
    // checked/: rows of scope 1.
    t.file(QStringLiteral("checked/x.txt"));
    t.file(QStringLiteral("checked/y.txt"));
    t.folder(QStringLiteral("checked/empty"));
    t.file(QStringLiteral("checked/full/inside.txt"));
    ASSERT_TRUE(
        QFile::link(t.root + QStringLiteral("checked/full"), t.root + QStringLiteral("checked/link")));

    const QString r = t.root;
    using Rows = std::vector<SampleRow>;
    const struct
    {
        const char *what;
        int scope;
        QString folder;
        const char *operation;
        Rows rows;
        bool checkBoxes;
        bool subfolders;
        QString sample;
        int message; // 0: no box
    } cases[] = {
        {"3: the folder itself", 3, r + "files/", "Removpart", {}, true, false, r + "files/", 0},
        {"3: the folder is gone", 3, r + "gone/", "Removpart", {}, true, false, "", 133},
        {"0: the first file", 0, r + "files/", "Removpart", {}, true, false, r + "files/a.txt", 0},
        {"0: only subfolders", 0, r + "subs/", "Changexten", {}, true, true, "", 130},
        {"0: Save looks at any depth",
         0,
         r + "subs/",
         "Savealls",
         {},
         true,
         true,
         r + "subs/b_deep/level/deep.txt",
         0},
        {"0: Save of empty folders", 0, r + "hollow/", "Savealls", {}, true, true, "", 131},
        {"0: Save without subfolders", 0, r + "subs/", "Savealls", {}, true, false, "", 0},
        {"0: the folder is gone", 0, r + "gone/", "Addnewnum", {}, true, false, "", 130},
        {"2: the first subfolder", 2, r + "subs/", "Removpart", {}, true, false, r + "subs/a_empty", 0},
        {"2: no subfolder", 2, r + "flat/", "Removpart", {}, true, false, "", 132},
        {"1: the first checked file", 1, r + "checked/", "Removpart",
         Rows{{"empty", true}, {"x.txt", false}, {"y.txt", true}}, true, false, r + "checked/y.txt", 0},
        {"1: without check boxes every row counts", 1, r + "checked/", "Removpart",
         Rows{{"x.txt", false}, {"y.txt", true}}, false, false, r + "checked/x.txt", 0},
        {"1: a file of the first checked subfolder holding one", 1, r + "checked/", "Removpart",
         Rows{{"x.txt", false}, {"empty", true}, {"full", true}}, true, true, r + "checked/full/inside.txt",
         0},
        {"1: unchecked subfolders are not searched", 1, r + "checked/", "Removpart", Rows{{"full", false}},
         true, true, "", 0},
        {"1: subfolders only when included", 1, r + "checked/", "Removpart",
         Rows{{"empty", true}, {"full", true}}, true, false, "", 0},
        {"1: a link to a folder is an item, never searched", 1, r + "checked/", "Removpart",
         Rows{{"link", true}}, true, true, r + "checked/link", 0},
        {"1: rows whose items are gone", 1, r + "checked/", "Removpart", Rows{{"missing.txt", true}}, true,
         true, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompter &boxes = installScriptedPrompter();
        boxes.answerDefaults = true;
        SampleScope scope;
        scope.EditScope = c.scope;
        scope.EditFolder = c.folder;
        scope.CurrentOperation = QString::fromLatin1(c.operation);
        scope.Rows = c.rows;
        scope.CheckBoxesShown = c.checkBoxes;
        scope.IncludeSubfolders = c.subfolders;
        EXPECT_EQ(FindSampleItem(scope, prompter()), c.sample);
        if (c.message == 0) {
            EXPECT_TRUE(boxes.boxes.isEmpty());
        } else {
            ASSERT_EQ(boxes.boxes.size(), 1);
            EXPECT_TRUE(boxIs(boxes.boxes.at(0), GetLangText(c.message), QStringLiteral("Information"),
                              BoxIcon::Information, BoxButtons::Ok));
        }
    }
}
