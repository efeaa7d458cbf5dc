// Putting a special string into an input box: the splice, the caret memory of the boxes, and
// the chooser's result spliced in.
#include "dialog_fixture.h"

#include "special_string_splice.h"
#include "string_symbols_window.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

TEST(SpecialStringSplice, AtTheCaretOrOverTheSelection)
{
    const struct
    {
        const char *text;
        CaretRange range;
        const char *insert;
        const char *expected;
        int caret;
    } rows[] = {
        {"abcdefg", {2, 3}, "%6%", "ab%6%fg", 5}, // the 3rd to 5th characters replaced
        {"", {0, 0}, "$$", "$$", 2},
        {"abc", {0, 0}, "@@", "@@abc", 2},
        {"abc", {3, 0}, "##", "abc##", 5},
        {"abc", {10, 0}, "##", "abc##", 5}, // a caret beyond the text stands at its end
        {"abc", {1, 10}, "X", "aX", 2},     // a selection beyond the text ends with it
        {"abc", {-4, 2}, "X", "Xc", 1},
        {"abc", {1, -2}, "X", "aXbc", 2},
        {"abc", {0, 3}, "{a}", "{a}", 3},
        {"a\xc3\xa9z", {1, 1}, "%%", "a%%z", 3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.text << " at " << row.range.start << "+" << row.range.length);
        const SpliceResult r =
            SpliceText(QString::fromUtf8(row.text), row.range, QString::fromUtf8(row.insert));
        EXPECT_EQ(r.text, QString::fromUtf8(row.expected));
        EXPECT_EQ(r.caret, row.caret);
    }
}

namespace {

class CaretMemory : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        auto *layout = new QVBoxLayout(&window);
        for (QComboBox **box : {&a, &b}) {
            *box = new QComboBox(&window);
            (*box)->setEditable(true);
            layout->addWidget(*box);
        }
        button = new QPushButton(QStringLiteral("Special"), &window);
        layout->addWidget(button);
        trackerA = InputCaretTracker::attach(a);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QComboBox *a = nullptr;
    QComboBox *b = nullptr;
    QPushButton *button = nullptr;
    InputCaretTracker *trackerA = nullptr;
};

} // namespace

TEST_F(CaretMemory, FollowsKeysAndKeepsTheSelectionWhenTheFocusMovesOn)
{
    EXPECT_EQ(InputCaretTracker::attach(a), trackerA);
    EXPECT_EQ(InputCaretTracker::of(a), trackerA);
    EXPECT_EQ(InputCaretTracker::of(b), nullptr);

    a->setFocus();
    QTest::keyClicks(a, QStringLiteral("hello world"));
    EXPECT_EQ(trackerA->remembered(), (CaretRange{11, 0}));
    QTest::keyClick(a, Qt::Key_Home);
    QTest::keyClick(a, Qt::Key_Right);
    QTest::keyClick(a, Qt::Key_Right);
    EXPECT_EQ(trackerA->remembered(), (CaretRange{2, 0}));
    QTest::keyClick(a, Qt::Key_End);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(a, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(trackerA->remembered(), (CaretRange{6, 5}));

    // The box drops its selection when the focus moves to a button; the memory keeps it.
    button->setFocus();
    ASSERT_FALSE(a->lineEdit()->hasSelectedText());
    EXPECT_EQ(trackerA->remembered(), (CaretRange{6, 5}));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(a, &leave);
    EXPECT_EQ(trackerA->remembered(), (CaretRange{6, 5}));

    SpliceIntoCombo(a, QStringLiteral("$$"));
    EXPECT_EQ(a->currentText(), QStringLiteral("hello $$"));
    EXPECT_EQ(a->lineEdit()->cursorPosition(), 8);
    EXPECT_FALSE(a->lineEdit()->hasSelectedText());
    EXPECT_EQ(trackerA->remembered(), (CaretRange{8, 0}));
}

TEST_F(CaretMemory, TheChoosersStringGoesWhereTheCaretWas)
{
    TForm3 chooser;
    a->setEditText(QStringLiteral("abcdefg"));
    trackerA->remember({2, 3});
    // Choose "Disordered names" and press OK once the chooser's modal loop runs.
    QTimer::singleShot(0, &chooser, [&chooser] {
        chooser.findChild<QRadioButton *>(QStringLiteral("RadioButton3"))->click();
        chooser.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    EXPECT_TRUE(InsertSpecialString(chooser, a));
    EXPECT_EQ(chooser.SpecialStringChoice, 2);
    EXPECT_EQ(a->currentText(), QStringLiteral("ab%6%fg"));
    EXPECT_EQ(a->lineEdit()->cursorPosition(), 5);

    // Cancel inserts nothing.
    QTimer::singleShot(0, &chooser,
                       [&chooser] { chooser.findChild<QPushButton *>(QStringLiteral("Button2"))->click(); });
    EXPECT_FALSE(InsertSpecialString(chooser, a));
    EXPECT_EQ(chooser.SpecialStringChoice, kChoiceNone);
    EXPECT_EQ(a->currentText(), QStringLiteral("ab%6%fg"));

    // A box without a memory yet gets one: its caret stands at the end of its text.
    b->setEditText(QStringLiteral("x"));
    QTimer::singleShot(0, &chooser, [&chooser] {
        chooser.findChild<QRadioButton *>(QStringLiteral("RadioButton1"))->click();
        chooser.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    EXPECT_TRUE(InsertSpecialString(chooser, b));
    EXPECT_EQ(b->currentText(), QStringLiteral("x$$$"));
}
