// The input history: order, size, the strings of a run, the file's encodings, a failed write,
// and the delayed refresh after an edit in a history combo.
#include "dialog_fixture.h"

#include "history_combo_refresh.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

QStringList list(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *t : texts)
        result.append(QString::fromUtf8(t));
    return result;
}

QByteArray crlf(std::initializer_list<const char *> lines)
{
    QByteArray bytes;
    for (const char *line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

class History : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        makeCombos();
    }
    QComboBox *master() const { return combos.at(0).get(); }
};

} // namespace

TEST(HistoryRules, NewEntryGoesOnTopWithoutItsCaseVariants)
{
    const struct
    {
        QStringList entries;
        const char *text;
        QStringList expected;
    } rows[] = {
        {list({"ABC", "x", "abc"}), "abc", list({"abc", "x"})},
        {{}, "a", list({"a"})},
        {list({"a", "b", "c"}), "b", list({"b", "a", "c"})},
        {list({"a", "b", "c"}), "d", list({"d", "a", "b", "c"})},
        {list({"\xc3\x89t\xc3\xa9"}), "\xc3\xa9t\xc3\xa9", list({"\xc3\xa9t\xc3\xa9"})},
        {list({"a b", "ab"}), "ab", list({"ab", "a b"})},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(HistoryWithEntry(row.entries, QString::fromUtf8(row.text)), row.expected);
    }
}

