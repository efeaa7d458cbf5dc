// The Replace and Insert rules, and when they expand their texts.
#include "rule_table.h"

using Replace = ReplaceSettings;
using Insert = InsertSettings;
using Where = InsertSettings::Where;

namespace {

// Builds the current-name display with a mouse selection (display text, selection start and
// length), which the ByMouse rows read.
CurrentNameSettings selected(const char *display, int start, int length)
{
    return {.Text = display, .SelStart = start, .SelLength = length};
}

// Builds the display with only an insert cursor position. The rows show it counts from one:
// cursorAt(1) inserts before the first character, cursorAt(3) after two, and a position past the
// name puts the text at its end.
CurrentNameSettings cursorAt(int pos, const char *display = "")
{
    return {.Text = display, .InsertCursorPos = pos};
}

} // namespace

TEST(ReplaceRule, StringAndMouse)
{
    // Trace: with "abcdefg" selected from 2 for 3, the part covers "cde", so "abcdefg" becomes
    // "ab-fg". A name whose length equals the start gets the text appended, and a shorter one is
    // left alone.
    const Replace mouseHead{.ByMouse = true, .NewString = "-"};
    // Counted from the end: "IMG_0001" selected at 4 for 4 leaves nothing after the part, so the
    // last four characters of "DSC_12345" become "n". In "ab" the part would start before the
    // head, so the whole name is replaced.
    const Replace mouseEnd{.ByMouse = true, .FromEnd = true, .NewString = "n"};
    // clang-format off
    runRuleTable<Replace>(ReplaceRule, &RunSettings::Replace, {
        {"Banana", {.OldString = "a", .NewString = "X"}, "BXnXnX"},
        {"Banana", {.OldString = "a", .OnlyLeftest = true, .NewString = "X"}, "BXnana"},
        {"BANANA", {.OldString = "an", .NewString = "-"}, "B--A"},
        {"Banana", {.OldString = "A", .CaseSensitive = true, .NewString = "X"}, "Banana", false},
        {"Ärger", {.OldString = "ä", .NewString = "a"}, "Ärger", false}, // only ASCII letters fold
        {"abc", {.OldString = "b", .NewString = "b"}, "abc"},              // handed on unchanged
        {"a?b", {.OldString = "b", .NewString = ""}, "a?"},
        {"IMG_x", {.OldString = "x", .NewString = "$$$"}, "IMG_001"},

        {"abcdefg", mouseHead, "ab-fg", true, selected("abcdefg", 2, 3)},
        {"xy", mouseHead, "xy-", true, selected("abcdefg", 2, 3)},
        {"x", mouseHead, "x", false, selected("abcdefg", 2, 3)}, // the name ends before the part
        {"DSC_12345", mouseEnd, "DSC_1n", true, selected("IMG_0001", 4, 4)},
        {"ab", mouseEnd, "n", true, selected("IMG_0001", 4, 4)}, // the part reaches past the head
    });

    // The from-end cursor rows count the characters after the cursor in the display. cursorAt(4,
    // "abcd") leaves one, so "+" goes before the last "x". cursorAt(1, "abcdef") leaves six, more
    // than "ab" has, so "+" lands at the head.
    runRuleTable<Insert>(InsertRule, &RunSettings::Insert, {
        {"name", {.AtCursor = true, .CursorText = "+", .AtHead = true, .HeadText = "A-", .AtEnd = true,
                  .EndText = "-Z"}, "A-na+me-Z", true, cursorAt(3)}, // the cursor first
        {"name", {.AtCursor = true, .CursorText = "+"}, "+name", true, cursorAt(1)},
        {"ab", {.AtCursor = true, .CursorText = "+"}, "ab+", true, cursorAt(10)},
        {"xxxxxx", {.AtCursor = true, .CursorText = "+", .CursorFromEnd = true}, "xxxxx+x", true, cursorAt(4, "abcd")},
        {"ab", {.AtCursor = true, .CursorText = "+", .CursorFromEnd = true}, "+ab", true, cursorAt(1, "abcdef")},
        {"name", {.AtHead = true, .HeadText = "$", .AtEnd = true, .EndText = "$"}, "1name2"}, // one number each
        {"name", {}, "name"},

        {"abab", {.ToString = true, .Position = Where::Before, .Existing = "b", .Text = "-"}, "a-ba-b"},
        {"abab", {.ToString = true, .Position = Where::Behind, .Existing = "b", .Text = "-"}, "ab-ab-"},
        {"xabyab", {.ToString = true, .Position = Where::Between, .Existing = "a", .Second = "b", .Text = "-"},
         "xa-bya-b"},
        {"ABAB", {.ToString = true, .Existing = "b", .Text = "-"}, "ABAB", false}, // case-sensitive
        {"xaby", {.ToString = true, .Position = Where::Between, .Existing = "b", .Second = "a", .Text = "-"},
         "xaby", false},
        {"a?b", {.ToString = true, .Position = Where::Behind, .Existing = "?", .Text = "%%"}, "a?fb"},
    });
    // clang-format on
}

// Texts are expanded only for items that are not left alone, once per box used.
TEST(ReplaceInsertRules, CountersAdvanceOnlyWhereTextGoesIn)
{
    RunSettings settings;
    settings.Replace = {.OldString = "x", .NewString = "$"};
    settings.Insert = {.AtHead = true, .HeadText = "$-", .AtEnd = true, .EndText = "-$"};
    // One state serves every call, so the counter behind the expanded texts carries over. The
    // Replace calls use 1 and 2, skipping "b", which has no "x". The Insert calls go on with 3 to
    // 6, head before end.
    EngineState counters;
    QStringList names;
    for (const char *name : {"a_x", "b", "c_x"}) {
        const NameItem item{QStringLiteral("/f/") + QLatin1String(name), false};
        names << ReplaceRule(SplitItemName(item), item, settings, counters).Name;
    }
    for (const char *name : {"a", "b"}) {
        const NameItem item{QStringLiteral("/f/") + QLatin1String(name), false};
        names << InsertRule(SplitItemName(item), item, settings, counters).Name;
    }
    EXPECT_EQ(names, QStringList({"a_1", "b", "c_2", "3-a-4", "5-b-6"}));
}
