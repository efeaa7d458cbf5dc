// The run driver's checks: for every page, the boxes shown (texts, kinds, order), the focus,
// whether the pass runs, and the control values written back.
#include "run_driver.h"
#include "run_pass.h"

#include "engine_state.h"
#include "main_state.h"
#include "qt_printers.h"
#include "scripted_prompter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using Setter = std::function<void(RunSettings &)>;

// A box the row expects: a question (OK/Cancel under "Confirmation") or an Information box.
struct Box
{
    // True for an OK/Cancel question titled "Confirmation" with the question icon. False for an
    // Information box with only OK. runTable checks all of these together.
    bool question;
    QString text;
};
Box info(const QString &text)
{
    return {false, text};
}
Box ask(const QString &text)
{
    return {true, text};
}

// One case of a page table. The defaults describe a confirmed run: StartRun, no focus, OK for
// every box, no preview and the confirmation option on.
struct Row
{
    // Shown by SCOPED_TRACE, so a failure names its row.
    const char *what;
    // Applied after the operation and the confirmation option are set, so it can still change
    // either. It may be empty, and then the bare settings are checked.
    Setter set;
    // Compared by count first, then one by one in the order they were shown.
    std::vector<Box> boxes;
    DriverAction action = DriverAction::StartRun;
    DriverInput focus = DriverInput::None;
    std::vector<BoxAnswer> answers = {}; // none: every box gets its default (OK)
    bool preview = false;
    bool confirm = true; // the Options window's confirmation box
};

// The report for a typed text that holds one of the listed characters. The rows reach it with "?",
// "|", ":" and "/" in new parts, insert texts, new names and extensions, and it stops the check
// even in a preview.
const QString forbidden = QStringLiteral("Windows does not allow to use specific characters in file names, "
                                         "please remove any of those: \\ / : * ? \" < > |");

class RunDriver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both global states are reset, so one test's counters and flags cannot reach the next.
        resetMainState();
        resetEngineState();
        // The prompter records every box shown and supplies the scripted answers. The fixture only
        // keeps a pointer to it and never deletes it.
        prompter = &installScriptedPrompter();
        // Every check is followed by the comparison of all the boxes it showed.
        prompter->answerDefaults = true;
    }

    // Runs the driver once with a fresh global engine state and an empty box record, and returns
    // what it decided. Because the state passed is engineState() itself, whatever the driver
    // changes in it stays visible after the call, as SavePage checks.
    DriverOutcome check(const RunSettings &settings, bool preview, const std::vector<BoxAnswer> &answers = {})
    {
        // Cleared so that each call's boxes are counted on their own.
        prompter->boxes.clear();
        // Answers are queued in the order the boxes will appear. A row that gives none relies on
        // answerDefaults from SetUp, which answers OK.
        prompter->answers.assign(answers.begin(), answers.end());
        EngineState &state = engineState();
        state = EngineState();
        // The preview choice goes on the fresh engine state, not on the settings, so the driver
        // reads it from there.
        state.PreviewOnly = preview;
        return CheckCurrentOperation(settings, state, *prompter);
    }

    // Runs every row on a files-mode snapshot of the page word given.
    void runTable(Operation operation, const std::vector<Row> &rows)
    {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.what);
            RunSettings settings;
            settings.CurrentOperation = operation;
            // Set before the row's setter so a setter can still change it. The default of true
            // asks before every run.
            settings.Options.ConfirmRename = row.confirm;
            if (row.set)
                row.set(settings);
            const DriverOutcome out = check(settings, row.preview, row.answers);
            EXPECT_EQ(out.Action, row.action);
            EXPECT_EQ(out.Focus, row.focus);
            // ASSERT stops the row on a count mismatch before the loop indexes past the recorded
            // boxes. The message lists all shown texts joined by "|".
            ASSERT_EQ(prompter->boxes.size(), qsizetype(row.boxes.size()))
                << prompter->texts().join(u'|').toStdString();
            for (size_t i = 0; i < row.boxes.size(); ++i) {
                const Box &box = row.boxes[i];
                // Text, title, icon and buttons must all match. A question shown where an
                // Information box was expected therefore fails even when its text is right.
                EXPECT_TRUE(
                    boxIs(prompter->boxes.at(qsizetype(i)), box.text,
                          box.question ? QStringLiteral("Confirmation") : QStringLiteral("Information"),
                          box.question ? BoxIcon::Question : BoxIcon::Information,
                          box.question ? BoxButtons::OkCancel : BoxButtons::Ok));
            }
        }
    }

    // Set in SetUp; null before that.
    ScriptedPrompter *prompter = nullptr;
};

