// The editing scope's messages and fall-backs, the Extension button's refusal for folder
// scopes, and the save dialog's close check.
#include "editor_fixture.h"

#include "editor_save_page.h"
#include "language_table.h"

#include <QFile>

// Every scope test runs the editor alone, on a folder holding a.jpg and one subfolder.
class EditorScope : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        startEditorAlone();
        folder = makeFolder(QStringLiteral("photos"));
        sample = makeFile(folder + QStringLiteral("a.jpg"));
        makeFolder(QStringLiteral("photos/sub")); // folder names: the scope holds one
    }

    QString folder;
    QString sample;
};

TEST_F(EditorScope, ScopeChoicesAndTheirMessages)
{
    // A box answered is the editor-only session's question (text 233, caption 404, OK and
    // Cancel); the others are Information boxes with caption 295.
    using S = EditingScope;
    using O = Operation;
    const struct
    {
        const char *what;
        Operation operation;
        const char *editFolder; // "" = the test folder
        bool checkBoxes, editorOnly;
        int index;
        std::vector<BoxAnswer> answers;
        int messageText;    // 0 = no box
        EditingScope scope; // scope afterwards
        bool returned;      // went back to the list
        bool subfolders;    // "Include subfolder" shown
    } rows[] = {
        // clang-format off
        {"checked files without check boxes", O::Remove, "", false, false, 1, {}, 322, S::AllFiles, false, true},
        {"checked files", O::Remove, "", true, false, 1, {}, 0, S::CheckedFiles, false, true},
        {"editor-only, check them now", O::Remove, "", true, true, 1, {BoxAnswer::Ok}, 233, S::AllFiles, true, true},
        {"editor-only, stay", O::Remove, "", true, true, 1, {BoxAnswer::Cancel}, 233, S::AllFiles, false, true},
        {"folders on the Extension page", O::Extension, "", true, false, 2, {}, 212, S::AllFiles, false, true},
        {"this folder on the Extension page", O::Extension, "", true, false, 3, {}, 212, S::AllFiles, false, true},
        {"this folder", O::Remove, "", true, false, 3, {}, 0, S::ThisFolder, false, false},
        {"the root folder", O::Remove, "/", true, false, 3, {}, 178, S::AllFiles, false, true},
        {"folders", O::Replace, "", true, false, 2, {}, 0, S::FolderNames, false, true},
        // clang-format on
    };
    // Index 1 keeps CheckedFiles only when the list has check boxes and the session is not
    // editor-only; otherwise it falls back to AllFiles. Indices 2 and 3 are refused on the
    // Extension page, and index 3 is refused for the root folder, each with a message and a
    // fall-back to AllFiles.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        host->checkBoxes = r.checkBoxes;
        mainState().EditorOnlySession = r.editorOnly;
        const QString edited = *r.editFolder ? QString::fromLatin1(r.editFolder) : folder;
        open(r.operation, edited, sample);
        prompter->boxes.clear();
        // Queued answers are taken in order by the question boxes that appear.
        prompter->answers.assign(r.answers.begin(), r.answers.end());
        // An information box needs no answer, so the prompter is told to expect it; a question box
        // draws on the queued answer instead.
        if (r.messageText != 0 && r.answers.empty())
            prompter->expectBoxes(1);
        pick("ComboBox1", r.index);
        if (r.messageText == 0) {
            // On failure, the texts of any unexpected boxes are printed.
            EXPECT_TRUE(prompter->boxes.isEmpty()) << prompter->texts().join(u'|').toStdString();
        } else {
            ASSERT_EQ(prompter->boxes.size(), 1);
            const bool question = !r.answers.empty();
            EXPECT_TRUE(boxIs(prompter->boxes.at(0), GetLangText(r.messageText),
                              GetLangText(question ? 404 : 295),
                              question ? BoxIcon::Question : BoxIcon::Information,
                              question ? BoxButtons::OkCancel : BoxButtons::Ok));
        }
        EXPECT_EQ(mainState().EditScope, r.scope);
        EXPECT_EQ(mainState().CurrentOperation == Operation::Browse, r.returned);
        // Rows that stayed in the editor check that the box shows the kept scope and whether the
        // subfolder option shows, which is hidden only for this folder. They then go back so the
        // next row opens afresh.
        if (!r.returned) {
            EXPECT_EQ(combo("ComboBox1")->currentIndex(), BoxIndexOfScope(r.scope));
            EXPECT_EQ(shown("CheckBox33"), r.subfolders);
            editor->SpeedButton17Click();
        }
        // The session flag, the box and the stored scope are all cleared so each row starts from
        // AllFiles.
        mainState().EditorOnlySession = false;
        editor->Scope().SetBoxScope(EditingScope::AllFiles);
        mainState().EditScope = EditingScope::AllFiles;
    }
}

