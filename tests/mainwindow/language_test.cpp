// Language texts: the built-in English table, the lookup by number, choosing a language
// file, the main window's labels in the chosen language, and the shipped translations.
#include "program_fixture.h"

#include "editor_state.h"
#include "file_list_model.h"
#include "language_files.h"
#include "language_table.h"
#include "main_window.h"
#include "options_window.h"
#include "program_windows.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <functional>

namespace {

// The numbers the table keeps as empty entries; every other number 000 to 415 has a text.
const QList<int> kUnlisted{8,   31,  32,  33,  134, 135, 136, 152, 179, 180, 182, 183, 184,
                           252, 273, 275, 281, 328, 334, 339, 341, 371, 377, 378, 379};

// The language files as the build ships them beside the program, the English one made there.
const QString kShippedFolder =
    QStringLiteral(TORVANE_PROGRAM_PATH).section(u'/', 0, -2) + QStringLiteral("/Languages/");

// Pads the number to three digits, the form the table's "[NNN]" tags use: 7 gives "007" and 415
// gives "415".
QString key(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// The text the lookup is expected to return when no table has a text for the number, for example
// "{missing text 031}".
QString missing(int n)
{
    return QStringLiteral("{missing text ") + key(n) + u'}';
}

// The entries of a table as "[NNN]text" lines give them: number -> text without the blanks
// around it, and the line index of each entry.
struct Entries
{
    // The text after the tag, with leading and trailing whitespace, tabs included, trimmed away; a
    // number seen twice keeps its last text.
    QMap<int, QString> text;
    // Zero-based index into the given lines, which the lookup tests compare with the number plus
    // four.
    QMap<int, int> line;
    // Numbers in the order they appear, repeats kept, so comparing it with allNumbers() proves
    // there are no gaps, repeats or reordering.
    QList<int> order;
};

// Only lines that start with a bracket, exactly three digits and a closing bracket count as
// entries, so "[6]Rueckgaengig" and "(007>..." are skipped here; all other lines, header and
// blanks included, are ignored.
Entries entriesOf(const QStringList &lines)
{
    // Static so the pattern is compiled once for all calls.
    static const QRegularExpression entry(QStringLiteral("^\\[(\\d{3})\\](.*)$"));
    Entries e;
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = entry.match(lines.at(i));
        if (!m.hasMatch())
            continue;
        const int n = m.captured(1).toInt();
        e.order.append(n);
        e.text.insert(n, m.captured(2).trimmed());
        e.line.insert(n, i);
    }
    return e;
}

QStringList shippedLines(const QString &fileName)
{
    QStringList lines;
    // EXPECT rather than ASSERT, so a file that cannot be read records a failure and the caller
    // goes on with whatever lines were read.
    EXPECT_TRUE(readTextLines(kShippedFolder + fileName, lines)) << fileName.toStdString();
    return lines;
}

// The table a language file gives: the shipped file's lines, or the built-in table for "".
QStringList tableOf(const char *file)
{
    // An empty C string has NUL as its first character, so "" picks the built-in table and any
    // other name picks a shipped file.
    return *file ? shippedLines(QString::fromLatin1(file)) : BuiltInTextLines();
}

// The numbers of a complete table, 000 to 415 in order.
QList<int> allNumbers()
{
    QList<int> all;
    // 416 numbers, 000 through 415, the range every complete table covers.
    for (int n = 0; n < 416; ++n)
        all.append(n);
    return all;
}

} // namespace