// The tail of a question in files mode without subfolders or a preview, the same as the first
// ConfirmationTail row. The Insert rows append it.
const QString cont = QStringLiteral("continue?");

} // namespace

TEST_F(RunDriver, ConfirmationTail)
{
    // Each row pairs the folder, subfolder and preview choices with the tail the question ends in.
    // Trace: EditFolder "/d/" with subfolders gives "and changes will affect: ", then the scope
    // caption, "(Include subfolder)" and ", continue?". Without a folder, the subfolder mark goes
    // straight before "continue?". A preview turns that into "continue Preview?".
    const struct
    {
        // Empty means files mode, and then no scope words appear.
        QString editFolder;
        bool subfolders;
        bool preview;
        QString tail;
    } rows[] = {
        {{}, false, false, QStringLiteral("continue?")},
        {{}, true, false, QStringLiteral("(Include subfolder)continue?")},
        {{}, false, true, QStringLiteral("continue Preview?")},
        {QStringLiteral("/d/"), true, false,
         QStringLiteral("and changes will affect: Only folders names(Include subfolder), continue?")},
        {QStringLiteral("/d/"), false, true,
         QStringLiteral("and changes will affect: Only folders names, continue Preview?")},
    };
    for (const auto &row : rows) {
        RunSettings settings;
        settings.EditFolder = row.editFolder;
        settings.Scope.IncludeSubfolders = row.subfolders;
        // Set on every row, yet the caption only appears when EditFolder is non-empty, as the
        // first three rows show.
        settings.Captions.ScopeText = QStringLiteral("Only folders names");
        EXPECT_EQ(ConfirmationTail(settings, row.preview), row.tail);
    }
}

TEST_F(RunDriver, Preparation)
{
    RunSettings settings;
    // Browse has no page to check, so the call only prepares: it trims the type boxes, resets the
    // counters and may probe the folder.
    settings.CurrentOperation = Operation::Browse;
    settings.EditFolder = QStringLiteral("/d/");
    settings.Scope.EditScope = EditingScope::FolderNames;
    settings.Scope.TypeFilter = true;
    // A type list of blanks only switches the filter off. The checkbox is unchecked, and the combo
    // box is written back as an empty string rather than left unset.
    settings.Scope.TypeList = QStringLiteral(" \t ");
    // The leading blanks and the trailing newline are trimmed. The trimmed text is written back to
    // Edit3 and also put into the returned settings.
    settings.SaveNames.OtherTypes = QStringLiteral("  abc,def\n");
    EngineState &state = engineState();
    // Non-zero counters, so the zero checks below show that the preparation resets them in the
    // state passed in.
    state.SequenceNumber = 9;
    state.RenamedCount = 4;
    state.FailedCount = 2;
    int probes = 0;
    // Counts its calls and reports 12 items, so the checks can tell whether, and how often, the
    // driver probed.
    const auto probe = [&] {
        ++probes;
        return 12;
    };
    // The probe is the last argument. The settings passed in are only read; the prepared copy
    // comes back in out.Settings.
    DriverOutcome out = CheckCurrentOperation(settings, state, *prompter, probe);
    // A word without a page does only the preparation.
    EXPECT_EQ(out.Action, DriverAction::None);
    EXPECT_TRUE(prompter->boxes.isEmpty());
    EXPECT_EQ(probes, 1); // folder mode and nothing probed: the sample search runs for its message
    EXPECT_EQ(out.Settings.ProbeCount, 12); // and the run that follows is large by its count
    EXPECT_TRUE(IsLargeRun(out.Settings, 0));
    EXPECT_EQ(out.Writes.Edit3, QStringLiteral("abc,def"));
    // Written as an empty string, which differs from the unset value in the second run.
    EXPECT_EQ(out.Writes.ComboBox3, QString());
    EXPECT_TRUE(out.Writes.UncheckCheckBox31);
    EXPECT_FALSE(out.Settings.Scope.TypeFilter);
    EXPECT_EQ(out.Settings.SaveNames.OtherTypes, QStringLiteral("abc,def"));
    EXPECT_EQ(state.SequenceNumber, 0);
    EXPECT_EQ(state.RenamedCount, 0);
    EXPECT_EQ(state.FailedCount, 0);

    // Texts that need no trimming are not written; a probed folder or files mode is not searched.
    settings.Scope.TypeList = QStringLiteral("jpg");
    settings.SaveNames.OtherTypes = QString();
    // A non-zero count marks the folder as already probed, so the probe is not called again.
    settings.ProbeCount = 3;
    out = CheckCurrentOperation(settings, state, *prompter, probe);
    // "jpg" and an empty other-types box need no trimming, so neither box is written and the
    // filter stays checked.
    EXPECT_FALSE(out.Writes.Edit3.has_value());
    EXPECT_FALSE(out.Writes.ComboBox3.has_value());
    EXPECT_FALSE(out.Writes.UncheckCheckBox31);
    EXPECT_TRUE(out.Settings.Scope.TypeFilter);
    // Files mode with a zero count still does not probe, so the total stays at the single call
    // from the first run.
    settings.ProbeCount = 0;
    settings.EditFolder.clear();
    CheckCurrentOperation(settings, state, *prompter, probe);
    EXPECT_EQ(probes, 1);
}

