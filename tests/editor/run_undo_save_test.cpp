// The undo of a run through the editor (a journal still waiting for its timer first, the
// list's rows, under the Progress window when long) and the names file of the Save page and
// of chosen files, opened in the text editor unless the option says not to.
#include "run_fixture.h"

#include "file_system.h"
#include "progress_window.h"
#include "raw_files.h"
#include "undo_job.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>

namespace {

ssize_t diskFull(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}

// Records the files the program asks the desktop to open.
class OpenedFiles : public QObject
{
    Q_OBJECT
public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList paths;

public slots:
    void open(const QUrl &url) { paths.append(url.toLocalFile()); }
};

} // namespace

class UndoSaveTest : public RunTest
{
protected:
    // Replace "a" by "b" on the page that is open, and rename.
    void replaceAB()
    {
        type("Edit20", QStringLiteral("a"));
        combo("ComboBox8")->setEditText(QStringLiteral("b"));
        clickRename();
    }
    QStringList listing(const QString &file) const
    {
        QStringList lines;
        EXPECT_TRUE(readTextLines(file, lines)) << file.toStdString();
        return lines;
    }
};

TEST_F(UndoSaveTest, UndoAfterARunRestoresTheNames)
{
    setRealtimePreview(false);
    TForm5 *progress = forms().Form5;
    bool underProgress = false;
    const RunTest::WhenShown watch(progress, [&] { underProgress = true; });

    // Folder mode, the journal still waiting for its timer: the undo saves it and takes it
    // back; the rows of the listed folder show the old names again.
    const QStringList names = {QStringLiteral("a1.txt"), QStringLiteral("a2.txt"), QStringLiteral("a3.txt")};
    makeFiles(names);
    openOnFolder(Operation::Replace);
    replaceAB();
    ASSERT_TRUE(editor->Timer2->isActive());
    EXPECT_EQ(captions(),
              QStringList({QStringLiteral("b1.txt"), QStringLiteral("b2.txt"), QStringLiteral("b3.txt")}));
    mainState().EditItemList = {QStringLiteral("stale")};
    editor->RunUndo({});
    EXPECT_EQ(entries(folder), names);
    EXPECT_EQ(captions(), names);
    EXPECT_FALSE(QFileInfo::exists(undoFile()));
    EXPECT_EQ(statusPanel(1), GetLangText(30));
    EXPECT_FALSE(editor->Timer2->isActive());
    EXPECT_TRUE(mainState().EditItemList.isEmpty());
    EXPECT_FALSE(underProgress) << "six lines are undone directly";

    // A folder and a file named with a byte that is not UTF-8: the byte is kept by the rename
    // and by the undo file, and the undo brings back the exact name.
    const QByteArray odd = systemPath(makeFolder(QStringLiteral("odd"))) + "sub\xff/";
    ASSERT_EQ(::mkdir(odd.constData(), 0755), 0);
    ASSERT_TRUE(writeAt(odd + "bad\xff.txt", "x"));
    folder = decodeSystemName(odd);
    const QString oddName = QStringLiteral("bad") + QChar(0xDCFF) + QStringLiteral(".txt");
    list(folder);
    open(Operation::Replace, folder, folder + oddName);
    type("Edit20", QStringLiteral("bad"));
    combo("ComboBox8")->setEditText(QStringLiteral("good"));
    clickRename();
    EXPECT_EQ(readAt(odd + "good\xff.txt"), "x");
    editor->Timer2Timer();
    QStringList pair;
    ASSERT_TRUE(LoadUndoFile(undoFile(), pair, *prompter));
    editor->RunUndo(pair);
    EXPECT_EQ(readAt(odd + "bad\xff.txt"), "x");
    EXPECT_EQ(captions(), QStringList{oddName});
    ::unlink((odd + "bad\xff.txt").constData()); // names the temporary folder's removal cannot spell
    ::rmdir(odd.constData());

    // Chosen files, more than 60 lines: under the Progress window; each row gets its old path.
    folder = makeFolder(QStringLiteral("many"));
    QStringList paths;
    for (int i = 0; i < 31; ++i)
        paths.append(makeFile(folder + QStringLiteral("a%1.txt").arg(i, 2, 10, QLatin1Char('0'))));
    openOnFiles(Operation::Replace, paths);
    replaceAB();
    editor->Timer2Timer();
    QStringList lines;
    ASSERT_TRUE(LoadUndoFile(undoFile(), lines, *prompter));
    ASSERT_EQ(lines.size(), 62);
    EXPECT_NE(captions(), paths);
    editor->RunUndo(lines);
    EXPECT_TRUE(underProgress);
    EXPECT_EQ(captions(), paths);
    EXPECT_EQ(entries(folder).size(), 31);
    EXPECT_TRUE(entries(folder).filter(QRegularExpression(QStringLiteral("^b"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(undoFile()));

    // A waiting journal that cannot be saved: one Error box, and nothing is undone, as the
    // undo file would be an earlier run's.
    folder = makeFolder(QStringLiteral("full"));
    makeFiles({QStringLiteral("a.txt")});
    openOnFolder(Operation::Replace);
    replaceAB();
    {
        ScopedSystemCalls faults;
        faults.calls().write = diskFull;
        prompter->expectBoxes(1);
        editor->RunUndo({});
    }
    EXPECT_EQ(prompter->texts().value(0), QStringLiteral("Could not save the file: ") + undoFile());
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("b.txt")});
    EXPECT_FALSE(renameJournal().isEmpty()) << "the journal keeps its pairs";
}

TEST_F(UndoSaveTest, TheSavePageWritesTheListingAndOpensIt)
{
    QDir().mkpath(folder + QStringLiteral("sub"));
    makeFiles({QStringLiteral("a.txt"), QStringLiteral("b.jpg"), QStringLiteral("sub/inner.txt")});
    OpenedFiles opened;
    const QString stamp = QStringLiteral("^\\[.+\\]$");
    const struct
    {
        const char *what;
        const char *layers; // the radio button
        bool dontOpen;
        int header;
        QStringList entries;
    } rows[] = {
        {"one layer", "RadioButton8", false, 246, {"  <sub>", "  a.txt", "  b.jpg"}},
        {"all layers", "RadioButton5", false, 245, {"  <sub>", "    inner.txt", "  a.txt", "  b.jpg"}},
        {"only subfolders", "RadioButton4", true, 247, {"  <sub>"}},
    };
    const QString chosen = home() + QStringLiteral("/names");
    int n = 0;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        opened.paths.clear();
        setOption(&ProgramOptions::Options2, r.dontOpen);
        openOnFolder(Operation::SaveFolder);
        check(r.layers, true);
        prompter->saveResults.push_back(chosen);
        // The file is there from the row before: the overwrite question, Cancel keeps the
        // dialog open, OK replaces it.
        if (n++ > 0) {
            prompter->saveResults.push_back(chosen);
            prompter->answers = {BoxAnswer::Cancel, BoxAnswer::Ok};
        }
        prompter->boxes.clear();
        prompter->saveRequests.clear();
        button("SpeedButton9")->click();
        const QStringList lines = listing(chosen + QStringLiteral(".txt"));
        ASSERT_EQ(lines.size(), r.entries.size() + 2);
        EXPECT_EQ(lines[0], GetLangText(r.header) + u' ' + folder);
        EXPECT_TRUE(QRegularExpression(stamp).match(lines[1]).hasMatch()) << lines[1].toStdString();
        EXPECT_EQ(lines.mid(2), r.entries);
        EXPECT_EQ(opened.paths, r.dontOpen ? QStringList() : QStringList{chosen + QStringLiteral(".txt")});
        if (n > 1) {
            EXPECT_EQ(prompter->saveRequests.size(), 2);
            EXPECT_EQ(prompter->texts(), QStringList(2, GetLangText(185)));
        }
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(mainState().CurrentOperation, Operation::Browse);
    }
    EXPECT_FALSE(QFileInfo::exists(undoFile())) << "a save never writes the undo file";
}

