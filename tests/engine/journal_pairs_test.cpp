// The journal's compact pairs: every path given back byte for byte whichever way it came in,
// each folder held once, and the lines the undo file gets.
#include "journal_pairs.h"

#include "system_text.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The ways a pair comes in: two text paths, folders and names as text, folders as text and
// names as bytes, two paths as bytes.
enum class Form { Paths, TextNames, ByteNames, SystemPaths };

void appendPair(JournalPairs &pairs, Form form, const QByteArray &newPath, const QByteArray &oldPath)
{
    const QString newText = decodeSystemText(newPath), oldText = decodeSystemText(oldPath);
    const qsizetype newAt = newPath.lastIndexOf('/') + 1, oldAt = oldPath.lastIndexOf('/') + 1;
    switch (form) {
    case Form::Paths:
        pairs.append(newText, oldText);
        break;
    case Form::TextNames:
        pairs.append(decodeSystemText(newPath.left(newAt)), decodeSystemText(newPath.mid(newAt)),
                     decodeSystemText(oldPath.left(oldAt)), decodeSystemText(oldPath.mid(oldAt)));
        break;
    case Form::ByteNames:
        pairs.append(decodeSystemText(newPath.left(newAt)), QByteArrayView(newPath).sliced(newAt),
                     decodeSystemText(oldPath.left(oldAt)), QByteArrayView(oldPath).sliced(oldAt));
        break;
    case Form::SystemPaths:
        pairs.appendPaths(newPath, oldPath);
        break;
    }
}

} // namespace

TEST(JournalPairs, EveryPathComesBackByteForByteWithItsFolderHeldOnce)
{
    const struct
    {
        Form form;
        QByteArray newPath, oldPath;
    } rows[] = {
        {Form::Paths, "/photos/a.jpg", "/photos/IMG_1.jpg"},
        {Form::TextNames, "/photos/b.jpg", "/photos/IMG_2.jpg"},
        {Form::ByteNames, "/photos/caf\xc3\xa9.jpg", "/photos/caf\xff.jpg"}, // not UTF-8
        {Form::SystemPaths, "/photos/trip/\xff\xfe", "/photos/trip/x"},
        {Form::Paths, "/photos/trip/", "/photos/trip/"}, // a folder made: its own path
        {Form::Paths, "/other/\xc3", "/other/ok"},
        {Form::SystemPaths, "/photos/trip/y", "/photos/trip/z"},
        {Form::TextNames, "/other/\xe6\x97\xa5", "/photos/\xf0\x9f\x98\x80"},
        {Form::ByteNames, "/photos/trip/y2", "/other/\xc3\x28"},
        {Form::SystemPaths, "/other/new name", "/photos/old\r\nname"},
    };
    JournalPairs pairs;
    std::vector<std::pair<QByteArray, QByteArray>> given;
    // Enough rounds that the name buffer grows several times; each round's names are new.
    for (int round = 0; round < 300; ++round) {
        const QByteArray suffix = round == 0 ? QByteArray() : "." + QByteArray::number(round);
        for (const auto &row : rows) {
            const auto withSuffix = [&](const QByteArray &path) {
                return path.endsWith('/') ? path : path + suffix;
            };
            appendPair(pairs, row.form, withSuffix(row.newPath), withSuffix(row.oldPath));
            given.emplace_back(withSuffix(row.newPath), withSuffix(row.oldPath));
        }
    }
    ASSERT_EQ(pairs.size(), qsizetype(given.size()));
    std::map<QByteArray, std::uint32_t> folders;
    QStringList lines;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const auto &[newPath, oldPath] = given[size_t(i)];
        SCOPED_TRACE(testing::Message() << "pair " << i << ": " << newPath.toHex().constData() << " "
                                        << oldPath.toHex().constData());
        EXPECT_EQ(pairs.newPath(i), decodeSystemText(newPath));
        EXPECT_EQ(pairs.oldPath(i), decodeSystemText(oldPath));
        QByteArray undoLines;
        pairs.appendLines(i, undoLines);
        EXPECT_EQ(undoLines, newPath + "\r\n" + oldPath + "\r\n");
        const JournalPairs::Parts p = pairs.parts(i);
        EXPECT_EQ(pairs.folderBytes(p.newFolder) + p.newName.toByteArray(), newPath);
        EXPECT_EQ(pairs.folderBytes(p.oldFolder) + p.oldName.toByteArray(), oldPath);
        // One number per folder.
        for (const auto &[folder, number] : {std::pair(pairs.folderBytes(p.newFolder), p.newFolder),
                                             std::pair(pairs.folderBytes(p.oldFolder), p.oldFolder)}) {
            EXPECT_EQ(folders.emplace(folder, number).first->second, number) << folder.constData();
        }
        lines << decodeSystemText(newPath) << decodeSystemText(oldPath);
    }
    EXPECT_EQ(pairs.folderCount(), 3);
    EXPECT_EQ(folders.size(), 3u);
    EXPECT_EQ(pairs.lines(), lines);
    EXPECT_EQ(PairsOfLines(lines + QStringList{QStringLiteral("/unpaired")}).lines(), lines);

    // The folders the pass started from, each once; all of it is gone after a clear, and the
    // pairs start again from nothing.
    pairs.addBase(QStringLiteral("/photos"));
    pairs.addBase(QStringLiteral("/photos/"));
    EXPECT_EQ(pairs.bases(), QStringList{QStringLiteral("/photos/")});
    pairs.clear();
    EXPECT_TRUE(pairs.empty() && pairs.bases().isEmpty() && pairs.folderCount() == 0);
    appendPair(pairs, Form::SystemPaths, "/photos/trip/y", "/photos/trip/z");
    appendPair(pairs, Form::Paths, "/other/a", "/other/b");
    EXPECT_EQ(pairs.lines(), QStringList({"/photos/trip/y", "/photos/trip/z", "/other/a", "/other/b"}));
    EXPECT_EQ(pairs.folderCount(), 2);
}

TEST(JournalPairs, OnlyPlainAbsolutePathsAreTakenFromAJournal)
{
    const struct
    {
        const char *path;
        bool plain;
    } rows[] = {
        {"/", true},        {"/a/b", true}, {"/a/b/", true}, {"/a/..b/.c", true},
        {"", false},        {"a/b", false}, {"./a", false},  {"/a/./b", false},
        {"/a/../b", false}, {"/..", false}, {"/a/.", false}, {"/a/b/..", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(IsPlainAbsolutePath(row.path), row.plain) << row.path;
}
