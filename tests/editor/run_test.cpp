// Runs through the editor's controls on real folders: every operation renames as its page
// says, after a preview that shows the same names; the checks' focus and the driver's own
// changes; the end of a run (counts, journal timer, list rows, exit automatically); a run
// that renames nothing.
#include "run_fixture.h"

#include "main_window.h"

#include <QDirIterator>

namespace {

// Every file and folder below dir, as paths relative to it, in name order.
QStringList tree(const QString &dir)
{
    QStringList paths;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(dir).relativeFilePath(it.next()));
    // The iterator's order is not fixed, so the paths are sorted before they are compared.
    paths.sort();
    return paths;
}

// Takes its list by value and sorts the copy; the preview rows come in the window's own order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// Adds nothing to RunTest; it gives these tests their own suite name.
class EditorRunTest : public RunTest
{
};

TEST_F(EditorRunTest, EveryOperationRenamesAsItsPageSaysAfterAPreviewOfTheSameNames)
{
    const struct
    {
        const char *what;
        Operation operation;
        QStringList files;
        EditingScope scope;
        std::function<void()> set;
        // Only items that get a new name show up here, so other.jpg is left out of the replace
        // row.
        QStringList previewed; // the new names the preview shows (sorted)
        // Unlike previewed, this holds untouched items as well, such as other.jpg or dir.txt.
        QStringList after;     // the folder's tree after the rename
    } rows[] = {
        {"remove strings",
         Operation::Remove,
         {"a_x.txt", "b_x.txt"},
         EditingScope::AllFiles,
         [&] { type("Edit1", QStringLiteral("_x")); },
         {"a.txt", "b.txt"},
         {"a.txt", "b.txt"}},
        {"remove all numbers",
         Operation::Remove,
         {"a1b2.txt", "c34.txt"},
         EditingScope::AllFiles,
         [&] {
             // With these two choices, a1b2.txt loses both digits and becomes ab.txt, and c34.txt
             // becomes c.txt.
             check("RadioButton7", true);
             check("RadioButton35", true);
         },
         {"ab.txt", "c.txt"},
         {"ab.txt", "c.txt"}},
        {"replace a string",
         Operation::Replace,
         {"photo 1.jpg", "photo 2.jpg", "other.jpg"},
         EditingScope::AllFiles,
         [&] {
             // other.jpg has no "photo", so it is neither previewed nor renamed, and the status
             // counts 2.
             type("Edit20", QStringLiteral("photo"));
             combo("ComboBox8")->setEditText(QStringLiteral("img"));
         },
         {"img 1.jpg", "img 2.jpg"},
         {"img 1.jpg", "img 2.jpg", "other.jpg"}},
        {"insert at the head",
         Operation::Insert,
         {"a.txt", "b.txt"},
         EditingScope::AllFiles,
         [&] {
             // Set this way, "new_" goes in front of each name: a.txt becomes new_a.txt.
             check("CheckBox2", true);
             combo("ComboBox10")->setEditText(QStringLiteral("new_"));
         },
         {"new_a.txt", "new_b.txt"},
         {"new_a.txt", "new_b.txt"}},
        {"change the case",
         Operation::Change,
         {"a.txt", "b.txt"},
         EditingScope::AllFiles,
         [&] {
             // Both the name and the extension change case: a.txt becomes A.TXT.
             check("RadioButton15", true);
             check("RadioButton17", true);
         },
         {"A.TXT", "B.TXT"},
         {"A.TXT", "B.TXT"}},
        {"change the extension",
         Operation::Extension,
         {"a.txt", "b.txt"},
         EditingScope::AllFiles,
         [&] { type("Edit19", QStringLiteral("md")); },
         {"a.md", "b.md"},
         {"a.md", "b.md"}},
        {"only folder names",
         Operation::Replace,
         {"dir one/", "dir two/", "dir.txt"},
         EditingScope::FolderNames,
         [&] {
             // dir.txt contains "dir" but is a file, so with the FolderNames scope it keeps its
             // name.
             type("Edit20", QStringLiteral("dir"));
             combo("ComboBox8")->setEditText(QStringLiteral("box"));
         },
         {"box one", "box two"},
         {"box one", "box two", "dir.txt"}},
        {"all layers",
         Operation::Remove,
         {"a_x.txt", "sub_x/", "sub_x/b_x.txt"},
         EditingScope::AllFiles,
         [&] {
             // With these settings "_x" is removed from the files in every layer, sub_x/b_x.txt
             // included, yet the folder sub_x keeps its name.
             check("RadioButton6", true);
             type("Edit1", QStringLiteral("_x"));
             check("CheckBox33", true);
         },
         {"a.txt", "sub_x/b.txt"},
         {"a.txt", "sub_x", "sub_x/b.txt"}},
    };
    // The Preview button shows the names; no refresh runs while the page is filled in.
    setRealtimePreview(false);
    // Each row gets a fresh folder, run0, run1 and so on, so earlier renames cannot leak into
    // later rows.
    int n = 0;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // openOnFolder reads the member `folder`, so it is reassigned here and not shadowed.
        folder = makeFolder(QStringLiteral("run%1").arg(n++));
        for (const QString &name : r.files) {
            // A name ending in "/" makes a folder; any other name makes a file.
            if (name.endsWith(u'/'))
                QDir().mkpath(folder + name);
            else
                makeFile(folder + name);
        }
        const QStringList before = tree(folder);
        openOnFolder(r.operation, r.scope);
        r.set();
        clickPreview();
        EXPECT_EQ(sorted(previewNew()), r.previewed);
        // The tree taken before the preview must not change until Rename is clicked.
        EXPECT_EQ(tree(folder), before) << "a preview renames nothing";
        clickRename();
        EXPECT_EQ(tree(folder), r.after);
        // The count in the status equals the number of previewed names, for example 2 for the
        // replace row with its three files.
        EXPECT_EQ(statusPanel(1),
                  QStringLiteral("%1 renamed successfully,0 failed.").arg(r.previewed.size()));
        EXPECT_FALSE(editor->isVisible());
        // A successful run closes the editor and puts the main window back to Browse.
        EXPECT_EQ(mainState().CurrentOperation, Operation::Browse);
    }
}