TEST_F(RunDriver, RemovePage)
{
    using M = RemoveSettings::Mode;
    using A = RemoveSettings::AnythingMode;
    // Shared by the between rows and the keep-strings rows; only the focus tells which box is
    // missing.
    const QString selectOrInput = QStringLiteral("Please select or input strings to define limitation.");
    // Ends in a space. The rows append "to be removed" when the erase string is missing and "not
    // to be removed" when the kept symbols are missing.
    const QString symbols = QStringLiteral("Please select or input special symbols ");
    // A non-zero start or end means counting from the head or to the end. The captions are set to
    // match because the question quotes them. Trace: between(1, 0, "", "b") asks about "From Head
    // To a string 'b'". With both set, the from-head form wins and quotes the empty second string
    // as ''.
    auto between = [](int start, int end, const char *first, const char *second) {
        return [=](RunSettings &s) {
            s.Remove.RemoveMode = M::Anything;
            s.Remove.Anything = A::Between;
            s.Remove.BetweenStart = start;
            s.Remove.BetweenEnd = end;
            s.Remove.BetweenFirst = QLatin1String(first);
            s.Remove.BetweenSecond = QLatin1String(second);
            s.Captions.BetweenStart = QLatin1String(start ? "From Head" : "From a string");
            s.Captions.BetweenEnd = QLatin1String(end ? "To the End" : "To a string");
        };
    };
    // Clean-symbols setup. A checked flag with an empty string is the failing case, and the erase
    // string is reported first.
    auto clean = [](bool erase, const char *eraseText, bool keep, const char *keepText) {
        return [=](RunSettings &s) {
            s.Remove.RemoveMode = M::CleanSymbols;
            s.Remove.AlsoEraseString = erase;
            s.Remove.EraseString = QLatin1String(eraseText);
            s.Remove.KeepOtherSymbols = keep;
            s.Remove.OtherSymbols = QLatin1String(keepText);
        };
    };
    // Keep-strings setup. Both empty is refused; with only the second given, the question quotes
    // just 'b'.
    auto keepStrings = [](const char *first, const char *second) {
        return [=](RunSettings &s) {
            s.Remove.RemoveMode = M::Keep;
            s.Remove.Keep = RemoveSettings::KeepMode::Strings;
            s.Remove.KeepString1 = QLatin1String(first);
            s.Remove.KeepString2 = QLatin1String(second);
        };
    };
    // Mouse setup for both Anything and Keep, so it sets both from-end flags. The selection text
    // is the first length characters of "abc": length 0 means nothing is selected, and 3 gives
    // 'abc'.
    auto mouse = [](M mode, int length, bool fromEnd) {
        return [=](RunSettings &s) {
            s.Remove.RemoveMode = mode;
            s.Remove.Anything = A::MousePart;
            s.Remove.MouseFromEnd = fromEnd;
            s.Remove.KeepFromEnd = fromEnd;
            s.CurrentName.SelLength = length;
            s.CurrentName.SelText = QStringLiteral("abc").left(length);
        };
    };
    // clang-format off
    const std::vector<Row> rows = {
        {"no string", {}, {info(QStringLiteral("Please select or input string to be removed."))},
         DriverAction::None, DriverInput::Edit1},
        {"third string only", [](RunSettings &s) { s.Remove.String3 = QStringLiteral("x"); },
         {ask(QStringLiteral("It will remove the strings of 'x'(case insensitive), continue?"))}},
        {"first and third, case sensitive, cancelled",
         [](RunSettings &s) {
             // Trace: the first string 'ab' and the third 'cd' are joined by "and", with the case
             // sensitivity in brackets. Cancel gives no run and no focus.
             s.Remove.String1 = QStringLiteral("ab");
             s.Remove.String3 = QStringLiteral("cd");
             s.Remove.CaseSensitive = true;
         },
         {ask(QStringLiteral("It will remove the strings of 'ab' and 'cd'(case sensitive), continue?"))},
         DriverAction::None, {}, {BoxAnswer::Cancel}},
        {"no question in a preview", [](RunSettings &s) { s.Remove.String1 = QStringLiteral("a"); }, {},
         DriverAction::StartRun, {}, {}, true},
        {"no question with the option off", [](RunSettings &s) { s.Remove.String1 = QStringLiteral("a"); }, {},
         DriverAction::StartRun, {}, {}, false, false},
        {"nothing selected, also in a preview", mouse(M::Anything, 0, false),
         {info(QStringLiteral("You have not selected anything, please mouse-select the part you want to remove."))},
         DriverAction::None, {}, {}, true},
        {"selected part from the end", mouse(M::Anything, 3, true),
         {ask(QStringLiteral("It will remove the part at the position(From End) - 'abc' continue?"))}},
        {"between: second missing", between(0, 0, "a", ""), {info(selectOrInput)}, DriverAction::None,
         DriverInput::Edit12},
        {"between: both missing", between(0, 0, "", ""), {info(selectOrInput)}, DriverAction::None,
         DriverInput::Edit11},
        {"from head: second missing", between(1, 0, "a", ""), {info(selectOrInput)}, DriverAction::None,
         DriverInput::Edit12},
        {"to the end: first missing", between(0, 1, "", "b"), {info(selectOrInput)}, DriverAction::None,
         DriverInput::Edit11},
        {"between two strings", between(0, 0, "a", "b"),
         {ask(QStringLiteral("It will remove the strings of between 'a' and 'b' continue?"))}},
        {"from head", between(1, 0, "", "b"),
         {ask(QStringLiteral("It will remove the strings of From Head To a string 'b' continue?"))}},
        {"to the end", between(0, 1, "a", ""),
         {ask(QStringLiteral("It will remove the strings of From a string  'a' To the End continue?"))}},
        {"from head to the end takes the from-head form", between(1, 1, "a", ""),
         {ask(QStringLiteral("It will remove the strings of From Head To the End '' continue?"))}},
        {"all numbers",
         [](RunSettings &s) { s.Remove.RemoveMode = M::Anything; s.Remove.Anything = A::AllNumbers; },
         {ask(QStringLiteral("Remove all numbers , continue?"))}},
        {"clean: erase string empty", clean(true, "", false, ""),
         {info(symbols + QStringLiteral("to be removed"))}, DriverAction::None, DriverInput::Edit13},
        {"clean: kept symbols empty while the erase string is set", clean(true, "x", true, ""),
         {info(symbols + QStringLiteral("to be removed"))}, DriverAction::None, DriverInput::Edit15},
        {"clean: kept symbols empty", clean(false, "", true, ""),
         {info(symbols + QStringLiteral("not to be removed"))}, DriverAction::None, DriverInput::Edit15},
        {"clean: no scope words in any mode",
         [&](RunSettings &s) {
             // Folder mode with a probed count, yet the clean question carries no scope tail. The
             // lambda captures clean by reference so it can reuse it.
             clean(false, "", false, "")(s);
             s.EditFolder = QStringLiteral("/d/");
             s.ProbeCount = 1;
         },
         {ask(QStringLiteral("It will clean symbols, continue?"))}},
        {"keep: nothing selected", mouse(M::Keep, 0, false),
         {info(QStringLiteral("You have not selected anything, please mouse-select the part you want to keep."))},
         DriverAction::None},
        {"keep the selected part", mouse(M::Keep, 2, false),
         {ask(QStringLiteral("It will KEEP the part at the position(From Head) - 'ab' continue?"))}},
        {"keep strings: none",
         keepStrings("", ""),
         {info(selectOrInput)}, DriverAction::None, DriverInput::Edit14},
        {"keep two strings",
         keepStrings("a", "b"),
         {ask(QStringLiteral("It will KEEP the string of 'a' and 'b' continue?"))}},
        {"keep the second string only",
         keepStrings("", "b"),
         {ask(QStringLiteral("It will KEEP the string of 'b' continue?"))}},
    };
    // clang-format on
    runTable(Operation::Remove, rows);
}