TEST_F(UndoSaveTest, TheNamesOfChosenFilesAreGroupedByFolderAndAWaitingJournalIsSavedFirst)
{
    setRealtimePreview(false);
    const QString other = makeFolder(QStringLiteral("other"));
    const QStringList paths = {makeFile(folder + QStringLiteral("a.txt")),
                               makeFile(other + QStringLiteral("c.txt")),
                               makeFile(folder + QStringLiteral("d.txt"))};
    // A run whose journal waits for its timer.
    const QString runFolder = makeFolder(QStringLiteral("run"));
    const QString renamed = makeFile(runFolder + QStringLiteral("a.jpg"));
    openOnFiles(Operation::Replace, {renamed});
    replaceAB();
    ASSERT_FALSE(renameJournal().isEmpty());

    OpenedFiles opened;
    setOption(&ProgramOptions::Options2, true);
    MainState &s = mainState();
    s.CurrentOperation = Operation::SaveChosen;
    s.EditFolder.clear();
    s.EditItemList = paths;
    prompter->saveResults.push_back(home() + QStringLiteral("/chosen.doc"));
    ui.StatusBar1->setPanelText(1, QStringLiteral("before"));
    editor->SaveNamesToTextFile();

    const QStringList lines = listing(home() + QStringLiteral("/chosen.doc.txt"));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.mid(1),
              QStringList({GetLangText(248), QStringLiteral("In folder, <") + folder + u'>',
                           QStringLiteral("  a.txt"), QStringLiteral("In folder, <") + other + u'>',
                           QStringLiteral("  c.txt"), QStringLiteral("In folder, <") + folder + u'>',
                           QStringLiteral("  d.txt")}));
    EXPECT_TRUE(opened.paths.isEmpty());
    // The run's renames became the undo file before the save, which left it alone.
    EXPECT_TRUE(renameJournal().isEmpty());
    EXPECT_EQ(undoLines(), QStringList({runFolder + QStringLiteral("b.jpg"), renamed}));
    EXPECT_EQ(s.CurrentOperation, Operation::Browse);
    // A save renames nothing: the counts of the last rename are not reported again.
    EXPECT_EQ(statusPanel(1), QStringLiteral("before"));
}

#include "run_undo_save_test.moc"
