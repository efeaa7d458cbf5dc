// The string helpers every name rule uses: 1-based pieces, replacement, ASCII case, trim.
#include "name_text.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

// Positions are 1-based: {2, 3} starts at the second character and gives "bcd". A count running
// past the end is cut there, so {4, 99} gives "def". A start past the end, or a count of zero or
// less, gives an empty piece.
TEST(NameText, PiecesAndPositions)
{
    const QString s = QStringLiteral("abcdef");
    const struct
    {
        int i, n;
        const char *expected;
    } pieces[] = {
        // clang-format off
        {2, 3, "bcd"}, {4, 99, "def"}, {7, 1, ""}, {6, 1, "f"}, {2, 0, ""}, {2, -1, ""},
        {0, 2, "ab"}, {-5, 3, "abc"}, // a start below 1 counts as 1; the count is not reduced
        // clang-format on
    };
    for (const auto &row : pieces)
        EXPECT_EQ(substring(s, row.i, row.n), QString::fromLatin1(row.expected)) << row.i << " " << row.n;

    // insertText puts the new text before the given 1-based position, so 3 in "name" gives
    // "na+me". Any position below 1 puts it first, and any position past the last character puts
    // it last.
    const struct
    {
        int i;
        const char *expected;
    } inserts[] = {{3, "na+me"}, {1, "+name"}, {0, "+name"}, {-3, "+name"},
                   {4, "nam+e"}, {5, "name+"}, {50, "name+"}};
    for (const auto &row : inserts)
        EXPECT_EQ(insertText(QStringLiteral("name"), QStringLiteral("+"), row.i),
                  QString::fromLatin1(row.expected))
            << row.i;

    // positionOf takes the text to find first and returns its 1-based start, here 3 for the first
    // of two matches. No match and an empty text to find both give 0.
    EXPECT_EQ(positionOf(QStringLiteral("ab"), QStringLiteral("xxabab")), 3);
    EXPECT_EQ(positionOf(QStringLiteral("A"), QStringLiteral("abab")), 0); // case-sensitive
    EXPECT_EQ(positionOf(QString(), QStringLiteral("abab")), 0);
}

TEST(NameText, Replace)
{
    // The flags are bits. Without ReplaceAll only the leftmost match changes, and without
    // ReplaceIgnoreCase the pattern "A" misses the lowercase a's of "Banana".
    const unsigned all = ReplaceAll, icase = ReplaceIgnoreCase, both = ReplaceAll | ReplaceIgnoreCase;
    const struct
    {
        const char *s, *oldText, *newText;
        unsigned flags;
        const char *expected;
    } rows[] = {
        // clang-format off
        {"Banana", "a", "X", both, "BXnXnX"}, {"Banana", "a", "X", icase, "BXnana"},
        {"BANANA", "a", "x", both, "BxNxNx"}, {"Banana", "A", "X", all, "Banana"},
        {"Banana", "a", "X", ReplaceFirst, "BXnana"},
        {"aaaa", "aa", "b", all, "bb"}, {"aaa", "aa", "b", all, "ba"}, // non-overlapping, left to right
        {"a.b", ".", "..", all, "a..b"}, // the new text is not searched again
        {"abc", "", "X", all, "abc"},
        {"ÄÖäö", "äö", "x", both, "ÄÖx"}, {"straße STRASSE", "strasse", "s", both, "straße s"}, // ASCII only
        // clang-format on
    };
    // Rows are read as UTF-8 because they hold ß, Ä and Ö. In the straße row, case folding does
    // not turn ß into ss, so only the uppercase STRASSE is replaced.
    for (const auto &row : rows)
        EXPECT_EQ(replaceText(QString::fromUtf8(row.s), QString::fromUtf8(row.oldText),
                              QString::fromUtf8(row.newText), row.flags),
                  QString::fromUtf8(row.expected))
            << row.s << " / " << row.oldText << " / " << row.flags;
}

TEST(NameText, AsciiCaseTrimAndMarks)
{
    EXPECT_EQ(lowerAscii(QStringLiteral("AbC-ÄÖ-Ωσ-123")), QStringLiteral("abc-ÄÖ-Ωσ-123"));
    EXPECT_EQ(upperAscii(QStringLiteral("aBc-äö-ωσ-ß")), QStringLiteral("ABC-äö-ωσ-ß"));
    // Space, tab, CR, LF and the control character 0x1F are all trimmed, while U+00A0 below stays.
    const QString blanks = QStringLiteral(" \t\r\n\x1f");
    EXPECT_EQ(trimBlanks(blanks + QStringLiteral("a b") + blanks), QStringLiteral("a b"));
    EXPECT_EQ(trimLeftBlanks(blanks + QStringLiteral("a ")), QStringLiteral("a "));
    EXPECT_EQ(trimBlanks(QStringLiteral("\u00a0a\u00a0")),
              QStringLiteral("\u00a0a\u00a0")); // 160 is no blank
    EXPECT_EQ(collapseSpaces(QStringLiteral("a     b  c d")), QStringLiteral("a b c d"));
    // The rows bracket a range: U+FDD1 and U+FDEF count as marks, and U+FDCF just below and U+FDF0
    // just above do not.
    EXPECT_TRUE(containsMarkCharacter(QStringLiteral("a\uFDD1b")));
    EXPECT_TRUE(containsMarkCharacter(QStringLiteral("\uFDEF")));
    EXPECT_FALSE(containsMarkCharacter(QStringLiteral("a?%$/\uFDCF\uFDF0\uFFFD")));
}
