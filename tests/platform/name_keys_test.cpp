// The folder order of names given as the system's bytes: the order compareFolderOrder gives
// and the one the folder reader's sort keys give, for names of any script or case and names
// that are not UTF-8.
#include "file_system.h"

#include "raw_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <unistd.h>

namespace {

// Names in the folder order: their UTF-16 units upper-cased one by one; names alike after that
// by their own units ("A" before "a"). A byte that is not UTF-8 stands as U+DC80..U+DCFF, a
// character beyond U+FFFF as two units from U+D800 on.
const std::vector<QByteArray> kFolderOrder = {
    // clang-format off
    "0", "10", "9", "A", "a", "a b", "AB", "Ab", "aB", "ab",
    "cafe", "CAF\xc3\x89", "caf\xc3\xa9", "caf\xff", // E, then É and é (U+00C9), then a stray byte
    // A long shared beginning, past which the keys' first bytes do not reach.
    "photo_2024-01-01_0000", "PHOTO_2024-01-01_000001.JPG", "photo_2024-01-01_000001.jpg",
    "photo_2024-01-01_000001_copy_1.jpg", "photo_2024-01-01_000001_copy_2.jpg",
    "photo_2024-01-01_000001_copy_\xc3\xa9", "photo_2024-01-01_000002.jpg",
    "photo_2024-01-01_00000\xc3\xa9", "photo_2024-01-01_00000\xff",
    "Z", "_", "~",
    "\xc3\x89", "\xc3\xa9", "\xc3\x9f", "\xc3\xbf", // É, é, ß (stays U+00DF), ÿ (U+0178)
    "\xce\xa9", "\xcf\x89", "\xe6\x97\xa5",          // Ω, ω, U+65E5
    "\xf0\x9f\x98\x80", "\xc3", "\xff",               // U+1F600 (D83D DE00), U+DCC3, U+DCFF
    "\xef\xbd\x81", "\xef\xbf\xbd",                  // U+FF41 (U+FF21), U+FFFD itself
    // clang-format on
};

} // namespace

TEST(FolderOrder, NamesOfAnyScriptOrCaseComeInOneOrder)
{
    for (size_t i = 0; i < kFolderOrder.size(); ++i) {
        for (size_t j = 0; j < kFolderOrder.size(); ++j) {
            const int c = compareFolderOrder(kFolderOrder[i], kFolderOrder[j]);
            ASSERT_EQ((c > 0) - (c < 0), (i > j) - (i < j))
                << kFolderOrder[i].toHex().constData() << " against " << kFolderOrder[j].toHex().constData();
        }
    }

    // The folder reader gives a folder of them in that order, made in another order: all of
    // them, and those sharing a long beginning alone (so the keys' first bytes lie past it).
    const auto sharing = [](const QByteArray &name) { return name.toLower().startsWith("photo_"); };
    std::vector<QByteArray> shared;
    std::copy_if(kFolderOrder.begin(), kFolderOrder.end(), std::back_inserter(shared), sharing);
    for (const std::vector<QByteArray> &names : {kFolderOrder, shared}) {
        SCOPED_TRACE(names.size());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QByteArray folder = QFile::encodeName(dir.path()) + '/';
        std::vector<QByteArray> creation = names;
        std::reverse(creation.begin(), creation.end());
        std::rotate(creation.begin(), creation.begin() + 3, creation.end());
        for (const QByteArray &name : creation)
            ASSERT_TRUE(writeAt(folder + name, name));
        std::vector<QByteArray> read;
        FolderReader reader;
        ASSERT_TRUE(reader.openAt(folder));
        for (FolderReader::Entry e; reader.next(e);)
            read.push_back(e.name.toByteArray());
        EXPECT_EQ(read, names);
        for (const QByteArray &name : names)
            ::unlink((folder + name).constData());
    }
}
