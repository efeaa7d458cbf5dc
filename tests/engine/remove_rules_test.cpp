// The Remove rule in each of its modes.
#include "rule_table.h"

using Remove = RemoveSettings;
using Mode = RemoveSettings::Mode;
using Anything = RemoveSettings::AnythingMode;
using Keep = RemoveSettings::KeepMode;

namespace {

// Between two strings: start 0 "From a string" / 1 "From Head", end 0 "To a string" / 1 "To the End".
Remove between(int start, int end, const char *s1, const char *s2, bool both)
{
    // Builds an Anything-mode Between setting; "both" also removes the two boundary strings along
    // with the text between them.
    return {.RemoveMode = Mode::Anything,
            .Anything = Anything::Between,
            .BetweenStart = start,
            .BetweenEnd = end,
            .BetweenFirst = s1,
            .BetweenSecond = s2,
            .RemoveBothStrings = both};
}

// The mouse modes read a selection made in the displayed name. Start is 0-based, so ("abcdefg", 2,
// 3) covers "cde".
CurrentNameSettings selected(const char *display, int start, int length)
{
    return {.Text = display, .SelStart = start, .SelLength = length};
}

// The all-numbers and clean-symbols settings are shared by several rows below.
const Remove numbers{.RemoveMode = Mode::Anything, .Anything = Anything::AllNumbers};
const Remove clean{.RemoveMode = Mode::CleanSymbols};

} // namespace

TEST(RemoveRule, StringsBetweenAndNumbers)
{
    // clang-format off
    runRuleTable<Remove>(RemoveRule, &RunSettings::Remove, {
        {"abab", {.String1 = "a", .String2 = "b", .OnlyLeftest = true}, "ab"},
        {"abab", {.String1 = "a", .String2 = "b"}, "", true}, // emptied: the frame fails it
        {"axbc", {.String1 = "x", .String2 = "ab", .CaseSensitive = true}, "c"}, // each on the result before
        {"zaz", {.String3 = "z"}, "a"},
        {"Photo_ABC", {.String1 = "abc"}, "Photo_"},
        {"Photo_ABC", {.String1 = "abc", .CaseSensitive = true}, "Photo_ABC", false},
        {"Ärger", {.String1 = "ä"}, "Ärger", false}, // only ASCII letters fold
        {"what?now?", {.String1 = "now"}, "what??"},

        {"x(1)y(2)z", between(0, 0, "(", ")", false), "x()y()z"},
        {"x(1)y(2)z", between(0, 0, "(", ")", true), "xyz"},
        {"a-b-c-d-e", between(0, 0, "-", "-", false), "a--c--e"},
        {"a-b-c-d-e", between(0, 0, "-", "-", true), "ace"},
        {"a(b)c(d", between(0, 0, "(", ")", false), "a()c(d"}, // the last pair is incomplete
        {"(ab", between(0, 0, "(", ")", false), "(ab", false},
        {"(abc)", between(0, 0, "(", ")", true), "(abc)", false},
        {"abc", between(0, 0, "", "c", false), "abc", false},
        {"abc-def-g", between(1, 0, "", "-", false), "-def-g"},
        {"abc-def-g", between(1, 1, "", "-", true), "def-g"}, // "To the End" is not read
        {"abcdef", between(1, 0, "", "-", true), "abcdef", false},
        {"a.b.c", between(0, 1, ".", "", false), "a.b."},
        {"a.b.c", between(0, 1, ".", "", true), "a.b"},
        {"abc", between(0, 1, ".", "", true), "abc", false},

        {"Track 01 - Intro", numbers, "Track - Intro"},
        {" 1 a  2  b 3", numbers, "a b"},
        {"7", numbers, "7", false},
        {"no digits", numbers, "no digits", false},
        {"12", numbers, "", true},
    });
    // clang-format on
}

TEST(RemoveRule, MousePartAndKeep)
{
    const Remove removePart{.RemoveMode = Mode::Anything};
    const Remove removeFromEnd{.RemoveMode = Mode::Anything, .MouseFromEnd = true};
    const Remove keepPart{.RemoveMode = Mode::Keep};
    const Remove keepFromEnd{.RemoveMode = Mode::Keep, .KeepFromEnd = true};
    const Remove keep{
        .RemoveMode = Mode::Keep, .Keep = Keep::Strings, .KeepString1 = "x", .KeepString2 = "y"};
    // clang-format off
    runRuleTable<Remove>(RemoveRule, &RunSettings::Remove, {
        {"abcdefg", removePart, "abfg", true, selected("abcdefg", 2, 3)},
        {"xy", removePart, "xy", false, selected("abcdefg", 2, 3)}, // nothing there to remove
        {"summer_2011", removeFromEnd, "summer_", true, selected("photo_2011", 6, 4)},
        {"summer_2011", keepFromEnd, "2011", true, selected("photo_2011", 6, 4)},
        {"photo_2011", keepPart, "photo", true, selected("photo_2011", 0, 5)},
        {"abc", keepPart, "abc", false, selected("abcdef", 0, 6)},

        {"y1x2y", keep, "yxy"},
        {"name", keep, "name", false},
        {"x", keep, "x", false}, // unchanged
        {"abXab", {.RemoveMode = Mode::Keep, .Keep = Keep::Strings, .KeepString1 = "ab", .KeepOnlyLeftest = true}, "ab"},
        {"abXab", {.RemoveMode = Mode::Keep, .Keep = Keep::Strings, .KeepString1 = "ab"}, "abab"},
        {"a?b?c", {.RemoveMode = Mode::Keep, .Keep = Keep::Strings, .KeepString1 = "?"}, "??"}, // "?" is ordinary
    });
    // clang-format on
}

TEST(RemoveRule, CleanSymbols)
{
    // Copies the shared clean setting and applies one change, so each row differs from the default
    // in only what it names.
    const auto with = [](auto change) {
        Remove r = clean;
        change(r);
        return r;
    };
    // clang-format off
    runRuleTable<Remove>(RemoveRule, &RunSettings::Remove, {
        {"a&b-c", clean, "ab-c"},
        {"a&b-c", with([](Remove &r) { r.ErasedToSpace = true; }), "a b-c"},
        {"a&b-c", with([](Remove &r) { r.KeepHyphen = false; }), "abc"},
        {"a(b)[c]_d", clean, "abcd"},
        {"a(b)[c]_d", with([](Remove &r) { r.KeepParentheses = r.KeepBrackets = r.KeepUnderscore = true; }),
         "a(b)[c]_d", false},
        {"Ωmega ünï", clean, "mega n"}, // letters outside ASCII are symbols
        {"a😀b", with([](Remove &r) { r.ErasedToSpace = true; }), "a b"}, // one space for one character
        {"a😀b😁c", with([](Remove &r) { r.KeepOtherSymbols = true, r.OtherSymbols = "😀"; }), "a😀bc"},
        {"a&b#c", with([](Remove &r) { r.KeepOtherSymbols = true, r.OtherSymbols = "&"; }), "a&bc"},
        {"axxb-c", with([](Remove &r) { r.AlsoEraseString = true, r.EraseString = "xx"; }), "ab-c"},
        {"?x?", clean, "x"},
        {"a  &  b", clean, "a b"},
        {"abc", clean, "abc", false},
        {"a b", clean, "a b", false}, // a space stays: nothing erased
        {"&", clean, "&", false},
        {"&&", clean, "", true},
    });
    // clang-format on
}
