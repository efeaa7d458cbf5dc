// The up-down control bound to an edit box.
#include "up_down.h"

#include "qt_printers.h"

#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// An up-down control with its range, bound to an edit box.
struct BoundUpDown
{
    BoundUpDown(int min, int max, const QString &text = QString()) : edit(text)
    {
        upDown.setMinimum(min);
        upDown.setMaximum(max);
        upDown.setBuddy(&edit);
    }

    QLineEdit edit;
    UpDown upDown;
};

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
        BoundUpDown b(c.min, c.max);
        b.edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(b.upDown.position(), c.position);
        // Reading the position never rewrites what the user typed.
        EXPECT_EQ(b.edit.text(), QString::fromLatin1(c.text));
    }
}

TEST(UpDown, TextThatIsNoNumberKeepsTheLastValidPosition)
{
    BoundUpDown b(0, 30);

    // Before any number: still a position within the range.
    b.edit.setText(QStringLiteral("abc"));
    EXPECT_GE(b.upDown.position(), 0);
    EXPECT_LE(b.upDown.position(), 30);

    b.edit.setText(QStringLiteral("12"));
    EXPECT_EQ(b.upDown.position(), 12);
    for (const char *text : {"", "abc", "12x", "1.5", " ", "99999999999"}) {
        SCOPED_TRACE(text);
        b.edit.setText(QString::fromLatin1(text));
        EXPECT_EQ(b.upDown.position(), 12);
    }
    // A number beyond the range, then no number: the range still holds.
    b.edit.setText(QStringLiteral("45"));
    EXPECT_EQ(b.upDown.position(), 30);
    b.edit.setText(QStringLiteral("x"));
    EXPECT_EQ(b.upDown.position(), 30);
    b.edit.setText(QStringLiteral("3"));
    EXPECT_EQ(b.upDown.position(), 3);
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
        BoundUpDown b(1, 1000, QStringLiteral("junk"));
        b.upDown.setPosition(c.value);
        EXPECT_EQ(b.edit.text(), QString::number(c.position));
        EXPECT_EQ(b.upDown.position(), c.position);
    }
}

TEST(UpDown, TheArrowsStepTheNumberWithinTheRange)
{
    BoundUpDown b(0, 30);
    QToolButton *up = arrow(b.upDown, Qt::UpArrow), *down = arrow(b.upDown, Qt::DownArrow);
    ASSERT_TRUE(up && down);

    // One step after another: the text typed first (none: the text the last step left),
    // the arrows clicked ('+' up, '-' down), the text after them.
    const struct
    {
        const char *typed;
        const char *clicks;
        const char *after;
    } steps[] = {
        {"5", "+", "6"},  {nullptr, "--", "4"}, {"30", "+", "30"},
        {"0", "-", "0"},  {"99", "-", "29"}, // out-of-range text steps from the range's edge
        {"x", "+", "30"},                    // no number: steps from the last valid position
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(std::string(s.typed ? s.typed : "<as left>") + " " + s.clicks);
        if (s.typed)
            b.edit.setText(QString::fromLatin1(s.typed));
        for (const char *c = s.clicks; *c; ++c)
            (*c == '+' ? up : down)->click();
        EXPECT_EQ(b.edit.text(), QString::fromLatin1(s.after));
    }
}
