// The Change and Extension rules.
#include "rule_table.h"

using Change = ChangeSettings;
using Case = ChangeSettings::Case;
using Extension = ExtensionSettings;

namespace {

// A table row holds the item's path, whether it is a folder, the settings for the run, the name
// and extension the rule must return, and whether the item is handed on.
struct FileRow
{
    const char *path;
    bool isFolder;
    RunSettings settings;
    const char *name, *extension; // expected
    bool handOver;
};

// Each row splits the item's name, runs the rule on it and compares the three results.
void runFileTable(NameRule rule, const std::vector<FileRow> &rows)
{
    for (const FileRow &row : rows) {
        SCOPED_TRACE(row.path);
        // The counters are fresh for every row, so a "$$" always numbers from the start, as in
        // "new_01".
        EngineState counters;
        const NameItem item{QString::fromUtf8(row.path), row.isFolder};
        const NameParts parts = rule(SplitItemName(item), item, row.settings, counters);
        EXPECT_EQ(parts.Name, QString::fromUtf8(row.name));
        EXPECT_EQ(parts.Extension, QString::fromUtf8(row.extension));
        EXPECT_EQ(parts.HandOver, row.handOver);
    }
}

// Stop words are excluded unless false is passed. The second "Gone with the wind" row shows the
// difference: "The" is capitalised there.
RunSettings change(Change page, bool stopWords = true)
{
    RunSettings s;
    s.Change = page;
    s.Options.ExcludeStopWords = stopWords;
    return s;
}

// CapitalizeFirst defaults to true, so even a lower-case conversion starts with a capital: "my
// FILE.TXT" becomes "My file.txt".
RunSettings convert(Case to, bool includeExtension = false, bool capitalizeFirst = true)
{
    return change({.ConvertCase = true,
                   .ToCase = to,
                   .CapitalizeFirst = capitalizeFirst,
                   .IncludeExtension = includeExtension});
}

RunSettings extension(Extension page)
{
    RunSettings s;
    s.Extension = page;
    return s;
}

} // namespace

// HandOver is false where the case conversion changes nothing, as with "-abc", "Abc.TXT" to lower
// case and "ABC" to upper case. Leading spaces are dropped, so "  ABC" becomes "Abc". With the
// extension included, it is converted as part of the name and the extension comes back empty. A
// folder's dot is part of its name.
TEST(ChangeRule, NewNameAndCase)
{
    // clang-format off
    runFileTable(ChangeRule, {
        {"/f/old.jpg", false, change({.NewName = "new_$$"}), "new_01", ".jpg", true},
        {"/f/old.jpg", false, change({.NewName = "old"}), "old", ".jpg", true}, // handed on unchanged
        {"/f/old.jpg", false, change({}), "", ".jpg", true},                    // the frame fails it
        {"/f/Gone with the wind", false, convert(Case::EveryWord), "Gone With the Wind", "", true},
        {"/f/Gone with the wind", false, change({.ConvertCase = true, .ToCase = Case::EveryWord}, false),
         "Gone With The Wind", "", true},
        {"/f/photo a", false, convert(Case::EveryWord), "Photo A", "", true},
        {"/f/hELLO world", false, convert(Case::EveryWord), "HELLO World", "", true},
        {"/f/Well-known -fact", false, convert(Case::EveryWord), "Well-known -Fact", "", true},
        {"/f/a tale of the an and x", false, convert(Case::EveryWord), "A Tale of the an And X", "", true},
        // Letters outside ASCII are not letters here: "a" after "é" is a stop word, "b" after "ü" starts a word.
        {"/f/éa über", false, convert(Case::EveryWord), "éa üBer", "", true},
        {"/f/-abc", false, convert(Case::EveryWord), "-abc", "", false},
        {"/f/my file.txt", false, convert(Case::EveryWord, true), "My File.Txt", "", true},
        {"/f/my FILE.TXT", false, convert(Case::Lower, true), "My file.txt", "", true},
        {"/f/my FILE.TXT", false, convert(Case::Lower, false, false), "my file", ".TXT", true},
        {"/f/  ABC.txt", false, convert(Case::Lower), "Abc", ".txt", true},
        {"/f/ÄBC.txt", false, convert(Case::Lower), "Äbc", ".txt", true},
        {"/f/Abc.TXT", false, convert(Case::Lower), "Abc", ".TXT", false},
        {"/f/abc.txt", false, convert(Case::Upper, true), "ABC.TXT", "", true},
        {"/f/ABC.txt", false, convert(Case::Upper), "ABC", ".txt", false},
        {"/f/my.folder/", true, convert(Case::Upper, true), "MY.FOLDER", "", true},
    });
    // clang-format on
}

// The old extension matches without regard to case, so ".JPG" is changed. HandOver is false only
// where the extension stays exactly as it was, as with ".jpg" to ".jpg" on "a.jpg". An empty old
// extension also matches a name without one. A name that is all extension, like ".profile", keeps
// an empty name. Folders are never changed. Without UpperCase, the conversion lowers only ASCII
// letters, so "Ä" stays as it is.
TEST(ExtensionRule, ChangeAndCase)
{
    // clang-format off
    runFileTable(ExtensionRule, {
        {"/f/a.JPG", false, extension({.OldExtension = ".jpg", .NewExtension = ".jpeg"}), "a", ".jpeg", true},
        {"/f/a.png", false, extension({.OldExtension = ".jpg", .NewExtension = ".jpeg"}), "a", ".png", false},
        {"/f/a.jpg", false, extension({.OldExtension = ".jpg", .NewExtension = ".jpg"}), "a", ".jpg", false},
        {"/f/a.JPG", false, extension({.OldExtension = ".jpg", .NewExtension = ".jpg"}), "a", ".jpg", true},
        {"/f/a.txt", false, extension({.OldExtension = ".txt"}), "a", "", true}, // the extension goes
        {"/f/a.gif", false, extension({.AllTypes = true, .NewExtension = ".png"}), "a", ".png", true},
        {"/f/noext", false, extension({.NewExtension = ".png"}), "noext", ".png", true},
        {"/f/.profile", false, extension({.OldExtension = ".profile", .NewExtension = ".rc"}), "", ".rc", true},
        {"/f/my.folder", true, extension({.AllTypes = true, .NewExtension = ".png"}), "my.folder", "", false},
        {"/f/a.Txt", false, extension({.ConvertCase = true, .UpperCase = true}), "a", ".TXT", true},
        {"/f/a.TXT", false, extension({.ConvertCase = true, .UpperCase = true}), "a", ".TXT", false},
        {"/f/a.ÄTXT", false, extension({.ConvertCase = true}), "a", ".Ätxt", true},
        {"/f/my.folder", true, extension({.ConvertCase = true, .UpperCase = true}), "my.folder", "", false},
    });
    // clang-format on
}
