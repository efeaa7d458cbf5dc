// The operations' table: every word reads back as its operation, and nothing else does.
#include "operations.h"

#include <gtest/gtest.h>

#include <set>

TEST(Operations, EveryWordReadsBackAsItsOperationAndNoOtherWordNamesOne)
{
    std::set<QString> words;
    for (const OperationRow &row : OperationRows()) {
        const QString word = QString::fromLatin1(row.word);
        EXPECT_TRUE(words.insert(word).second) << row.word;
        EXPECT_EQ(OperationOfWord(word), row.operation) << row.word;
        EXPECT_EQ(OperationWord(row.operation), word);
        EXPECT_EQ(&OperationRowOf(row.operation), &row);
    }
    EXPECT_EQ(words.size(), size_t(Operation::Unknown));
    // Words are compared exactly.
    for (const char *other : {"", "removpart", "Removpart ", "Rename", "Unknown"})
        EXPECT_EQ(OperationOfWord(QString::fromLatin1(other)), Operation::Unknown) << other;
    EXPECT_EQ(OperationWord(Operation::Unknown), QString());
}
