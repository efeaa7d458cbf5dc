// The frame of a new name: the split, the target folder and the outcome of the rule chosen.
#include "rule_table.h"

#include <QDir>
#include <QTemporaryDir>

TEST(NameFrame, SplitAndTargetFolder)
{
    const struct
    {
        const char *path;
        bool isFolder;
        const char *name, *extension;
    } splits[] = {
        // clang-format off
        {"/a/b/photo.jpg", false, "photo", ".jpg"}, {"/a/archive.tar.gz", false, "archive.tar", ".gz"},
        {"/a/.profile", false, "", ".profile"}, {"/a/noext", false, "noext", ""}, {"/a/name.", false, "name", "."},
        {"/a/my.dir", true, "my.dir", ""}, {"/a/my.dir/", true, "my.dir", ""}, {"/a/w?.x:y", false, "w?", ".x:y"},
        // clang-format on
    };
    for (const auto &row : splits) {
        const NameParts parts = SplitItemName(NameItem{QString::fromUtf8(row.path), row.isFolder});
        EXPECT_EQ(parts.Name, QString::fromUtf8(row.name)) << row.path;
        EXPECT_EQ(parts.Reference, parts.Name);
        EXPECT_EQ(parts.Extension, QString::fromUtf8(row.extension)) << row.path;
    }

    const struct
    {
        const char *item, *editFolder;
        MoveSettings move;
        bool subfolders;
        const char *expected;
    } targets[] = {
        // clang-format off
        {"/e/a/x.jpg", "/e/", {false, "/t/"}, true, "/e/a/"},
        {"/e/x.jpg", "", {true, "/t/"}, true, "/t/"}, // files mode: straight into the folder
        {"/e/a/b/x.jpg", "/e/", {true, "/t/"}, false, "/t/"},
        {"/e/a/b/x.jpg", "/e/", {true, "/t/"}, true, "/t/a/b/"}, // the sub-path below EditFolder stays
        {"/e/x.jpg", "/e/", {true, "/t/"}, true, "/t/"},
        {"/e/a/b", "/e/", {true, "/t/"}, true, "/t/a/"}, // a folder item
        {"/e", "/e/", {true, "/t/"}, true, "/t/"},       // this folder's own name
        {"/e/a/x.jpg", "/e/", {true, ""}, true, "/e/a/"}, // no folder chosen: the item stays
        {"/e/a/x.jpg", "/e/", {true, "/t"}, true, "/t/a/"},
        // clang-format on
    };
    for (const auto &row : targets)
        EXPECT_EQ(TargetFolder(QString::fromUtf8(row.item), QString::fromUtf8(row.editFolder), row.move,
                               row.subfolders),
                  QString::fromUtf8(row.expected))
            << row.item << " " << row.editFolder;
}

TEST(NameFrame, OperationAndOutcome)
{
    const auto with = [](Operation operation, auto change) {
        RunSettings s;
        s.CurrentOperation = operation;
        change(s);
        return s;
    };
    const struct
    {
        const char *path;
        RunSettings settings;
        NameOutcome outcome;
        const char *name, *extension;
    } rows[] = {
        // clang-format off
        {"/f/abc.txt", with(Operation::Replace, [](RunSettings &s) { s.Replace = {.OldString = "b", .NewString = "X"}; }),
         NameOutcome::HandOver, "aXc", ".txt"},
        {"/f/abc.txt", with(Operation::Replace, [](RunSettings &s) { s.Replace.OldString = "z"; }),
         NameOutcome::LeftAlone, "abc", ".txt"},
        // An empty base name that the rule leaves alone is not a failure.
        {"/f/.profile", with(Operation::Replace, [](RunSettings &s) { s.Replace.OldString = "z"; }),
         NameOutcome::LeftAlone, "", ".profile"},
        {"/f/abc.txt", with(Operation::Remove, [](RunSettings &s) { s.Remove.String1 = "ABC"; }),
         NameOutcome::Failed, "", ".txt"},
        {"/f/.profile", with(Operation::Insert, [](RunSettings &s) { s.Insert = {.AtHead = true, .HeadText = "x"}; }),
         NameOutcome::HandOver, "x", ".profile"},
        {"/f/abc.txt", with(Operation::Change, [](RunSettings &s) { s.Change.NewName = "new"; }),
         NameOutcome::HandOver, "new", ".txt"},
        {"/f/abc.txt", with(Operation::Extension, [](RunSettings &s) { s.Extension = {.ConvertCase = true, .UpperCase = true}; }),
         NameOutcome::HandOver, "abc", ".TXT"},
        // No rule runs for an operation of no rule (a word that names none).
        {"/f/abc.txt", with(Operation::Unknown, [](RunSettings &s) { s.Remove.String1 = "b"; }),
         NameOutcome::HandOver, "abc", ".txt"},
        // clang-format on
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message()
                     << OperationWord(row.settings.CurrentOperation).toStdString() << " " << row.path);
        EngineState counters;
        const NewName result =
            ComputeNewName(NameItem{QString::fromUtf8(row.path), false}, row.settings, counters);
        EXPECT_EQ(result.Outcome, row.outcome);
        EXPECT_EQ(result.BaseName, QString::fromUtf8(row.name));
        EXPECT_EQ(result.Extension, QString::fromUtf8(row.extension));
        EXPECT_EQ(result.TargetFolder, QStringLiteral("/f/"));
    }

    // A folder on disk is found to be one: its dots stay in its name and Extension leaves it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid() && QDir(dir.path()).mkdir(QStringLiteral("my.dir")));
    RunSettings settings = with(Operation::Extension, [](RunSettings &s) {
        s.Extension = {.AllTypes = true, .NewExtension = ".png"};
        s.Move = {true, "/t/"};
    });
    settings.EditFolder = dir.path() + u'/';
    EngineState counters;
    const NameItem item = NameItemAt(dir.path() + QStringLiteral("/my.dir"));
    EXPECT_TRUE(item.IsFolder);
    const NewName result = ComputeNewName(item, settings, counters);
    EXPECT_EQ(result.Outcome, NameOutcome::LeftAlone);
    EXPECT_EQ(result.BaseName, QStringLiteral("my.dir"));
    EXPECT_EQ(result.TargetFolder, QStringLiteral("/t/"));
    EXPECT_FALSE(NameItemAt(dir.path() + QStringLiteral("/my.file")).IsFolder);
}