TEST_F(RunDriver, ReplacePage)
{
    // Prefix of the warning for an empty new part. It is a question and comes even in a preview or
    // with the confirmation option off. Its OK also stands for the confirmation, so no second box
    // follows; Cancel moves the focus to ComboBox8.
    const QString removes = QStringLiteral("The 'New part' box is empty, this will REMOVE the old part ");
    // Old-string setup. The case flag decides whether the question says "(case insensitive)" or
    // "(Case sensitive)".
    auto replace = [](const char *oldText, const char *newText, bool caseSensitive = false) {
        return [=](RunSettings &s) {
            s.Replace.OldString = QLatin1String(oldText);
            s.Replace.NewString = QLatin1String(newText);
            s.Replace.CaseSensitive = caseSensitive;
        };
    };
    // Mouse setup. The selection is the first length characters of "xy", and fromEnd picks "(from
    // End)" over "(from Start)" in the question.
    auto byMouse = [](int length, const char *newText, bool fromEnd = false) {
        return [=](RunSettings &s) {
            s.Replace.ByMouse = true;
            s.Replace.NewString = QLatin1String(newText);
            s.Replace.FromEnd = fromEnd;
            s.CurrentName.SelLength = length;
            s.CurrentName.SelText = QStringLiteral("xy").left(length);
        };
    };
    // clang-format off
    const std::vector<Row> rows = {
        {"old part missing", replace("", "b"),
         {info(QStringLiteral("Please input the old part of file name"))}, DriverAction::None,
         DriverInput::Edit20},
        {"empty new part in a preview: warned, then runs", replace("a", ""),
         {ask(removes + QStringLiteral("'a'(case insensitive), continue Preview?"))}, DriverAction::StartRun,
         {}, {}, true},
        {"empty new part, case sensitive, cancelled", replace("a", "", true),
         {ask(removes + QStringLiteral("'a'(Case sensitive), continue?"))}, DriverAction::None,
         DriverInput::ComboBox8, {BoxAnswer::Cancel}},
        {"empty new part with the option on: the warning's OK is the answer", replace("a", ""),
         {ask(removes + QStringLiteral("'a'(case insensitive), continue?"))}},
        {"empty new part with the option off still warns", replace("a", ""),
         {ask(removes + QStringLiteral("'a'(case insensitive), continue?"))}, DriverAction::StartRun, {}, {},
         false, false},
        {"forbidden new part", replace("a", "b?"), {info(forbidden)}, DriverAction::None},
        {"confirmed", replace("a", "b"),
         {ask(QStringLiteral("It will replace the old strings 'a'(case insensitive) by new string 'b' continue?"))}},
        {"confirmed, case sensitive, cancelled", replace("a", "b", true),
         {ask(QStringLiteral("It will replace the old strings 'a'(Case sensitive) by new string 'b' continue?"))},
         DriverAction::None, {}, {BoxAnswer::Cancel}},
        {"mouse: nothing selected", byMouse(0, "z"),
         {info(QStringLiteral("You have not selected anything, please mouse-select the part you want to replace."))},
         DriverAction::None},
        {"mouse: empty new part, OK runs without a second question", byMouse(2, ""),
         {ask(removes + QStringLiteral("'xy', continue?"))}},
        {"mouse: empty new part cancelled", byMouse(2, ""),
         {ask(removes + QStringLiteral("'xy', continue?"))}, DriverAction::None, DriverInput::ComboBox8,
         {BoxAnswer::Cancel}},
        {"mouse: the new part is checked like the other modes", byMouse(2, "a|b"), {info(forbidden)},
         DriverAction::None, {}, {}, true},
        {"mouse: from the start", byMouse(2, "z"),
         {ask(QStringLiteral("It will replace the part at the position (from Start) of 'xy' continue?"))}},
        {"mouse: from the end, cancelled", byMouse(2, "z", true),
         {ask(QStringLiteral("It will replace the part at the position (from End) of 'xy' continue?"))},
         DriverAction::None, {}, {BoxAnswer::Cancel}},
    };
    // clang-format on
    runTable(Operation::Replace, rows);
}

