// The start decisions: how the program was started and what the first tick shows.
#include "main_state.h"
#include "qt_printers.h"
#include "start_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each case pairs a command line with a hand-over path that either exists or not, and expects the
// kind ChooseStartKind returns. The same arguments ("Remove") give Paths without the file and
// HandOver with it, so whether the file exists decides between those two kinds.
TEST(StartPath, TheKindOfStartFollowsTheArgumentsAndTheHandOverFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = dir.filePath(QStringLiteral("fn000.tmp"));
    // The file only has to exist: opening it for writing creates it empty, and the temporary QFile
    // closes it at once.
    QFile(present).open(QIODevice::WriteOnly);
    // This path in the same temporary folder is never created, so it never exists.
    const QString absent = dir.filePath(QStringLiteral("none.tmp"));
    // Worked cases: no argument, or one empty argument, gives Plain even with the file present. A
    // path or a word with no file gives Paths. A word with the file present gives HandOver.
    const struct
    {
        QStringList arguments;
        QString handOver;
        StartKind kind;
    } cases[] = {
        {{"/usr/bin/torvane"}, present, StartKind::Plain},
        {{"/usr/bin/torvane", ""}, present, StartKind::Plain},
        {{"/usr/bin/torvane", "/home/u/a.txt"}, absent, StartKind::Paths},
        {{"/usr/bin/torvane", "Remove"}, absent, StartKind::Paths},
        {{"/usr/bin/torvane", "Remove"}, present, StartKind::HandOver},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChooseStartKind(c.arguments, c.handOver), c.kind) << c.arguments.join(u' ').toStdString();
}

// ChooseStartRows reads the shared main state set up per case, plus the autoload option and the
// last folder. It returns either one folder to list or paths to show as rows, and never both in
// these cases.
TEST(StartPath, TheFirstTickShowsPathsAFolderOrTheLastFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/folder");
    const QString file = dir.path() + QStringLiteral("/file.txt");
    // A real folder and file are made so existence checks see them; gone is never created, so it
    // stands for a missing path.
    QDir().mkpath(folder);
    QFile(file).open(QIODevice::WriteOnly);
    const QString gone = dir.path() + QStringLiteral("/gone");
    // This list is put into EditItemList for every case, but only the SaveChosen case expects it
    // back as rows.
    const QStringList handed{file, folder};
    // Worked examples: "one folder" returns the folder even though the last folder is a file.
    // "stops at an empty argument" keeps only file, because the empty argument ends the list
    // before folder. The editor-only and after-a-run cases return neither a folder nor paths.
    const struct
    {
        const char *name;
        QStringList arguments;
        Operation operation;
        bool withArguments;
        bool editorOnly;
        bool afterRun;
        bool autoload;
        QString lastFolder;
        QString folder;
        QStringList paths;
    } cases[] = {
        {"plain, last folder", {}, Operation::Browse, false, false, false, true, folder, folder, {}},
        {"plain, option off", {}, Operation::Browse, false, false, false, false, folder, QString(), {}},
        {"plain, last folder gone", {}, Operation::Browse, false, false, false, true, gone, QString(), {}},
        {"one folder", {folder}, Operation::Browse, true, false, false, true, file, folder, {}},
        {"one file", {file}, Operation::Browse, true, false, false, true, folder, QString(), {file}},
        {"one missing path", {gone}, Operation::Browse, true, false, false, true, folder, QString(), {gone}},
        {"several paths",
         {folder, file},
         Operation::Browse,
         true,
         false,
         false,
         true,
         folder,
         QString(),
         {folder, file}},
        {"stops at an empty argument",
         {file, "", folder},
         Operation::Browse,
         true,
         false,
         false,
         true,
         QString(),
         QString(),
         {file}},
        // clang-format off
        {"handed-over items", {}, Operation::SaveChosen, false, false, false, true, folder, QString(), handed},
        // clang-format on
        {"editor-only session", {folder}, Operation::Remove, true, true, false, true, folder, QString(), {}},
        {"right after a run", {folder}, Operation::Browse, true, false, true, true, folder, QString(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The main state is one shared object, so it is reset before each case to keep fields from
        // an earlier case out of this one.
        resetMainState();
        MainState &s = mainState();
        // The program path is put first, as in the first test's command lines; the case's
        // arguments follow it.
        s.Arguments = QStringList{QStringLiteral("/usr/bin/torvane")} + c.arguments;
        s.CurrentOperation = c.operation;
        s.StartedWithArguments = c.withArguments;
        s.EditorOnlySession = c.editorOnly;
        s.RenameJustDone = c.afterRun;
        s.EditItemList = handed;
        const StartRows rows = ChooseStartRows(c.autoload, c.lastFolder);
        EXPECT_EQ(rows.folder, c.folder);
        EXPECT_EQ(rows.paths, c.paths);
    }
}