// Each row leaves one check unmet, so one box appears, focus moves to the named control, and the
// files stay as they are.
TEST_F(EditorRunTest, AFailedCheckFocusesItsInputAndTheDriversChangesStartNoPreview)
{
    makeFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    const struct
    {
        const char *what;
        Operation operation;
        std::function<void()> set;
        // Only the start of the box text is compared, as the message may go on after it.
        int text; // the box's text begins with this text
        BoxAnswer answer;
        const char *focus;
    } rows[] = {
        {"no string to remove", Operation::Remove, [] {}, 139, BoxAnswer::Ok, "Edit1"},
        {"between two strings, the second missing", Operation::Remove,
         [&] {
             check("RadioButton7", true);
             check("RadioButton13", true);
             // The first string is given as "a" and the second is left empty, so focus goes to
             // Edit12.
             type("Edit11", QStringLiteral("a"));
         },
         142, BoxAnswer::Ok, "Edit12"},
        {"other symbols to keep, none typed", Operation::Remove,
         [&] {
             check("RadioButton23", true);
             check("CheckBox26", true);
         },
         143, BoxAnswer::Ok, "Edit15"},
        {"no old string", Operation::Replace, [] {}, 149, BoxAnswer::Ok, "Edit20"},
        {"an empty new string, not wanted", Operation::Replace, [&] { type("Edit20", QStringLiteral("a")); },
         147, BoxAnswer::Cancel, "ComboBox8"},
    };
    setRealtimePreview(false);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        openOnFolder(r.operation);
        r.set();
        // Focus is put elsewhere first, so landing on r.focus proves the check moved it there.
        w("RichEdit2")->setFocus();
        // Cleared for each row, so boxes[0] is always this row's box.
        prompter->boxes.clear();
        prompter->expectBoxes(1, r.answer);
        clickRename();
        ASSERT_EQ(prompter->boxes.size(), 1);
        EXPECT_TRUE(prompter->boxes[0].text.startsWith(GetLangText(r.text)))
            << prompter->boxes[0].text.toStdString();
        EXPECT_EQ(editor->focusWidget(), w(r.focus));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(entries(folder), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        // Clicked so that each row opens the editor afresh through openOnFolder.
        button("SpeedButton17")->click();
    }

    // A type list of blanks becomes empty and turns the type filter off, whether or not the
    // checks pass; neither change refreshes the preview.
    openOnFolder(Operation::Remove);
    check("CheckBox31", true);
    combo("ComboBox3")->setEditText(QStringLiteral("   "));
    // The realtime preview is on and not suppressed, so any refresh set off by the changes would
    // be counted.
    setRealtimePreview(true);
    editorState().PreviewSuppressed = false;
    // Takes the refreshes already counted, so the count checked at the end covers only the click.
    takeRefreshes();
    prompter->expectBoxes(1);
    clickRename();
    // Three blanks come back as an empty text.
    EXPECT_EQ(combo("ComboBox3")->currentText(), QString());
    EXPECT_FALSE(button("CheckBox31")->isChecked());
    EXPECT_EQ(takeRefreshes(), 0);
}