TEST_F(RunDriver, InsertPage)
{
    // Expected state of the three insert boxes. A null text means the box is unchecked; an empty
    // text means it is checked but empty. pos is the cursor position in the display name.
    struct Boxes
    {
        const char *head = nullptr, *end = nullptr, *cursor = nullptr;
        int pos = 0;
        bool fromEnd = false;
    };
    // Trace with the display "abcdef". Pos 3 from the head quotes 'ab' as the part the text goes
    // BEHIND, and pos 3 from the end quotes 'cdef' as the part it goes BEFORE. Pos 1 counts as the
    // head and pos 7 from the end as the end, so those rows reuse the HEAD and END fragments.
    auto positions = [](Boxes b) {
        return [=](RunSettings &s) {
            s.Insert.AtHead = b.head != nullptr;
            s.Insert.HeadText = QLatin1String(b.head);
            s.Insert.AtEnd = b.end != nullptr;
            s.Insert.EndText = QLatin1String(b.end);
            s.Insert.AtCursor = b.cursor != nullptr;
            s.Insert.CursorText = QLatin1String(b.cursor);
            s.Insert.CursorFromEnd = b.fromEnd;
            s.CurrentName.InsertCursorPos = b.pos;
            s.CurrentName.Text = QStringLiteral("abcdef");
        };
    };
    // String-position setup. The caption is fixed to "BEHIND existing string" whatever the
    // position, and the question quotes the caption. Each missing part gets its own focus, and the
    // second string is needed only for Between.
    auto toString = [](InsertSettings::Where where, const char *existing, const char *second,
                       const char *text) {
        return [=](RunSettings &s) {
            s.Insert.ToString = true;
            s.Insert.Position = where;
            s.Insert.Existing = QLatin1String(existing);
            s.Insert.Second = QLatin1String(second);
            s.Insert.Text = QLatin1String(text);
            s.Captions.InsertWhere = QStringLiteral("BEHIND existing string");
        };
    };
    using W = InsertSettings::Where;
    // Fragments for the HEAD and END parts of the combined question. Each ends in a comma and a
    // newline, and the parts follow in the order head, end, cursor.
    const QString head = QStringLiteral(" to the HEAD of all filenames,\n");
    const QString end = QStringLiteral(" to the END of all filenames,\n");
    // clang-format off
    const std::vector<Row> rows = {
        {"cursor without a position comes first", positions({.head = "H", .cursor = "C"}),
         {info(QStringLiteral("You selected CURSOR position, so mouse-point the position (in old filename) you "
                              "want to insert."))},
         DriverAction::None},
        {"no box checked", positions({}),
         {info(QStringLiteral("You have not selected insert position, please select one or more checkboxs."))},
         DriverAction::None},
        {"head and end empty: two boxes, the focus ends in END", positions({.head = "", .end = ""}),
         {info(QStringLiteral("Please type text in HEAD box to insert string.")),
          info(QStringLiteral("Please type text in END box to insert string."))},
         DriverAction::None, DriverInput::ComboBox11},
        {"cursor empty", positions({.cursor = "", .pos = 2}),
         {info(QStringLiteral("Please type text in CURSOR box to insert string."))}, DriverAction::None,
         DriverInput::ComboBox12},
        {"every forbidden text is reported", positions({.head = "a?", .end = "b", .cursor = "c|", .pos = 2}),
         {info(forbidden), info(forbidden)}, DriverAction::None},
        {"three boxes", positions({.head = "H", .end = "E", .cursor = "C", .pos = 3}),
         {ask(QStringLiteral("It will insert 'H'") + head + QStringLiteral(" 'E'") + end +
              QStringLiteral(" 'C' to the position BEHIND the part of 'ab'\ncontinue?"))}},
        {"cursor at the head", positions({.cursor = "C", .pos = 1}),
         {ask(QStringLiteral("It will insert 'C'") + head + cont)}},
        {"cursor at the end, counted from the end", positions({.cursor = "C", .pos = 7, .fromEnd = true}),
         {ask(QStringLiteral("It will insert 'C'") + end + cont)}},
        {"cursor inside, counted from the end, cancelled",
         positions({.cursor = "C", .pos = 3, .fromEnd = true}),
         {ask(QStringLiteral("It will insert 'C' to the position BEFORE the part of 'cdef'\ncontinue?"))},
         DriverAction::None, {}, {BoxAnswer::Cancel}},
        {"preview: no question", positions({.head = "H"}), {}, DriverAction::StartRun, {}, {}, true},
        {"existing string missing", toString(W::Before, "", "", "x"),
         {info(QStringLiteral("Please specify the existing string"))}, DriverAction::None,
         DriverInput::Edit4},
        {"second string missing", toString(W::Between, "a", "", "x"),
         {info(QStringLiteral("Please specify the second string"))}, DriverAction::None,
         DriverInput::Edit17},
        {"text missing", toString(W::Before, "a", "", ""),
         {info(QStringLiteral("Please specify the string which you want to insert"))}, DriverAction::None,
         DriverInput::ComboBox9},
        {"forbidden text", toString(W::Before, "a", "", "x/y"), {info(forbidden)}, DriverAction::None},
        {"next to a string", toString(W::Behind, "ab", "", "x"),
         {ask(QStringLiteral("It will insert 'x' to the position \nBEHIND existing string of 'ab',\ncontinue?"))}},
    };
    // clang-format on
    runTable(Operation::Insert, rows);
}