TEST(HistoryRules, StringsARunUses)
{
    // The Insert page with the given mode and rows checked; every text is filled.
    auto insert = [](bool position, bool head, bool end, bool cursor) {
        return RunInputs{true, position, head, end, cursor, "H", "E", "C", "S", false, "R", false, "N"};
    };
    RunInputs emptyHead = insert(true, true, true, false);
    emptyHead.headText.clear();
    const struct
    {
        const char *name;
        RunInputs inputs;
        QStringList expected;
    } rows[] = {
        {"only HEAD checked", insert(true, true, false, false), list({"H"})},
        {"all three rows", insert(true, true, true, true), list({"H", "E", "C"})},
        {"no row checked", insert(true, false, false, false), {}},
        {"insert to string", insert(false, true, true, true), list({"S"})},
        {"an empty HEAD text", emptyHead, list({"E"})},
        {"replace", {false, true, true, true, true, "H", "E", "C", "S", true, "R", false, "N"}, list({"R"})},
        {"change", {false, true, true, true, true, "H", "E", "C", "S", false, "R", true, "N"}, list({"N"})},
        {"empty new name", {false, true, false, false, false, "", "", "", "", false, "", true, ""}, {}},
        {"no page of these", {false, true, true, true, true, "H", "E", "C", "S", false, "R", false, "N"}, {}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(UsedStringsOfRun(row.inputs), row.expected) << row.name;
}

TEST_F(History, AddingPutsTheStringOnTopOfEveryListAndKeepsEachBoxsText)
{
    // Loading fills every list and leaves what the boxes show, also in an empty list.
    master()->setEditText(QStringLiteral("my head text"));
    master()->lineEdit()->setCursorPosition(2);
    combos[3]->setEditText(QStringLiteral("replace text"));
    inputHistory().LoadHistoryLists(); // no file: nothing changes
    EXPECT_EQ(master()->count(), 0);
    writeHistoryBytes(crlf({"one", "ABC", "two", "abc"}));
    QSignalSpy edited(master()->lineEdit(), &QLineEdit::textEdited);
    inputHistory().LoadHistoryLists();
    for (const auto &combo : combos)
        EXPECT_EQ(items(combo.get()), list({"one", "ABC", "two", "abc"}))
            << combo->objectName().toStdString();
    EXPECT_EQ(master()->currentText(), QStringLiteral("my head text"));
    EXPECT_EQ(master()->lineEdit()->cursorPosition(), 2);
    EXPECT_EQ(combos[4]->currentText(), QString());
    EXPECT_EQ(edited.count(), 0);

    inputHistory().AddToHistory(QStringLiteral("abc"));
    for (const auto &combo : combos)
        EXPECT_EQ(items(combo.get()), list({"abc", "one", "two"})) << combo->objectName().toStdString();
    EXPECT_EQ(master()->currentText(), QStringLiteral("my head text"));
    EXPECT_EQ(combos[3]->currentText(), QStringLiteral("replace text"));
    EXPECT_EQ(historyBytes(), crlf({"abc", "one", "two"}));

    // The strings of a run: the last one added is the newest; unfit ones are left out.
    inputHistory().AddStringsToHistory({QStringLiteral("x"), QStringLiteral("two\nlines"), QString(),
                                        QStringLiteral("a\rb"), QStringLiteral("y")});
    EXPECT_EQ(historyBytes(), crlf({"y", "x", "abc", "one", "two"}));
    EXPECT_TRUE(prompter->boxes.isEmpty());

    // Nothing fit to add: the file is not written.
    QFile::remove(historyFile());
    inputHistory().AddStringsToHistory({QStringLiteral("nul") + QChar(0)});
    EXPECT_FALSE(QFile::exists(historyFile()));
    EXPECT_EQ(items(master()), list({"y", "x", "abc", "one", "two"}));
}

TEST_F(History, TheSizeCapsTheFileAndZeroKeepsNoFile)
{
    inputHistory().setHistorySize(3);
    writeHistoryBytes(crlf({"a", "b", "c", "d"}));
    inputHistory().LoadHistoryLists();
    inputHistory().AddToHistory(QStringLiteral("e"));
    EXPECT_EQ(historyBytes(), crlf({"e", "a", "b"}));
    EXPECT_EQ(items(combos[5].get()), list({"e", "a", "b"}));

    inputHistory().setHistorySize(0);
    inputHistory().AddToHistory(QStringLiteral("f"));
    EXPECT_FALSE(QFile::exists(historyFile()));
    // The new entry stays in the master list for this run; the copies keep what they had.
    EXPECT_EQ(items(master()), list({"f", "e", "a", "b"}));
    EXPECT_EQ(items(combos[1].get()), list({"e", "a", "b"}));

    // A size beyond the limits is kept within 0..100.
    inputHistory().setHistorySize(150);
    EXPECT_EQ(inputHistory().historySize(), 100);
}

TEST_F(History, TheFileIsWrittenBackInTheEncodingItWasReadIn)
{
    const QString e = QStringLiteral("caf\u00e9");
    const QString before = e + QStringLiteral("\r\nold\r\n");
    const QString after = QStringLiteral("new\r\n") + before;
    // The expected bytes, spelled out here rather than by the converter the program uses.
    auto utf16 = [](const QString &text, bool littleEndian) {
        QByteArray bytes = littleEndian ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff");
        for (QChar c : text) {
            const char low = char(c.unicode() & 0xff), high = char(c.unicode() >> 8);
            bytes.append(littleEndian ? low : high);
            bytes.append(littleEndian ? high : low);
        }
        return bytes;
    };
    const struct
    {
        const char *name;
        QByteArray read, written;
    } rows[] = {
        {"UTF-16 LE with mark", utf16(before, true), utf16(after, true)},
        {"UTF-16 BE with mark", utf16(before, false), utf16(after, false)},
        {"UTF-8 with mark", "\xef\xbb\xbf" + before.toUtf8(), "\xef\xbb\xbf" + after.toUtf8()},
        {"UTF-8", before.toUtf8(), after.toUtf8()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        resetInputHistory();
        makeCombos();
        writeHistoryBytes(row.read);
        inputHistory().LoadHistoryLists();
        EXPECT_EQ(items(combos.back().get()), (QStringList{e, QStringLiteral("old")}));
        inputHistory().AddToHistory(QStringLiteral("new"));
        EXPECT_EQ(historyBytes(), row.written);
    }

    // A history never read from a file is written in UTF-8 without a mark.
    resetInputHistory();
    makeCombos();
    QFile::remove(historyFile());
    inputHistory().AddToHistory(e);
    EXPECT_EQ(historyBytes(), QByteArray("caf\xc3\xa9\r\n"));
}

TEST_F(History, AFailedWriteShowsOneErrorBoxAndTheListsStillFollow)
{
    writeHistoryBytes(crlf({"old"}));
    inputHistory().LoadHistoryLists();
    // A folder in the file's place cannot be replaced by the file.
    ASSERT_TRUE(QFile::remove(historyFile()));
    ASSERT_TRUE(QDir().mkdir(historyFile()));

    prompter->expectBoxes(1);
    inputHistory().AddStringsToHistory({QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(boxIs(prompter->boxes.at(0), QStringLiteral("Could not save the file: ") + historyFile(),
                      QStringLiteral("Error"), BoxIcon::Error, BoxButtons::Ok));
    for (const auto &combo : combos)
        EXPECT_EQ(items(combo.get()), list({"b", "a", "old"})) << combo->objectName().toStdString();

    // The lowered size keeps the lists as they are when the file cannot be read.
    inputHistory().trimTo(1);
    EXPECT_EQ(prompter->boxes.size(), 1);
    EXPECT_EQ(items(master()), list({"b", "a", "old"}));
}

// --- The delayed refresh --------------------------------------------------------------------

namespace {

class DelayedRefresh : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        makeCombos();
        timer.setInterval(100);
        refresh.setCombo(10, combos[0].get());
        refresh.setCombo(8, combos[3].get());
        refresh.realtimePreview = [this] { ++previews; };
        refresh.rowChecked = [this](int code) { return code == 10 && headChecked; };
        QObject::connect(&timer, &QTimer::timeout, [this] { refresh.Timer4Timer(); });
    }
    // Types one character into the combo and arms the refresh, as the change handler does.
    void type(QComboBox *combo, int code, const QString &character)
    {
        combo->lineEdit()->insert(character);
        refresh.Arm(code);
    }

    QTimer timer;
    HistoryComboRefresh refresh{&timer};
    int previews = 0;
    bool headChecked = true;
};

} // namespace

TEST_F(DelayedRefresh, ABurstOfEditsGivesOneRefreshWithTheLastCaret)
{
    QComboBox *box = combos[3].get();
    type(box, 8, QStringLiteral("a"));
    type(box, 8, QStringLiteral("b"));
    box->lineEdit()->setCursorPosition(1);
    type(box, 8, QStringLiteral("c"));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(refresh.PendingComboCode, 8);
    EXPECT_EQ(refresh.PendingComboText, QStringLiteral("acb"));
    EXPECT_EQ(refresh.PendingComboCaret, 2);
    box->lineEdit()->selectAll();

    refresh.Timer4Timer();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 2);
    EXPECT_FALSE(box->lineEdit()->hasSelectedText());

    // A text changed again without an edit event since the arming is not refreshed.
    type(box, 8, QStringLiteral("d"));
    box->setEditText(QStringLiteral("other"));
    refresh.Timer4Timer();
    EXPECT_EQ(previews, 1);

    // HEAD, END and CURSOR refresh only while their row is checked; the caret comes back anyway.
    QComboBox *head = combos[0].get();
    type(head, 10, QStringLiteral("x"));
    refresh.Timer4Timer();
    EXPECT_EQ(previews, 2);
    headChecked = false;
    type(head, 10, QStringLiteral("y"));
    head->lineEdit()->selectAll();
    refresh.Timer4Timer();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(head->lineEdit()->cursorPosition(), 2);
    EXPECT_TRUE(refresh.ComboChangeArmed);
}

TEST_F(DelayedRefresh, ATimerAlreadyRunningIsNotRestarted)
{
    // Edits every 20 ms for half a second: a timer restarted by each edit would not tick until
    // they stop; one that keeps its first start ticks meanwhile.
    QComboBox *box = combos[3].get();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500) {
        type(box, 8, QStringLiteral("z"));
        QTest::qWait(20);
    }
    EXPECT_GE(previews, 1);
    const int during = previews;

    // Slow typing: one refresh per character.
    QTest::qWait(150);
    const int settled = previews;
    EXPECT_LE(settled, during + 1);
    type(box, 8, QStringLiteral("1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return previews == settled + 1; }, 2000));
    type(box, 8, QStringLiteral("2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return previews == settled + 2; }, 2000));
}
