// The list's sort keys and its stoppable sort: text keys and name keys order texts as the
// list's column rule does, and the sort gives a stable sort's order or stops when told.
#include "file_list_model.h"
#include "list_sort.h"
#include "sort_keys.h"
#include "system_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Names as the system's bytes in the order of the list's name column (A-Z taken as a-z, every
// other unit by its code), the names of one row alike. A byte that is not UTF-8 stands as
// U+DC80..U+DCFF.
const std::vector<std::vector<QByteArray>> kListOrder = {
    // clang-format off
    {" x"}, {"0"}, {"10"}, {"9"}, {"_"}, {"A", "a"}, {"a b"}, {"AB", "Ab", "aB", "ab"},
    {"cafe"}, {"CAF\xc3\x89", "caf\xc3\x89"}, {"caf\xc3\xa9"}, {"caf\xff"}, // É (U+00C9) is not é
    // A long shared beginning, past which the keys' first bytes do not reach.
    {"photo_2024-01-01_0000"}, {"PHOTO_2024-01-01_000001.JPG", "photo_2024-01-01_000001.jpg"},
    {"photo_2024-01-01_000001_copy_1"}, {"photo_2024-01-01_000001_copy_2"},
    {"photo_2024-01-01_000001_copy_\xc3\xa9"}, {"photo_2024-01-01_000002.jpg"},
    {"Z", "z"}, {"~"},
    {"\xc3\x89"}, {"\xc3\x9f"}, {"\xc3\xa9"}, {"\xc3\xbf"}, // É, ß, é, ÿ
    {"\xc4\x80"}, {"\xc4\x80\x01"}, {"\xc4\x81"},          // U+0100 (its key holds a zero byte), U+0101
    {"\xce\xa9"}, {"\xcf\x89"}, {"\xe6\x97\xa5"},          // Ω, ω, U+65E5
    {"\xf0\x9f\x98\x80"}, {"\xc3"}, {"\xff"},              // U+1F600 (D83D DE00), stray bytes
    {"\xef\xbd\x81"}, {"\xef\xbf\xbd"},                    // U+FF41, U+FFFD
    // clang-format on
};

int sign(int c)
{
    return (c > 0) - (c < 0);
}

} // namespace

TEST(SortKeys, TextAndNameKeysOrderAsTheNameColumnDoes)
{
    // All the names, and those sharing a long beginning alone (so the keys' heads lie past it).
    std::vector<std::pair<QByteArray, int>> all, shared;
    for (size_t row = 0; row < kListOrder.size(); ++row) {
        for (const QByteArray &name : kListOrder[row]) {
            all.emplace_back(name, int(row));
            if (name.toLower().startsWith("photo_"))
                shared.emplace_back(name, int(row));
        }
    }
    for (const auto &names : {all, shared}) {
        SCOPED_TRACE(names.size());
        TextKeys texts;
        // Names of ASCII characters are their own keys; the others are made as text keys.
        NameKeys bytes(NameKeys::Case::Lower, [](std::string &key, QByteArrayView name) {
            TextKeys::append(key, decodeSystemText(name));
        });
        std::vector<ListRow> rows(names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            rows[i].caption = decodeSystemText(names[i].first);
            texts.add(rows[i].caption);
            bytes.add(names[i].first);
        }
        const std::vector<TextItem> textItems = texts.items();
        const std::vector<NameKeys::Item> nameItems = bytes.items();
        for (size_t i = 0; i < names.size(); ++i) {
            for (size_t j = 0; j < names.size(); ++j) {
                const int expected = sign(names[i].second - names[j].second);
                SCOPED_TRACE(names[i].first.toHex().toStdString() + " against " +
                             names[j].first.toHex().toStdString());
                ASSERT_EQ(CompareListRows(rows[i], rows[j], SortOrder{0, true}), expected);
                ASSERT_EQ(sign(texts.compare(textItems[i], textItems[j])), expected);
                ASSERT_EQ(sign(bytes.compare(nameItems[i], nameItems[j])), expected);
            }
        }
    }
}

TEST(StoppableSort, GivesAStableSortsOrderAndStopsWhenTold)
{
    struct Item
    {
        int key;
        int at;
    };
    // Keys with many ties, in runs of the sort's first pass and merges of several widths.
    const auto items = [](size_t count) {
        std::vector<Item> made(count);
        for (size_t i = 0; i < count; ++i)
            made[i] = {int((i * 7919) % 97), int(i)};
        return made;
    };
    const auto less = [](const Item &a, const Item &b) {
        return a.key != b.key ? a.key < b.key : a.at < b.at;
    };
    using Sort = StoppableSort<Item, decltype(less)>;
    // stopAt: the call of keepGoing that says stop (0: it never does; -1: there is none).
    const struct
    {
        size_t count;
        int stopAt;
    } rows[] = {{0, 0},     {1, 0},      {511, 0},   {512, 0},   {513, 0},   {1537, 0},
                {20000, 0}, {20000, -1}, {20000, 1}, {20000, 9}, {20000, 50}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.count << " items, stop at " << row.stopAt);
        std::vector<Item> sorted = items(row.count);
        int calls = 0;
        const std::function<bool()> keepGoing = [&] { return ++calls != row.stopAt; };
        const bool done = Sort(less, row.stopAt < 0 ? std::function<bool()>() : keepGoing).sort(sorted);
        if (row.stopAt > 0) {
            EXPECT_FALSE(done);
            EXPECT_EQ(calls, row.stopAt); // asked no more after it said stop
            continue;
        }
        EXPECT_TRUE(done);
        std::vector<Item> expected = items(row.count);
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Item &a, const Item &b) { return a.key < b.key; });
        ASSERT_EQ(sorted.size(), expected.size());
        for (size_t i = 0; i < sorted.size(); ++i)
            ASSERT_EQ(sorted[i].at, expected[i].at) << i;
    }
}