TEST_F(RunDriver, ChangePage)
{
    // New-name setup. "n$$" is quoted unchanged in the question, while ':' is refused even in a
    // preview or with the confirmation option off.
    auto newName = [](const char *name) {
        return [=](RunSettings &s) { s.Change.NewName = QLatin1String(name); };
    };
    // Case-conversion setup. The question names the chosen case instead of a new name.
    auto toCase = [](ChangeSettings::Case c) {
        return [=](RunSettings &s) {
            s.Change.ConvertCase = true;
            s.Change.ToCase = c;
        };
    };
    // clang-format off
    const std::vector<Row> rows = {
        {"no new name", newName(""), {info(QStringLiteral("Please input new name"))}, DriverAction::None,
         DriverInput::ComboBox7},
        {"forbidden, in a preview", newName("a:b"), {info(forbidden)}, DriverAction::None, {}, {}, true},
        {"forbidden with the option off", newName("a:b"), {info(forbidden)}, DriverAction::None, {}, {},
         false, false},
        {"confirmed", newName("n$$"), {ask(QStringLiteral("It will change filenames to 'n$$' continue?"))}},
        {"upper case", toCase(ChangeSettings::Case::Upper),
         {ask(QStringLiteral("It will convert full name to UPPER case continue?"))}},
        {"every word, cancelled", toCase(ChangeSettings::Case::EveryWord),
         {ask(QStringLiteral("It will convert full name to Capitalize every words continue?"))},
         DriverAction::None, {}, {BoxAnswer::Cancel}},
    };
    // clang-format on
    runTable(Operation::Change, rows);
}

