// The string helpers every name rule uses: 1-based pieces, replacement, ASCII case, trim.
#include "name_text.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

TEST(NameText, SubstringInsertAndPosition)
{
    const struct
    {
        const char *s;
        int i, n;
        const char *expected;
    } pieces[] = {
        {"abcdef", 2, 3, "bcd"},  {"abcdef", 4, 99, "def"}, {"abcdef", 7, 1, ""},  {"abcdef", 6, 1, "f"},
        {"abcdef", 0, 2, "ab"}, // a start below 1 counts as 1; the count is not reduced
        {"abcdef", -5, 3, "abc"}, {"abcdef", 2, 0, ""},     {"abcdef", 2, -1, ""}, {"", 1, 1, ""},
    };
    for (const auto &row : pieces) {
        SCOPED_TRACE(testing::Message() << row.s << " " << row.i << " " << row.n);
        EXPECT_EQ(substring(QString::fromUtf8(row.s), row.i, row.n), QString::fromUtf8(row.expected));
    }

    const struct
    {
        const char *s, *t;
        int i;
        const char *expected;
    } inserts[] = {
        {"name", "+", 3, "na+me"},  {"name", "+", 1, "+name"}, {"name", "+", 0, "+name"},
        {"name", "+", -3, "+name"}, {"name", "+", 4, "nam+e"}, {"name", "+", 5, "name+"},
        {"name", "+", 50, "name+"}, {"", "x", 3, "x"},
    };
    for (const auto &row : inserts) {
        SCOPED_TRACE(testing::Message() << row.s << " " << row.i);
        EXPECT_EQ(insertText(QString::fromUtf8(row.s), QString::fromUtf8(row.t), row.i),
                  QString::fromUtf8(row.expected));
    }

    EXPECT_EQ(positionOf(QStringLiteral("b"), QStringLiteral("abab")), 2);
    EXPECT_EQ(positionOf(QStringLiteral("ab"), QStringLiteral("xxab")), 3);
    EXPECT_EQ(positionOf(QStringLiteral("c"), QStringLiteral("abab")), 0);
    EXPECT_EQ(positionOf(QString(), QStringLiteral("abab")), 0);
    EXPECT_EQ(positionOf(QStringLiteral("A"), QStringLiteral("abab")), 0); // case-sensitive
}

TEST(NameText, Replace)
{
    const unsigned all = ReplaceAll, icase = ReplaceIgnoreCase, both = ReplaceAll | ReplaceIgnoreCase;
    const struct
    {
        const char *s, *oldText, *newText;
        unsigned flags;
        const char *expected;
    } rows[] = {
        {"Banana", "a", "X", both, "BXnXnX"},
        {"Banana", "a", "X", icase, "BXnana"},
        {"BANANA", "a", "x", both, "BxNxNx"},
        {"Banana", "A", "X", all, "Banana"}, // case-sensitive: no match
        {"Banana", "a", "X", ReplaceFirst, "BXnana"},
        {"aaaa", "aa", "b", all, "bb"}, // non-overlapping, left to right
        {"aaa", "aa", "b", all, "ba"},
        {"abc", "", "X", all, "abc"}, // an empty old text changes nothing
        {"abcabc", "abc", "", all, ""},
        {"a.b.c", ".", "..", all, "a..b..c"}, // the new text is not searched again
        {"ÄÖäö", "äö", "x", both, "ÄÖx"},     // only A-Z and a-z fold
        {"straße STRASSE", "strasse", "s", both, "straße s"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.s << " / " << row.oldText << " / " << row.flags);
        EXPECT_EQ(replaceText(QString::fromUtf8(row.s), QString::fromUtf8(row.oldText),
                              QString::fromUtf8(row.newText), row.flags),
                  QString::fromUtf8(row.expected));
    }
}

TEST(NameText, AsciiCaseTrimAndSpaces)
{
    EXPECT_EQ(lowerAscii(QStringLiteral("AbC-ÄÖ-Ωσ-123")), QStringLiteral("abc-ÄÖ-Ωσ-123"));
    EXPECT_EQ(upperAscii(QStringLiteral("aBc-äö-ωσ-ß")), QStringLiteral("ABC-äö-ωσ-ß"));
    const QString blanks = QStringLiteral(" \t\r\n\x1f");
    EXPECT_EQ(trimBlanks(blanks + QStringLiteral("a b") + blanks), QStringLiteral("a b"));
    EXPECT_EQ(trimLeftBlanks(blanks + QStringLiteral("a ")), QStringLiteral("a "));
    // A no-break space (160) is not a blank.
    EXPECT_EQ(trimBlanks(QStringLiteral("\u00a0a\u00a0")), QStringLiteral("\u00a0a\u00a0"));
    EXPECT_EQ(collapseSpaces(QStringLiteral("a     b  c d")), QStringLiteral("a b c d"));
    EXPECT_TRUE(containsMarkCharacter(QStringLiteral("a\uFDD1b")));
    EXPECT_TRUE(containsMarkCharacter(QStringLiteral("\uFDEF")));
    EXPECT_FALSE(containsMarkCharacter(QStringLiteral("a?%$/\uFDCF\uFDF0\uFFFD")));
}