// Fixture for the language tests; some tests change LC_ALL, so the value at set-up is kept and put
// back after each test.
class Language : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // qgetenv gives an empty array when the variable is unset.
        m_locale = qgetenv("LC_ALL");
    }

    void TearDown() override
    {
        // The base fixture is torn down first, then the locale is set back.
        ProgramTest::TearDown();
        // The runner's locale for the tests that follow in this process.
        qputenv("LC_ALL", m_locale);
    }

    QByteArray m_locale;

    // Relies on programFolder() ending in a separator, since the name is appended directly.
    QString languagesFolder() const { return programFolder() + QStringLiteral("Languages/"); }

    // Replaces the program's language files by the given ones (name -> lines).
    void useLanguageFiles(const QMap<QString, QStringList> &files)
    {
        // The folder is emptied and made again, so only the given files are candidates for the
        // choice.
        QDir(languagesFolder()).removeRecursively();
        QDir().mkpath(languagesFolder());
        // ASSERT_TRUE inside a void function returns from it at the first failed write, leaving
        // later files unwritten.
        for (auto it = files.begin(); it != files.end(); ++it)
            ASSERT_TRUE(writeTextLines(languagesFolder() + it.key(), it.value()));
    }

    // Every label the main window takes from the table: the control, how to read it, the
    // text number and the fixed text around it.
    struct Label
    {
        const char *control;
        // Reads the shown text from the main window or its controls; most labels need only the
        // controls, and the dialog title needs the window.
        std::function<QString(TForm4 *, const MainControls &)> read;
        // Table number whose text the label must show; several labels share one number, for
        // example SpeedButton1 and Remove2 both use 0.
        int number;
        // Expected label is before + text + after; for Edit17 that is the text of 204, 20 blanks
        // and "F2".
        QString before;
        QString after;
    };

    static QList<Label> labels()
    {
        using U = MainControls;
        // Turns a pointer to a tool-button member into a reader of that button's caption.
        auto caption = [](QToolButton *U::*b) {
            return [b](TForm4 *, const U &u) { return (u.*b)->text(); };
        };
        // Generic in the member type, because tooltips are read from tool buttons and from
        // CheckBox2 alike.
        auto hint = [](auto w) { return [w](TForm4 *, const U &u) { return (u.*w)->toolTip(); }; };
        auto item = [](QAction *U::*a) { return [a](TForm4 *, const U &u) { return (u.*a)->text(); }; };
        // Reads a column title of the file list through the model's horizontal header at
        // DisplayRole.
        auto column = [](int c) {
            return [c](TForm4 *, const U &u) {
                return u.ListModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            };
        };
        // Empty prefix and suffix for labels that show the table text alone.
        const QString none;
        return {
            {"SpeedButton1", caption(&U::SpeedButton1), 0, none, none},
            {"SpeedButton2", caption(&U::SpeedButton2), 1, none, none},
            {"SpeedButton6", caption(&U::SpeedButton6), 2, none, none},
            {"SpeedButton7", caption(&U::SpeedButton7), 3, none, none},
            {"SpeedButton8", caption(&U::SpeedButton8), 4, none, none},
            {"SpeedButton9", caption(&U::SpeedButton9), 5, none, none},
            {"SpeedButton10", caption(&U::SpeedButton10), 6, none, none},
            {"SpeedButton11", caption(&U::SpeedButton11), 7, none, none},
            {"SpeedButton3", caption(&U::SpeedButton3), 9, none, none},
            {"SpeedButton4", caption(&U::SpeedButton4), 10, none, none},
            {"SpeedButton14", caption(&U::SpeedButton14), 11, none, none},
            {"SpeedButton30", caption(&U::SpeedButton30), 12, none, none},
            {"SpeedButton5", caption(&U::SpeedButton5), 14, none, none},
            {"Panel20", [](TForm4 *, const U &u) { return u.Panel20->text(); }, 91, none, none},
            {"Edit17", item(&U::Edit17), 204, none, QString(20, u' ') + QStringLiteral("F2")},
            {"Remove1", item(&U::Remove1), 373, none, QString(23, u' ') + QStringLiteral("Del")},
            {"Clear1", item(&U::Clear1), 372, none, none},
            {"Refresh1", item(&U::Refresh1), 265, none, QString(21, u' ') + QStringLiteral("F5")},
            {"Copy1", item(&U::Copy1), 267, none, QString(9, u' ') + QStringLiteral("Ctrl+C")},
            {"Open1", item(&U::Open1), 268, none, none},
            {"Openfolder1", item(&U::Openfolder1), 269, none, none},
            {"Add1", item(&U::Add1), 270, none, none},
            {"anothersession1", [](TForm4 *, const U &u) { return u.anothersession1->title(); }, 271, none,
             none},
            {"SelectAll1", item(&U::SelectAll1), 309, none, QString(19, u' ') + QStringLiteral("Ctrl+A")},
            {"Inverseselect1", item(&U::Inverseselect1), 310, none, none},
            {"Remove2", item(&U::Remove2), 0, none, none},
            {"Replace1", item(&U::Replace1), 1, none, none},
            {"Insert1", item(&U::Insert1), 2, none, none},
            {"Change1", item(&U::Change1), 3, none, none},
            {"Extension1", item(&U::Extension1), 4, none, none},
            {"Save1", item(&U::Save1), 5, none, none},
            {"CheckBox1", [](TForm4 *, const U &u) { return u.CheckBox1->text(); }, 325, none, none},
            {"SpeedButton1 hint", hint(&U::SpeedButton1), 256, none, none},
            {"SpeedButton2 hint", hint(&U::SpeedButton2), 257, none, none},
            {"SpeedButton6 hint", hint(&U::SpeedButton6), 258, none, none},
            {"SpeedButton7 hint", hint(&U::SpeedButton7), 259, none, none},
            {"SpeedButton8 hint", hint(&U::SpeedButton8), 260, none, none},
            {"SpeedButton9 hint", hint(&U::SpeedButton9), 261, none, none},
            {"SpeedButton10 hint", hint(&U::SpeedButton10), 262, none, none},
            {"Sortbyname1", item(&U::Sortbyname1), 266, none, none},
            {"SpeedButton3 hint", hint(&U::SpeedButton3), 329, none, none},
            {"SpeedButton4 hint", hint(&U::SpeedButton4), 330, none, none},
            {"SpeedButton14 hint", hint(&U::SpeedButton14), 331, none, none},
            {"SpeedButton30 hint", hint(&U::SpeedButton30), 332, none, none},
            {"SpeedButton11 hint", hint(&U::SpeedButton11), 335, none, none},
            {"SpeedButton15 hint", hint(&U::SpeedButton15), 366, none, none},
            {"SpeedButton16 hint", hint(&U::SpeedButton16), 405, none, none},
            {"SpeedButton17", caption(&U::SpeedButton17), 391, none, none},
            {"SpeedButton17 hint", hint(&U::SpeedButton17), 367, none, none},
            {"Pictures1", item(&U::Pictures1), 320, none, none},
            {"Documents1", item(&U::Documents1), 321, none, none},
            {"Music1", item(&U::Music1), 15, none, none},
            {"Desktop1", item(&U::Desktop1), 16, none, none},
            {"Createnewfolder1", item(&U::Createnewfolder1), 369, none, none},
            {"DeleteFile1", item(&U::DeleteFile1), 370, none, none},
            {"Property1", item(&U::Property1), 385, none, none},
            {"CheckAll1", item(&U::CheckAll1), 387, none, none},
            {"UncheckAll1", item(&U::UncheckAll1), 388, none, none},
            {"CheckBox2 hint", hint(&U::CheckBox2), 392, none, none},
            {"Inversecheck1", item(&U::Inversecheck1), 408, none, none},
            {"OnlyCheckthese1", item(&U::OnlyCheckthese1), 409, none, none},
            {"OnlyUncheckthese1", item(&U::OnlyUncheckthese1), 410, none, none},
            {"CheckThese1", item(&U::CheckThese1), 411, none, none},
            {"UncheckThese1", item(&U::UncheckThese1), 412, none, none},
            {"column 0", column(0), 403, QString(8, u' '), none},
            {"column 1", column(1), 193, none, none},
            {"column 2", column(2), 195, none, none},
            {"column 3", column(3), 406, none, none},
            {"OpenDialog1 title", [](TForm4 *m, const U &) { return m->FilesDialog().title; }, 20, none,
             none},
        };
    }

    // After a start: the table in use is the one of the given file ("" = built-in), the
    // status bar shows the given text, and the main window's labels come from the table.
    Entries expectTableInUse(const char *file, const QString &statusText)
    {
        // The loaded table must equal the expected lines exactly, header and blank lines included,
        // not just the entries.
        const QStringList expected = tableOf(file);
        EXPECT_EQ(mainState().LanguageLines, expected);
        EXPECT_EQ(status(), statusText);
        // The labels are then checked against the entries of that same table, and the parsed table
        // is returned for further checks.
        const Entries table = entriesOf(expected);
        expectLabelsFrom(table);
        return table;
    }

    // Runs the re-labelling of the Options window that waits a second.
    bool runOptionsTexts()
    {
        // The Options re-labelling waits 1000 ms; one tick runs it, and the timer is expected to
        // stop itself afterwards, which the return value reports.
        EXPECT_EQ(ui.Timer5->interval(), 1000);
        tick(ui.Timer5);
        return !ui.Timer5->isActive();
    }

    // Checks every label of the main window against a table's texts.
    void expectLabelsFrom(const Entries &table)
    {
        for (const Label &l : labels()) {
            SCOPED_TRACE(l.control);
            const QString text = table.text.value(l.number);
            // A label whose number has no text in the table stops the check, so an empty text
            // never passes as an empty label.
            ASSERT_FALSE(text.isEmpty()) << l.number;
            // Each label is compared with its fixed prefix and suffix around the table text.
            EXPECT_EQ(l.read(main, ui), l.before + text + l.after);
        }
    }
};