TEST_F(RunDriver, ExtensionPage)
{
    // In folder mode the Extension page stops with this Information box, in both sub-modes and
    // also in a preview.
    const QString noExtension = QStringLiteral("folder or subfolder name have no extension.");
    const QString removes = QStringLiteral(
        "The 'New extention' box is empty, this will REMOVE extention from original filenames,\ncontinue?");
    const QString fromTo =
        QStringLiteral("This will change filenames extention, from 'jpg' to 'png',\ncontinue?");
    // Trace of the first row: "..." loses its dots and leaves the new box empty, so the removal
    // warning appears. On OK the old box gets its dot as ".jpg", and the run sees ".jpg" and "".
    // On Cancel only the emptied Edit19 is written, and it gets the focus.
    const struct
    {
        const char *what;
        const char *oldExtension;
        const char *newExtension;
        bool allTypes;
        bool confirm;
        std::vector<BoxAnswer> answers;
        std::vector<Box> boxes;
        DriverAction action;
        DriverInput focus;
        // Unset means the box is not written. A single leading dot already in place needs no
        // write, as the ".txt" row shows.
        std::optional<QString> edit18, edit19; // written back
        // Compared only when the row starts a run.
        const char *runOld, *runNew;           // the extensions the pass sees
    } rows[] = {
        // clang-format off
        {"only dots: emptied, warned, OK runs", "jpg", "...", false, true, {}, {ask(removes)},
         DriverAction::StartRun, {}, QStringLiteral(".jpg"), QString(), ".jpg", ""},
        {"only dots: cancelled keeps the emptied box", "jpg", "...", false, true, {BoxAnswer::Cancel},
         {ask(removes)}, DriverAction::None, DriverInput::Edit19, {}, QString(), "", ""},
        {"both boxes get their dots after OK", "jpg", "png", false, true, {}, {ask(fromTo)},
         DriverAction::StartRun, {}, QStringLiteral(".jpg"), QStringLiteral(".png"), ".jpg", ".png"},
        {"cancelled: the boxes stay", "jpg", "png", false, true, {BoxAnswer::Cancel}, {ask(fromTo)},
         DriverAction::None, DriverInput::Edit19, {}, {}, "", ""},
        {"all types", ".jpg", "..png.", true, true, {},
         {ask(QStringLiteral("It will change ALL extention part to 'png',\ncontinue?"))},
         DriverAction::StartRun, {}, {}, QStringLiteral(".png"), ".jpg", ".png"},
        {"no question with the option off", "", "....txt", false, false, {}, {},
         DriverAction::StartRun, {}, {}, QStringLiteral(".txt"), "", ".txt"},
        {"a single leading dot stays", "", ".txt", false, false, {}, {},
         DriverAction::StartRun, {}, {}, {}, "", ".txt"},
        {"forbidden", "", "t|x", false, true, {}, {info(forbidden)}, DriverAction::None, {}, {}, {}, "", ""},
        // clang-format on
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        RunSettings settings;
        settings.CurrentOperation = Operation::Extension;
        settings.Options.ConfirmRename = row.confirm;
        settings.Extension.OldExtension = QLatin1String(row.oldExtension);
        settings.Extension.NewExtension = QLatin1String(row.newExtension);
        settings.Extension.AllTypes = row.allTypes;
        // Never a preview here, so whether a question appears depends only on the confirmation
        // option.
        const DriverOutcome out = check(settings, false, row.answers);
        EXPECT_EQ(out.Action, row.action);
        EXPECT_EQ(out.Focus, row.focus);
        EXPECT_EQ(out.Writes.Edit18, row.edit18);
        EXPECT_EQ(out.Writes.Edit19, row.edit19);
        ASSERT_EQ(prompter->boxes.size(), qsizetype(row.boxes.size()));
        for (size_t i = 0; i < row.boxes.size(); ++i)
            EXPECT_EQ(prompter->boxes.at(qsizetype(i)).text, row.boxes[i].text);
        if (row.action == DriverAction::StartRun) {
            EXPECT_EQ(out.Settings.Extension.OldExtension, QLatin1String(row.runOld));
            EXPECT_EQ(out.Settings.Extension.NewExtension, QLatin1String(row.runNew));
        }
    }

    // Folder names have no extension: both sub-modes stop in folder mode, also in a preview.
    for (EditingScope scope : {EditingScope::FolderNames, EditingScope::ThisFolder}) {
        for (bool convertCase : {false, true}) {
            RunSettings settings;
            settings.CurrentOperation = Operation::Extension;
            settings.EditFolder = QStringLiteral("/d/");
            // A non-zero count, as in Preparation, marks the folder as probed, so no probe runs.
            settings.ProbeCount = 1;
            settings.Scope.EditScope = scope;
            settings.Extension.ConvertCase = convertCase;
            settings.Extension.NewExtension = QStringLiteral("png");
            const DriverOutcome out = check(settings, true);
            EXPECT_EQ(out.Action, DriverAction::None);
            // Exactly one box, and no question follows it.
            EXPECT_EQ(prompter->texts(), QStringList{noExtension});
        }
    }
    // The case sub-mode quotes the chosen case and leaves the boxes alone.
    RunSettings settings;
    settings.CurrentOperation = Operation::Extension;
    settings.Options.ConfirmRename = true;
    // Case sub-mode with a new extension of "..x". The question quotes the case caption, and
    // Edit19 is not written, unlike in the dot-trimming rows above.
    settings.Extension.ConvertCase = true;
    settings.Extension.UpperCase = true;
    settings.Extension.NewExtension = QStringLiteral("..x");
    const DriverOutcome out = check(settings, false);
    EXPECT_EQ(out.Action, DriverAction::StartRun);
    EXPECT_EQ(prompter->texts(),
              QStringList{
                  QStringLiteral("This will convert filenames extention case to 'UPPER case',\ncontinue?")});
    EXPECT_FALSE(out.Writes.Edit19.has_value());
}