TEST_F(EditorRunTest, TheConfirmationAsksBeforeARenameButNotBeforeAPreview)
{
    makeFiles({QStringLiteral("a_x.txt")});
    setOption(&ProgramOptions::Confirm, true);
    openOnFolder(Operation::Remove);
    // Here the realtime preview stays on, so typing alone fills the Preview window, with no
    // question.
    type("Edit1", QStringLiteral("_x")); // the realtime preview asks nothing
    EXPECT_EQ(previewNew(), QStringList{QStringLiteral("a.txt")});
    EXPECT_TRUE(prompter->boxes.isEmpty());

    prompter->expectBoxes(1, BoxAnswer::Cancel);
    clickRename();
    ASSERT_EQ(prompter->boxes.size(), 1);
    // The text is compared with itself because only its end is checked on the next line.
    EXPECT_TRUE(boxIs(prompter->boxes[0], prompter->boxes[0].text, GetLangText(299), BoxIcon::Question,
                      BoxButtons::OkCancel));
    EXPECT_TRUE(prompter->boxes[0].text.endsWith(QStringLiteral("continue?")));
    // Cancel leaves both the file and the editor as they were.
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("a_x.txt")});
    EXPECT_TRUE(editor->isVisible());

    prompter->expectBoxes(1, BoxAnswer::Ok);
    // An Ok to the same question lets the rename go ahead.
    clickRename();
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("a.txt")});
}