// ---- The built-in table ----

TEST_F(Language, BuiltInTableHasItsHeaderEntriesAndGroupGaps)
{
    const QStringList &lines = BuiltInTextLines();
    // The numbered entries take 445 lines; the added texts follow them, one line each.
    ASSERT_EQ(lines.size(), 445 + AllAddedTexts().size());
    EXPECT_EQ(lines.at(0), QStringLiteral(";NOTE"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Language=English"));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("Translation=")));
    EXPECT_EQ(lines.at(3), QStringLiteral("Version=7.0"));
    // The header ends with a blank line; entry 000 follows directly at index 5.
    EXPECT_EQ(lines.at(4), QString());

    const Entries e = entriesOf(lines);
    // The entries run 000 to 415 once each and in order.
    EXPECT_EQ(e.order, allNumbers());
    EXPECT_EQ(e.line.value(0), 5);
    int empty = 0;
    // From index 5 on, every line is either blank or an entry, the added-text lines included.
    for (int i = 5; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty())
            ++empty;
        else
            EXPECT_TRUE(lines.at(i).startsWith(u'[')) << i;
    }
    EXPECT_EQ(empty, 24);
    // Exactly the 25 numbers of kUnlisted have empty texts; all other numbers have a text.
    for (int n = 0; n < 416; ++n)
        EXPECT_EQ(e.text.value(n).isEmpty(), kUnlisted.contains(n)) << n;

    // The hidden rich edit of the main window holds the same table.
    start();
    EXPECT_TRUE(ui.RichEdit1->isHidden());
    // The rich edit's plain text, split into lines, gives the same list line for line.
    EXPECT_EQ(splitTextLines(ui.RichEdit1->toPlainText()), lines);
}

TEST_F(Language, EnglishSystemGetsTheBuiltInTextsWordForWord)
{
    start();
    // With the default system setting the built-in table is in use and the status bar stays empty.
    expectTableInUse("", QString());
    // The texts are checked word for word, spelling and double spaces included, so a change to the
    // English table shows up here.
    const struct
    {
        int number;
        const char *text;
    } cases[] = {
        {0, "Remove"},
        {7, "Exit"},
        {72, "Change extention"},
        {122, "Position  --------  Specify the string"},
        {127,
         "cannot be used because some names (con, aux, com1, lpt1, prn, nul) are reserved by Windows, please "
         "use a different name."},
        {154, "You have not selected insert position, please select one or more checkboxs."},
        {191, "Example: a$$$c  means a001c, a002c, a003c ..."},
        {194, "[each file's modified date, by   @@   ]"},
        {196, "[each file's size, by  ##  ]"},
        {322, "To select seperate files, you should firstly enable Checkbox in 'Option' panel"},
        {373, "Remove From  List"},
        {376, "Do you want to delete slected files to Recyclebin?"},
        {415, "Last folder"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetLangText(c.number), QString::fromUtf8(c.text)) << c.number;
    // Empty entries do not fall back to anything, because the built-in table is the only table.
    for (int n : kUnlisted)
        EXPECT_EQ(GetLangText(n), missing(n));
    // Numbers past the table give the same missing form.
    EXPECT_EQ(GetLangText(416), QStringLiteral("{missing text 416}"));
    for (int n = 0; n < 416; ++n) {
        if (!kUnlisted.contains(n)) {
            EXPECT_FALSE(GetLangText(n).startsWith(QStringLiteral("{missing"))) << n;
        }
    }
}

// ---- The lookup ----

TEST_F(Language, LookupTakesWellPlacedNonEmptyEntriesAndFallsBackOtherwise)
{
    // The table under test is set directly in the state, so no language file is involved.
    start();
    // A translation built from the built-in table, line for line, with a few lines changed.
    QStringList table = BuiltInTextLines();
    // The line of entry n is looked up again on each call, since earlier edits may have moved
    // lines.
    auto replace = [&table](int n, const QString &line) {
        const int i = entriesOf(table).line.value(n);
        table[i] = line;
    };
    // Blanks and tabs around the text are removed, leaving "Dateien".
    replace(10, QStringLiteral("[010]  \tDateien \t"));
    // An entry with only blanks counts as empty, so the built-in text is used.
    replace(45, QStringLiteral("[045]     "));
    // The expected result shows that only the three digits after the first character are compared,
    // and the text starts after the fifth character.
    replace(7, QStringLiteral("(007>Schliessen"));
    // "[6]" has too few digits to be entry 006, so the built-in "Undo" is kept.
    replace(6, QStringLiteral("[6]Rueckgaengig"));
    // 008 is empty in the built-in table, yet a file can give it a text.
    replace(8, QStringLiteral("[008]Acht"));
    // Entry 123 placed before line 127: never found there.
    const int at123 = entriesOf(table).line.value(123);
    table.removeAt(at123);
    table.insert(50, QStringLiteral("[123]Kopf"));
    ASSERT_LT(table.indexOf(QStringLiteral("[123]Kopf")), 123 + 4);
    mainState().LanguageLines = table;

    const struct
    {
        int number;
        const char *text;
    } cases[] = {
        {10, "Dateien"},                 // blanks and control characters around the text removed
        {45, "Capitalize first letter"}, // blank entry: built-in text
        {7, "Schliessen"},               // only characters 2 to 4 are compared
        {6, "Undo"},                     // "[6]" is no entry for 006
        {8, "Acht"},                     // the file may hold a text the built-in table lacks
        {123, "HEAD"},                   // too early: built-in text
        {31, "{missing text 031}"},      // empty in both tables
        {300, "The content changed, do you want to save?"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetLangText(c.number), QString::fromUtf8(c.text)) << c.number;
}

TEST_F(Language, SearchStartsAtNumberPlusFourOnlyWhenTheTableIsLongEnough)
{
    start();
    // With 20 lines the search for N starts at N + 4 while 15 > N, else at line 0.
    auto tableWith = [](int index, const QString &line) {
        // Twenty filler lines with one entry put at the given index.
        QStringList t(20, QStringLiteral("x"));
        t[index] = line;
        return t;
    };
    const struct
    {
        int index;
        int number;
        const char *expected;
    } cases[] = {
        {17, 14, "About"},                    // starts at 18: the entry at 17 is not seen
        {18, 14, "Eigene"},                   // found at its earliest place
        {0, 15, "Eigene"},                    // 15 is not below 15: the search starts at line 0
        {19, 15, "Eigene"}, {0, 0, "Remove"}, // starts at 4
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        // The entry line is built as "[" + three-digit number + "]Eigene", for example
        // "[014]Eigene".
        mainState().LanguageLines = tableWith(c.index, u'[' + key(c.number) + QStringLiteral("]Eigene"));
        EXPECT_EQ(GetLangText(c.number), QString::fromUtf8(c.expected)) << c.number;
    }
    // A short table is searched from its first line.
    mainState().LanguageLines = {QStringLiteral("[010]Kurz"), QStringLiteral("x")};
    EXPECT_EQ(GetLangText(10), QStringLiteral("Kurz"));
    // No table loaded: the built-in texts.
    mainState().LanguageLines.clear();
    // An empty table means every number gets its built-in text.
    EXPECT_EQ(GetLangText(204), QStringLiteral("Rename"));
}

// ---- Choosing a language file ----

TEST_F(Language, FileChoiceFollowsTheHeaderRules)
{
    start();
    // The ";NOTE marker" first line lets the test tell which file was loaded; blanksBefore filler
    // lines push the header down, so 6 puts it on the eighth line and 7 on the ninth.
    auto header = [](const QString &marker, const QStringList &headerLines, int blanksBefore = 0) {
        QStringList lines{QStringLiteral(";NOTE ") + marker};
        for (int i = 0; i < blanksBefore; ++i)
            lines.append(QStringLiteral("Version=7.0"));
        lines.append(headerLines);
        lines.append(QString());
        lines.append(QStringLiteral("[000]") + marker);
        return lines;
    };
    using Files = QMap<QString, QStringList>;
    const struct
    {
        const char *name;
        Files files;
        QString languageName;
        QString idText;
        // An empty marker means ListLanguageFiles must report that no file was chosen.
        QString chosen; // marker of the chosen file, "" when none matches
    } cases[] = {
        {"name is the whole Language value",
         Files{
             {QStringLiteral("fr.lng"), header(QStringLiteral("fr"), {QStringLiteral("Language=Francais")})}},
         QStringLiteral("Francais"), QString(), QStringLiteral("fr")},
        {"part of the Language value is no match",
         Files{
             {QStringLiteral("fr.lng"), header(QStringLiteral("fr"), {QStringLiteral("Language=Francais")})}},
         QStringLiteral("anca"), QString(), QString()},
        {"a longer name is no match",
         Files{{QStringLiteral("a.lng"), header(QStringLiteral("a"), {QStringLiteral("Language=Deutsch")})},
               {QStringLiteral("b.lng"),
                header(QStringLiteral("b"), {QStringLiteral("Language=Deutsch (CH)")})}},
         QStringLiteral("Deutsch (CH)"), QString(), QStringLiteral("b")},
        // The settings file gives the name back trimmed; the file's line may carry blanks.
        {"blanks around the Language value",
         Files{{QStringLiteral("de.lng"),
                header(QStringLiteral("de"), {QStringLiteral("Language= Deutsch \t")})}},
         QStringLiteral("Deutsch"), QString(), QStringLiteral("de")},
        {"blanks around the name",
         Files{
             {QStringLiteral("de.lng"), header(QStringLiteral("de"), {QStringLiteral("Language=Deutsch")})}},
         QStringLiteral(" Deutsch "), QString(), QStringLiteral("de")},
        {"letter case counts",
         Files{
             {QStringLiteral("fr.lng"), header(QStringLiteral("fr"), {QStringLiteral("Language=Francais")})}},
         QStringLiteral("francais"), QString(), QString()},
        {"name not in any Language line",
         Files{
             {QStringLiteral("fr.lng"), header(QStringLiteral("fr"), {QStringLiteral("Language=Francais")})}},
         QStringLiteral("Deutsch"), QString(), QString()},
        {"name is not looked for in the LangID line",
         Files{{QStringLiteral("zh.lng"), header(QStringLiteral("zh"), {QStringLiteral("Language=Zh"),
                                                                        QStringLiteral("LangID=2052")})}},
         QStringLiteral("2052"), QString(), QString()},
        {"identifier alone",
         Files{{QStringLiteral("zh.lng"), header(QStringLiteral("zh"), {QStringLiteral("Language=Zh"),
                                                                        QStringLiteral("LangID=2052")})}},
         QString(), QStringLiteral("2052"), QStringLiteral("zh")},
        {"only the first identifier counts",
         Files{
             {QStringLiteral("tw.lng"), header(QStringLiteral("tw"), {QStringLiteral("LangID=1028;2052")})}},
         QString(), QStringLiteral("2052"), QString()},
        {"first identifier of a list",
         Files{
             {QStringLiteral("tw.lng"), header(QStringLiteral("tw"), {QStringLiteral("LangID=1028;2052")})}},
         QString(), QStringLiteral("1028"), QStringLiteral("tw")},
        {"identifier must end at ';' or the line end",
         Files{{QStringLiteral("x.lng"), header(QStringLiteral("x"), {QStringLiteral("LangID=20521")})}},
         QString(), QStringLiteral("2052"), QString()},
        {"header on the eighth line",
         Files{{QStringLiteral("late.lng"),
                header(QStringLiteral("late"), {QStringLiteral("LangID=1031")}, 6)}},
         QString(), QStringLiteral("1031"), QStringLiteral("late")},
        {"header on the ninth line",
         Files{{QStringLiteral("late.lng"),
                header(QStringLiteral("late"), {QStringLiteral("LangID=1031")}, 7)}},
         QString(), QStringLiteral("1031"), QString()},
        {"name on the ninth line",
         Files{{QStringLiteral("late.lng"),
                header(QStringLiteral("late"), {QStringLiteral("Language=Spät")}, 7)}},
         QStringLiteral("Spät"), QString(), QString()},
        {"first matching file in name order, letter case aside",
         Files{{QStringLiteral("B_zwei.lng"),
                header(QStringLiteral("zwei"), {QStringLiteral("Language=Deutsch")})},
               {QStringLiteral("a_eins.lng"),
                header(QStringLiteral("eins"), {QStringLiteral("Language=Deutsch")})},
               {QStringLiteral("c_drei.lng"),
                header(QStringLiteral("drei"), {QStringLiteral("Language=Deutsch")})}},
         QStringLiteral("Deutsch"), QString(), QStringLiteral("eins")},
        {"later file matches when earlier ones do not",
         Files{{QStringLiteral("a.lng"), header(QStringLiteral("a"), {QStringLiteral("LangID=1033")})},
               {QStringLiteral("b.lng"), header(QStringLiteral("b"), {QStringLiteral("LangID=1031")})}},
         QString(), QStringLiteral("1031"), QStringLiteral("b")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        useLanguageFiles(c.files);
        // Chooses a file either by the Language name or by the identifier text; when one matches
        // it returns true and loads that file's lines into the state.
        const bool found = ListLanguageFiles(c.languageName, c.idText);
        EXPECT_EQ(found, !c.chosen.isEmpty());
        if (found) {
            // The first line of the loaded table names the chosen file's marker.
            EXPECT_EQ(mainState().LanguageLines.value(0), QStringLiteral(";NOTE ") + c.chosen);
        }
    }

    // A subfolder is no candidate; without the folder nothing is chosen and the table stays.
    useLanguageFiles({});
    // A folder whose name looks like a language file is not read as one.
    QDir().mkpath(languagesFolder() + QStringLiteral("Deutsch.lng"));
    EXPECT_FALSE(ListLanguageFiles(QStringLiteral("Deutsch"), QString()));
    QDir(languagesFolder()).removeRecursively();
    // A sentinel table shows that a failed choice leaves the loaded table unchanged.
    mainState().LanguageLines = {QStringLiteral("kept")};
    EXPECT_FALSE(ListLanguageFiles(QString(), QStringLiteral("1033")));
    EXPECT_EQ(mainState().LanguageLines, QStringList{QStringLiteral("kept")});
}

namespace {

// The bytes this process has read so far through read calls.
qint64 bytesReadSoFar()
{
    // On Linux the rchar field counts the bytes passed through read calls, page-cache hits
    // included, so it measures what was read rather than what came from disk.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    // -1 when the file cannot be opened or has no rchar line; the test then skips.
    return -1;
}

} // namespace

TEST_F(Language, OnlyTheHeadersAreReadToChooseAFile)
{
    start();
    // A large file of another language comes first in name order; the chosen one after it.
    auto header = [](const QString &language) {
        return QStringList{QStringLiteral(";NOTE"), QStringLiteral("Language=") + language, QString(),
                           QStringLiteral("[000]") + language};
    };
    // "a_large" sorts before "b_wanted", so it is opened first while a match is sought.
    useLanguageFiles({{QStringLiteral("a_large.lng"), header(QStringLiteral("Large"))},
                      {QStringLiteral("b_wanted.lng"), header(QStringLiteral("Wanted"))}});
    QFile large(languagesFolder() + QStringLiteral("a_large.lng"));
    // 16 << 20 is 16,777,216 bytes; the added zero bytes follow the header and do not affect it.
    ASSERT_TRUE(large.resize(16 << 20)); // 16 MB, most of it a hole that costs no disk
    if (bytesReadSoFar() < 0)
        GTEST_SKIP() << "this system does not count the bytes a process reads";

    const qint64 before = bytesReadSoFar();
    ASSERT_TRUE(ListLanguageFiles(QStringLiteral("Wanted"), QString()));
    // Less than 1 MiB read while skipping a 16 MiB file shows that only the header part of a
    // non-chosen file is read.
    EXPECT_LT(bytesReadSoFar() - before, 1 << 20);
    EXPECT_EQ(mainState().LanguageLines.value(1), QStringLiteral("Language=Wanted"));

    // The large file is read in full once it is the one chosen.
    ASSERT_TRUE(ListLanguageFiles(QStringLiteral("Large"), QString()));
    // Choosing the large file loads it, so its header line is in the table.
    EXPECT_EQ(mainState().LanguageLines.value(1), QStringLiteral("Language=Large"));
}

TEST_F(Language, ChosenLanguageIsLoadedByItsName)
{
    const struct
    {
        const char *setting;
        const char *file; // "" = built-in
        const char *status;
    } cases[] = {
        {"Deutsch", "Deutsch.lng", ""},
        {"Deut", "", "Deut Language file is lost!"},
        {"简体中文", "Chinese_Simplified.lng", ""},
        {"Klingon", "", "Klingon Language file is lost!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        // The settings file is written with CRLF line ends, and the Language value sits under the
        // [Option] section.
        writeSettings(QStringLiteral("[Option]\r\nLanguage=") + QString::fromUtf8(c.setting) +
                      QStringLiteral("\r\n"));
        restart();
        // The name from the settings is kept even when no file matches it.
        EXPECT_EQ(mainState().LanguageName, QString::fromUtf8(c.setting));
        // "Deut" matches no whole Language value, so the built-in table is used and the status bar
        // names the lost file.
        expectTableInUse(c.file, QString::fromUtf8(c.status));
        // The Options window's re-labelling is still pending after the start.
        EXPECT_TRUE(ui.Timer5->isActive());
        // At the stored design size every caption gets the width it needs.
        runFor(1); // the layout takes the new captions
        // Every tool button with a caption must be at least the caption's pixel width plus 2.
        for (const QToolButton *b : main->findChildren<QToolButton *>())
            EXPECT_TRUE(b->text().isEmpty() ||
                        b->width() >= b->fontMetrics().horizontalAdvance(b->text()) + 2)
                << b->objectName().toStdString();
    }
}

TEST_F(Language, SystemLanguageChoosesTheFileWithItsIdentifier)
{
    const struct
    {
        const char *locale;
        const char *file; // "" = built-in
    } cases[] = {
        {"de_DE.UTF-8", "Deutsch.lng"},
        {"zh_CN.UTF-8", "Chinese_Simplified.lng"},
        {"en_US.UTF-8", ""},
        {"C.UTF-8", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        // LC_ALL decides the system language; TearDown puts the runner's value back.
        qputenv("LC_ALL", c.locale);
        restart();
        // Only these locales are checked: the German and Chinese ones load their files, and
        // English and C keep the built-in table, all with an empty status.
        const Entries table = expectTableInUse(c.file, QString());

        // One second later the Options window takes its texts from the same table.
        ASSERT_TRUE(ui.Timer5->isActive());
        ASSERT_TRUE(runOptionsTexts());
        // Entry 414 is the Options window text checked each time.
        EXPECT_EQ(FindOptionsControls(forms().Form7).CheckBox16->text(), table.text.value(414));
    }
}

TEST_F(Language, LanguageChangeRelabelsTheMainWindowAtOnceAndTheOptionsWindowASecondLater)
{
    start();
    // At the start the Options window takes the built-in English text.
    ASSERT_TRUE(runOptionsTexts());
    EXPECT_EQ(FindOptionsControls(forms().Form7).CheckBox16->text(),
              QStringLiteral("Load last folder when start program"));

    mainState().LanguageName = QStringLiteral("Deutsch");
    // LoadLanguage re-labels the main window at once and starts Timer5 again for the Options
    // window.
    main->LoadLanguage();
    const Entries german = entriesOf(shippedLines(QStringLiteral("Deutsch.lng")));
    expectLabelsFrom(german);
    EXPECT_TRUE(ui.Timer5->isActive());
    ASSERT_TRUE(runOptionsTexts());
    EXPECT_EQ(FindOptionsControls(forms().Form7).CheckBox16->text(), german.text.value(414));

    // The window caption follows the table too.
    const QString file = makeFile(makeFolder(QStringLiteral("c")) + QStringLiteral("a.txt"));
    addRows({file});
    // A tick of Timer2 after the row is added updates the window title from the table.
    ASSERT_TRUE(tick(ui.Timer2));
    // The title is "Torvane - " followed by text 204, a blank and text 10 of the German table.
    EXPECT_EQ(main->windowTitle(),
              QStringLiteral("Torvane - ") + german.text.value(204) + u' ' + german.text.value(10));
}

TEST_F(Language, EditorOnlySessionLeavesTheOtherWindowsToTheEditor)
{
    const QString item = makeFile(makeFolder(QStringLiteral("items")) + QStringLiteral("one.txt"));
    // The fn000.tmp file in the program folder lists the item for the session started with the
    // "Remove" argument.
    writeTextLines(programFolder() + QStringLiteral("fn000.tmp"), {item});
    writeSettings(QStringLiteral("[Option]\r\nLanguage=Deutsch\r\n"));
    start({QStringLiteral("Remove")});
    // Timer3 is stopped so it cannot act during the checks.
    ui.Timer3->stop();
    ASSERT_TRUE(mainState().EditorOnlySession);
    EXPECT_EQ(ui.SpeedButton1->text(), entriesOf(shippedLines(QStringLiteral("Deutsch.lng"))).text.value(0));
    // In an editor-only session the main window still takes the German texts, but Timer5 stays
    // off, so the Options window is not re-labelled.
    EXPECT_FALSE(ui.Timer5->isActive());
}

// ---- The shipped translations ----

TEST_F(Language, EveryShippedTranslationIsCompleteAndInOrder)
{
    // Only plain files ending in .lng are checked, and at least two must ship.
    const QStringList files = QDir(kShippedFolder).entryList({QStringLiteral("*.lng")}, QDir::Files);
    ASSERT_GE(files.size(), 2);
    QStringList ids;
    static const QRegularExpression placeholder(QStringLiteral("\\$\\$\\$|@@|##|%%|%6%|\\{a\\}"));
    const Entries builtIn = entriesOf(BuiltInTextLines());
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        const QStringList lines = shippedLines(name);
        bool hasName = false;
        // Language and LangID are searched only in the first eight lines, the same limit the file
        // choice keeps.
        for (int i = 0; i < std::min<int>(8, lines.size()); ++i) {
            hasName = hasName || lines.at(i).startsWith(QStringLiteral("Language="));
            if (lines.at(i).startsWith(QStringLiteral("LangID=")))
                ids.append(lines.at(i).mid(7));
        }
        EXPECT_TRUE(hasName);

        const Entries e = entriesOf(lines);
        EXPECT_EQ(e.order, allNumbers());
        mainState().LanguageLines = lines;
        for (int n = 0; n < 416; ++n) {
            SCOPED_TRACE(n);
            // Each entry must sit at or after line n + 4, where the lookup starts searching.
            EXPECT_GE(e.line.value(n), n + 4);
            if (kUnlisted.contains(n))
                continue;
            // ASSERT inside the loop ends the whole test at the first empty text.
            ASSERT_FALSE(e.text.value(n).isEmpty());
            // The lookup finds the file's own text, not the built-in one.
            EXPECT_EQ(GetLangText(n), e.text.value(n));
            // Placeholders that the program or the user relies on stay as they are.
            QRegularExpressionMatchIterator it = placeholder.globalMatch(builtIn.text.value(n));
            while (it.hasNext()) {
                const QString token = it.next().captured();
                EXPECT_TRUE(e.text.value(n).contains(token)) << token.toStdString();
            }
        }
    }
    // Among the collected identifier values these two must be present.
    EXPECT_TRUE(ids.contains(QStringLiteral("1031")));
    EXPECT_TRUE(ids.contains(QStringLiteral("2052")));
}

TEST_F(Language, EveryShippedTableHoldsTheAddedTextsWithTheirPlaceholders)
{
    static const QRegularExpression argument(QStringLiteral("%\\d"));
    const auto argumentsOf = [](const QString &text) {
        QStringList found;
        for (QRegularExpressionMatchIterator it = argument.globalMatch(text); it.hasNext();)
            found.append(it.next().captured());
        // Sorting lets a translation put the arguments in another order, as long as it uses the
        // same ones the same number of times.
        found.sort();
        return found;
    };
    const QStringList files = QDir(kShippedFolder).entryList({QStringLiteral("*.lng")}, QDir::Files);
    for (const AddedText added : AllAddedTexts()) {
        SCOPED_TRACE(AddedTextName(added).toStdString());
        // The built-in table is loaded again for each added text, since the inner loop leaves a
        // shipped table in place.
        mainState().LanguageLines = BuiltInTextLines();
        const QString english = GetLangText(added);
        EXPECT_FALSE(english.startsWith(QStringLiteral("{missing")));
        for (const QString &name : files) {
            SCOPED_TRACE(name.toStdString());
            mainState().LanguageLines = shippedLines(name);
            const QString own = GetLangText(added);
            // The file's own words (English only in the English file), with the same arguments.
            EXPECT_EQ(own == english, name == QStringLiteral("English.lng")) << own.toStdString();
            EXPECT_EQ(argumentsOf(own), argumentsOf(english));
        }
    }
    // A table without the line falls back to the built-in text.
    mainState().LanguageLines = BuiltInTextLines();
    const QString builtIn = GetLangText(AddedText::JournalNotWritten);
    // A one-entry table lacks the added text, so the lookup returns the built-in wording.
    mainState().LanguageLines = QStringList{QStringLiteral("[000]Null")};
    EXPECT_EQ(GetLangText(AddedText::JournalNotWritten), builtIn);
}
