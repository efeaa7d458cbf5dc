// The up-down control bound to an edit box.
#include "up_down.h"

#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Finds the control's child button showing the given arrow; nullptr when there is none, which the
// stepping test asserts against.
QToolButton *arrow(UpDown &upDown, Qt::ArrowType type)
{
    for (QToolButton *b : upDown.findChildren<QToolButton *>()) {
        if (b->arrowType() == type)
            return b;
    }
    return nullptr;
}

} // namespace

TEST(UpDown, PositionIsTheEditsNumberKeptWithinTheRange)
{
    // Each case is a range, the edit's text and the expected position, clamped to the range: in
    // 1..1000, "5000" gives 1000 and "-5" gives 1, while " 7 " is read as 7 despite its blanks.
    const struct
    {
        int min, max;
        const char *text;
        int position;
    } cases[] = {
        {1, 1000, "20", 20}, {1, 1000, "1", 1},       {1, 1000, "1000", 1000}, {1, 1000, "0", 1},
        {1, 1000, "-5", 1},  {1, 1000, "1001", 1000}, {1, 1000, "5000", 1000}, {0, 30, " 7 ", 7},
        {0, 30, "-1", 0},    {0, 100, "0", 0},        {0, 100, "100", 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " '" + c.text + "'");
        QLineEdit edit;
        UpDown upDown;
        // The range is set before the buddy and its text, so the position is read under the final
        // range.
        upDown.setMinimum(c.min);
        upDown.setMaximum(c.max);
        upDown.setBuddy(&edit);
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(upDown.position(), c.position);
        // Reading the position never rewrites what the user typed.
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.text));
    }
}

TEST(UpDown, TextThatIsNoNumberKeepsTheLastValidPosition)
{
    QLineEdit edit;
    UpDown upDown;
    upDown.setMinimum(0);
    upDown.setMaximum(30);
    upDown.setBuddy(&edit);

    // Before any number: still a position within the range.
    edit.setText(QStringLiteral("abc"));
    EXPECT_GE(upDown.position(), 0);
    EXPECT_LE(upDown.position(), 30);

    edit.setText(QStringLiteral("12"));
    EXPECT_EQ(upDown.position(), 12);
    // "99999999999" lies beyond the int range, so it counts as no number and keeps 12 rather than
    // clamping to 30.
    for (const char *text : {"", "abc", "12x", "1.5", " ", "99999999999"}) {
        SCOPED_TRACE(text);
        edit.setText(QString::fromLatin1(text));
        EXPECT_EQ(upDown.position(), 12);
    }
    // A number beyond the range, then no number: the range still holds.
    edit.setText(QStringLiteral("45"));
    // 45 clamps to 30, and that clamped value becomes the last valid position, so the following
    // "x" still gives 30.
    EXPECT_EQ(upDown.position(), 30);
    edit.setText(QStringLiteral("x"));
    EXPECT_EQ(upDown.position(), 30);
    edit.setText(QStringLiteral("3"));
    EXPECT_EQ(upDown.position(), 3);
}

TEST(UpDown, SetPositionKeepsTheRangeAndWritesTheEdit)
{
    const struct
    {
        int value;
        int position;
    } cases[] = {{20, 20}, {1, 1}, {1000, 1000}, {0, 1}, {-3, 1}, {1001, 1000}, {5000, 1000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // The edit starts as "junk" so setPosition must overwrite it; values are clamped first, so
        // 0 shows "1" and 5000 shows "1000".
        QLineEdit edit(QStringLiteral("junk"));
        UpDown upDown;
        upDown.setMinimum(1);
        upDown.setMaximum(1000);
        upDown.setBuddy(&edit);
        upDown.setPosition(c.value);
        EXPECT_EQ(edit.text(), QString::number(c.position));
        EXPECT_EQ(upDown.position(), c.position);
    }
}

TEST(UpDown, TheArrowsStepTheNumberWithinTheRange)
{
    QLineEdit edit;
    UpDown upDown;
    upDown.setMinimum(0);
    upDown.setMaximum(30);
    upDown.setBuddy(&edit);
    QToolButton *up = arrow(upDown, Qt::UpArrow), *down = arrow(upDown, Qt::DownArrow);
    ASSERT_TRUE(up && down);

    edit.setText(QStringLiteral("5"));
    up->click();
    EXPECT_EQ(edit.text(), QStringLiteral("6"));
    down->click();
    down->click();
    EXPECT_EQ(edit.text(), QStringLiteral("4"));

    edit.setText(QStringLiteral("30"));
    // At either end a click is clamped: up from 30 stays 30, down from 0 stays 0.
    up->click();
    EXPECT_EQ(edit.text(), QStringLiteral("30"));
    edit.setText(QStringLiteral("0"));
    down->click();
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
    // Out-of-range text steps from the range's edge.
    edit.setText(QStringLiteral("99"));
    // "99" is read as 30, so one step down gives 29.
    down->click();
    EXPECT_EQ(edit.text(), QStringLiteral("29"));
    // No number: steps from the last valid position.
    edit.setText(QStringLiteral("x"));
    // "x" falls back to 29, written by the previous click, so one step up gives 30.
    up->click();
    EXPECT_EQ(edit.text(), QStringLiteral("30"));
}