TEST_F(EditorRunTest, TheEndOfARunCountsJournalsAndUpdatesTheList)
{
    setRealtimePreview(false);
    const auto replaceAB = [&] {
        type("Edit20", QStringLiteral("a"));
        combo("ComboBox8")->setEditText(QStringLiteral("b"));
        clickRename();
    };

    // Folder mode, checked files only: the unchecked row stays; the journal is saved three
    // seconds later, read-only.
    QStringList paths =
        makeFiles({QStringLiteral("a1.txt"), QStringLiteral("a2.txt"), QStringLiteral("a3.txt")});
    list(folder);
    // Row 1 is a2.txt; unchecked, it is left out by the CheckedFiles scope.
    ui.ListModel->setChecked(1, false);
    open(Operation::Replace, folder, paths[0], {}, EditingScope::CheckedFiles);
    pick("ComboBox1", 1);
    replaceAB();
    EXPECT_EQ(entries(folder),
              QStringList({QStringLiteral("a2.txt"), QStringLiteral("b1.txt"), QStringLiteral("b3.txt")}));
    // In folder mode the list is read again, so its rows match the disk.
    EXPECT_EQ(captions(), entries(folder));
    EXPECT_EQ(statusPanel(1), QStringLiteral("2 renamed successfully,0 failed."));
    ASSERT_TRUE(editor->Timer2->isActive());
    // The journal waits 3000 ms; until the timer fires, no undo file exists.
    EXPECT_EQ(editor->Timer2->interval(), 3000);
    EXPECT_FALSE(QFileInfo::exists(undoFile()));
    editor->Timer2Timer();
    // Lines come in pairs of new path then old path: b1, a1, b3, a3.
    EXPECT_EQ(undoLines(), QStringList({folder + QStringLiteral("b1.txt"), paths[0],
                                        folder + QStringLiteral("b3.txt"), paths[2]}));
    // The saved undo file carries no write bit for owner, group or others.
    EXPECT_EQ(QFileInfo(undoFile()).permissions() &
                  (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // Files mode: each renamed row shows its new full path; the list is not read again. The
    // next run saves the waiting journal of this one first.
    folder = makeFolder(QStringLiteral("chosen"));
    paths = makeFiles({QStringLiteral("a1.txt"), QStringLiteral("xa.txt")});
    openOnFiles(Operation::Replace, paths);
    replaceAB();
    // In files mode each row shows the full new path; "xa.txt" becomes "xb.txt" because its "a" is
    // replaced too.
    EXPECT_EQ(captions(),
              QStringList({folder + QStringLiteral("b1.txt"), folder + QStringLiteral("xb.txt")}));
    openOnFiles(Operation::Replace, {folder + QStringLiteral("b1.txt")});
    type("Edit20", QStringLiteral("b"));
    combo("ComboBox8")->setEditText(QStringLiteral("c"));
    clickRename();
    editor->Timer2Timer();
    // Only this run's pair is in the undo file, so the earlier run's saved journal was replaced.
    EXPECT_EQ(undoLines(),
              QStringList({folder + QStringLiteral("c1.txt"), folder + QStringLiteral("b1.txt")}));

    // An editor-only session on chosen files: the renamed items join the main list.
    ui.ListModel->clear();
    // With the list cleared and the flag set, the renamed file is added to the main list as a new
    // row.
    mainState().EditorOnlySession = true;
    paths = makeFiles({QStringLiteral("a5.txt")});
    open(Operation::Replace, QString(), paths[0], paths);
    replaceAB();
    EXPECT_EQ(captions(), QStringList{folder + QStringLiteral("b5.txt")});
    mainState().EditorOnlySession = false;

    // "Exit automatically after one operation": the journal is saved at once and the main
    // window closes.
    setOption(&ProgramOptions::Options1, true);
    // The main window is shown so that its closing can be seen.
    main->show();
    paths = makeFiles({QStringLiteral("a6.txt")});
    openOnFiles(Operation::Replace, paths);
    replaceAB();
    EXPECT_EQ(undoLines(), QStringList({folder + QStringLiteral("b6.txt"), paths[0]}));
    // The journal was written at once, so no timer is left waiting.
    EXPECT_FALSE(editor->Timer2->isActive());
    EXPECT_FALSE(main->isVisible());
}

TEST_F(EditorRunTest, ARunThatRenamesNothingBringsTheEditorBackWithText129)
{
    setRealtimePreview(false);
    // Two files and seven files give the two paths through the run.
    for (int files : {2, 7}) { // directly, and under the Progress window
        SCOPED_TRACE(files);
        folder = makeFolder(QStringLiteral("f%1").arg(files));
        for (int i = 0; i < files; ++i)
            makeFile(folder + QStringLiteral("a%1.txt").arg(i));
        // A marker text shows that a run renaming nothing leaves the panel alone.
        ui.StatusBar1->setPanelText(1, QStringLiteral("before"));
        openOnFolder(Operation::Replace);
        // No file holds "zzz", so no item gets a new name.
        type("Edit20", QStringLiteral("zzz"));
        combo("ComboBox8")->setEditText(QStringLiteral("y"));
        prompter->boxes.clear();
        prompter->expectBoxes(1);
        clickRename();
        ASSERT_EQ(prompter->boxes.size(), 1);
        EXPECT_TRUE(boxIs(prompter->boxes[0], GetLangText(129), GetLangText(295), BoxIcon::Information,
                          BoxButtons::Ok));
        EXPECT_TRUE(editor->isVisible());
        // The editor stays open on its operation, ready for other settings.
        EXPECT_EQ(mainState().CurrentOperation, Operation::Replace);
        EXPECT_EQ(statusPanel(1), QStringLiteral("before"));
        EXPECT_FALSE(editor->Timer2->isActive());
        // With nothing renamed, no journal waits and no undo file is written.
        EXPECT_FALSE(QFileInfo::exists(undoFile()));
        // Leaves the editor so the next pass opens it again.
        button("SpeedButton17")->click();
    }
}