TEST_F(EditorScope, ThisFolderShowsTheFolderNameAndTheExtensionRefusalKeepsTheSample)
{
    open(Operation::Remove, folder, sample);
    pick("ComboBox1", 3);
    // The folder's path without its trailing "/".
    EXPECT_EQ(edit("RichEdit2")->text(), QStringLiteral("photos"));
    EXPECT_EQ(edit("RichEdit2")->toolTip(), folder.chopped(1));
    EXPECT_EQ(mainState().SampleItemPath, folder.chopped(1));
    // So does the editor opened again in that scope.
    editor->SpeedButton17Click();
    // Opening with ThisFolder passed as the scope must give the same display as picking it in the
    // box.
    open(Operation::Remove, folder, sample, {}, EditingScope::ThisFolder);
    EXPECT_EQ(edit("RichEdit2")->text(), QStringLiteral("photos"));
    EXPECT_EQ(edit("RichEdit2")->toolTip(), folder.chopped(1));

    // The Extension button refuses folder scopes and keeps the page.
    prompter->boxes.clear();
    prompter->expectBoxes(1);
    button("SpeedButton8")->click();
    ASSERT_EQ(prompter->texts(), QStringList{GetLangText(212)});
    EXPECT_EQ(mainState().CurrentOperation, Operation::Remove);
    // Panel3 is the Extension page, so its staying hidden means the page did not switch.
    EXPECT_FALSE(shown("Panel3"));
    // With the scope back at index 0, the same button switches to Extension.
    pick("ComboBox1", 0);
    button("SpeedButton8")->click();
    EXPECT_EQ(mainState().CurrentOperation, Operation::Extension);
    EXPECT_TRUE(shown("Panel3"));

    // On the Extension page a folder scope is refused and the current name stays.
    const QString shownBefore = edit("RichEdit2")->text();
    prompter->expectBoxes(1);
    // Index 2 picked on the Extension page is refused with one box, and the name shown before
    // stays.
    pick("ComboBox1", 2);
    EXPECT_EQ(edit("RichEdit2")->text(), shownBefore);
}

TEST_F(EditorScope, SaveDialogAsksBeforeReplacingAFile)
{
    open(Operation::SaveFolder, folder, sample);
    const QString existing = makeFile(folder + QStringLiteral("names.txt"));
    // "names" without an extension is asked about just like the existing names.txt, and a new name
    // closes without a question.
    const struct
    {
        QString chosen;
        std::vector<BoxAnswer> answers;
        bool asked;
        bool closes;
    } rows[] = {
        {folder + QStringLiteral("new.txt"), {}, false, true},
        {existing, {BoxAnswer::Ok}, true, true},
        {existing, {BoxAnswer::Cancel}, true, false},
        {folder + QStringLiteral("names"), {BoxAnswer::Ok}, true, true},
        {folder + QStringLiteral("names"), {BoxAnswer::Cancel}, true, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.chosen.toStdString());
        prompter->boxes.clear();
        prompter->answers.assign(r.answers.begin(), r.answers.end());
        EXPECT_EQ(editor->findChild<SavePage *>()->SaveDialog1CanClose(r.chosen), r.closes);
        // OverwriteConfirmed follows whether the dialog may close, whether or not a question was
        // asked.
        EXPECT_EQ(editorState().OverwriteConfirmed, r.closes);
        ASSERT_EQ(prompter->boxes.size(), r.asked ? 1 : 0);
        if (r.asked) {
            EXPECT_TRUE(boxIs(prompter->boxes.at(0), GetLangText(185), GetLangText(299), BoxIcon::Question,
                              BoxButtons::OkCancel));
        }
    }

    // A refused name opens the dialog again on that name; cancelling it gives nothing.
    prompter->boxes.clear();
    // The first dialog result is the existing file, which the Cancel answer refuses, so the dialog
    // opens again on that name and returns its second result.
    prompter->saveResults = {existing, folder + QStringLiteral("other.txt")};
    prompter->answers = {BoxAnswer::Cancel};
    EXPECT_EQ(editor->findChild<SavePage *>()->ExecuteSaveDialog1(), folder + QStringLiteral("other.txt"));
    ASSERT_EQ(prompter->saveRequests.size(), 2);
    // The first request carries title 413 and the txt default suffix, and the second starts from
    // the refused name.
    EXPECT_EQ(prompter->saveRequests.at(0).title, GetLangText(413));
    EXPECT_EQ(prompter->saveRequests.at(0).defaultSuffix, QStringLiteral("txt"));
    EXPECT_EQ(prompter->saveRequests.at(1).fileName, existing);
    // A further call, with both queued dialog results already taken, returns an empty string.
    EXPECT_EQ(editor->findChild<SavePage *>()->ExecuteSaveDialog1(), QString());
}