TEST_F(RunDriver, SavePage)
{
    using C = SaveNamesSettings::Content;
    // Save setup: which layers, whether only special types are saved, and which type groups are
    // checked. "Other" needs a non-blank type list, and FoldersOnly skips the type checks
    // altogether.
    auto save = [](C what, bool special, bool picture, bool other, const char *otherTypes) {
        return [=](RunSettings &s) {
            s.SaveNames.Layers = what;
            s.SaveNames.SpecialTypes = special;
            s.SaveNames.Picture = picture;
            s.SaveNames.Other = other;
            s.SaveNames.OtherTypes = QLatin1String(otherTypes);
        };
    };
    // clang-format off
    const std::vector<Row> rows = {
        {"all types, never asked", save(C::OneLayer, false, false, false, ""), {}, DriverAction::SaveNames},
        {"a preview saves like the Save button", save(C::AllLayers, false, false, false, ""), {},
         DriverAction::SaveNames, {}, {}, true},
        {"special types, none checked", save(C::OneLayer, true, false, false, ""),
         {info(QStringLiteral("You selected to save special types filename, please select at least one box of "
                              "file types."))},
         DriverAction::None},
        {"other types of blanks only", save(C::AllLayers, true, true, true, "  "),
         {info(QStringLiteral("You selected to save other types filename, please define file types in edit box."))},
         DriverAction::None, DriverInput::Edit3},
        {"only subfolders ignores the types", save(C::FoldersOnly, true, false, false, ""), {},
         DriverAction::SaveNames},
        {"a type group", save(C::OneLayer, true, true, false, ""), {}, DriverAction::SaveNames},
    };
    // clang-format on
    runTable(Operation::SaveFolder, rows);
    // The Save page clears the preview flag.
    RunSettings settings;
    // check sets PreviewOnly in the global state before the driver runs, so reading it back as
    // false shows that the Save page cleared it.
    settings.CurrentOperation = Operation::SaveFolder;
    check(settings, true);
    EXPECT_FALSE(engineState().PreviewOnly);
}
