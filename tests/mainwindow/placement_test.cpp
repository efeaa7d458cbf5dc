// The main window's placement and the folder history in the settings file.
#include "ini_file.h"
#include "placement.h"
#include "qt_printers.h"

#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

namespace {

class Placement : public ::testing::Test
{
protected:
    // The temporary folder must exist before any test writes its settings file there, so a failure
    // stops the test at once.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    IniFile ini() const { return IniFile(m_dir.filePath(QStringLiteral("Settings.ini"))); }

    // QTemporaryDir deletes the folder and its Settings.ini when the fixture is destroyed, so each
    // test starts with no stored keys.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(Placement, TheStoredPlacementIsTakenUnlessItsTopIsOffTheScreen)
{
    const struct
    {
        const char *form;
        bool maximized;
        QRect geometry;
        // The top the placement reports as stored; it can differ from geometry.top(), as the
        // Top=800 case shows.
        int savedTop;
    } cases[] = {
        {"Left=11\nTop=40\nWidth=900\nHeight=650\n", false, QRect(11, 40, 900, 650), 40},
        {"Left=11\nTop=799\n", false, QRect(11, 799, 626, 513), 799},
        {"Left=11\nTop=800\n", false, QRect(11, 172, 626, 513), 172},
        {"Top=5000\n", false, QRect(299, 172, 626, 513), 172},
        {"Left=x\nTop=\n", false, QRect(299, 172, 626, 513), 172},
        {"Maximize=1\nLeft=5\nTop=6\n", true, QRect(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        IniFile file = ini();
        // Each case starts from an empty file; otherwise keys from an earlier case, such as
        // Width=900, would still be read.
        QFile::remove(file.fileName());
        // A line such as "Top=" splits into the key Top and an empty value, which the reader must
        // treat like a missing value.
        const QStringList lines = QString::fromLatin1(c.form).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines)
            file.writeString(QStringLiteral("Form"), line.section(u'=', 0, 0), line.section(u'=', 1));
        // With 800 and 172, a stored Top of 799 is kept, while 800 or 5000 gives way to 172. A
        // missing or unreadable value falls back to the default geometry 299, 172, 626, 513.
        const StartPlacement p = ReadStartPlacement(file, 800, 172);
        EXPECT_EQ(p.maximized, c.maximized);
        EXPECT_EQ(p.geometry, c.geometry);
        EXPECT_EQ(p.savedTop, c.savedTop);
    }
}

TEST_F(Placement, TheFolderHistoryIsWrittenUpToItsSizeAndReadBackWithoutGaps)
{
    IniFile file = ini();
    // Folder0 to Folder5 and Folder7 are present, with no Folder6 between them.
    for (int i = 0; i < 6; ++i)
        file.writeString(QStringLiteral("Form"), QStringLiteral("Folder%1").arg(i),
                         QStringLiteral("/old/%1/").arg(i));
    file.writeString(QStringLiteral("Form"), QStringLiteral("Folder7"), QStringLiteral("/beyond/"));

    // With a size of 3, only /a/, the empty entry and /c/ are written, as Folder0 to Folder2; /d/
    // is dropped. An empty last folder writes no Lastfolder key.
    WriteFolderHistory(file, QString(), {"/a/", "", "/c/", "/d/"}, 3);
    EXPECT_EQ(file.readString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), QStringLiteral("-")),
              QStringLiteral("-"));
    // Keys 3 to 5 go; key 7, after the gap, stays.
    EXPECT_EQ(file.readSectionKeys(QStringLiteral("Form")),
              (QStringList{"Folder0", "Folder1", "Folder2", "Folder7"}));
    // Folder1 holds an empty value, and the reader skips it, so the list closes up to /a/, /c/.
    EXPECT_EQ(ReadFolderHistory(file, 10), (QStringList{"/a/", "/c/"}));
    EXPECT_EQ(ReadFolderHistory(file, 1), QStringList{"/a/"});

    WriteFolderHistory(file, QStringLiteral("/last/"), {}, 10);
    EXPECT_EQ(file.readString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), QString()),
              QStringLiteral("/last/"));
    EXPECT_EQ(ReadFolderHistory(file, 10), QStringList());

    // Top takes the saved top 99, not the rectangle's top 2, while Width comes from the rectangle.
    WritePlacement(file, false, QRect(1, 2, 3, 4), 99);
    EXPECT_EQ(file.readInteger(QStringLiteral("Form"), QStringLiteral("Top"), 0), 99);
    EXPECT_EQ(file.readInteger(QStringLiteral("Form"), QStringLiteral("Width"), 0), 3);
}

TEST(FitToScreens, APlacementOnAScreenStaysAndAnyOtherIsBroughtBack)
{
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    // Two screens side by side: 1280 x 800, and 1920 x 1080 to its right.
    const QList<QRect> screens{QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};
    const struct
    {
        const char *name;
        // The fields are 64-bit, so the int limits below can be passed without wrapping.
        qint64 left, top, width, height;
        QRect fitted;
    } cases[] = {
        {"on the first screen", 11, 40, 900, 650, QRect(11, 40, 900, 650)},
        {"on the second screen", 1500, 100, 1600, 900, QRect(1500, 100, 1600, 900)},
        {"100 pixels of the title bar show", -800, 0, 900, 650, QRect(-800, 0, 900, 650)},
        {"taller than its screen", 0, 0, 1200, 4000, QRect(0, 0, 1200, 800)},
        {"larger than its screen", 1300, 0, 5000, 4000, QRect(1300, 0, 1920, 1080)},
        {"title bar left of every screen", -2000, 40, 900, 650, QRect(-800, 40, 900, 650)},
        {"title bar above the screens", 100, -500, 900, 650, QRect(100, 0, 900, 650)},
        {"title bar below the first screen", 100, 790, 900, 500, QRect(100, 770, 900, 500)},
        {"far right of every screen", 9000, 50, 700, 500, QRect(3100, 50, 700, 500)},
        {"a narrow window shows all of its title bar", 1200, 10, 60, 60, QRect(1200, 10, 60, 60)},
        {"a narrow window off the screen", -500, 10, 60, 60, QRect(0, 10, 60, 60)},
        {"nothing sensible", 0, 0, 0, -5, QRect(0, 0, 1, 1)},
        {"the largest numbers", big, big, big, big, QRect(3100, 1050, 1920, 1080)},
        {"the smallest numbers", small, small, small, small, QRect(0, 0, 1, 1)},
    };
    // The kept region seems to be a 100-pixel-wide, 30-pixel-high strip of the title bar. For
    // example, 9000 becomes 3200 - 100 = 3100, and top 790 becomes 800 - 30 = 770.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitToScreens(c.left, c.top, c.width, c.height, screens), c.fitted);
    }
    // Without screens the numbers are only kept from overflowing.
    const QRect kept = FitToScreens(big, small, big, small, {});
    // Even with no screens, int max and int min must not overflow when the right and bottom edges
    // are computed.
    EXPECT_LT(kept.right(), big / 2);
    EXPECT_GT(kept.top(), small / 2);

    // The guide centred over a list far out.
    const QRect far(QPoint(big - 100, big - 50), QPoint(big, big));
    // A QRect built from two points includes both corners, so it is 101 by 51. Division truncates
    // toward zero: (101 - 343) / 2 = -121.
    EXPECT_EQ(CentreOver(far, QSize(343, 216)),
              QPoint(big - 100 + (101 - 343) / 2, big - 50 + (51 - 216) / 2));
    // The centring works out as 10 + (400 - 100) / 2 = 160 and 20 + (300 - 100) / 2 = 120.
    EXPECT_EQ(CentreOver(QRect(10, 20, 400, 300), QSize(100, 100)), QPoint(160, 120));
}

TEST_F(Placement, TheStoredPlacementIsFittedToTheScreensAndTheSavedTopFollows)
{
    IniFile file = ini();
    file.writeString(QStringLiteral("Form"), QStringLiteral("Left"), QStringLiteral("2147483647"));
    file.writeString(QStringLiteral("Form"), QStringLiteral("Top"), QStringLiteral("-2147483648"));
    file.writeString(QStringLiteral("Form"), QStringLiteral("Width"), QStringLiteral("2147483647"));
    file.writeString(QStringLiteral("Form"), QStringLiteral("Height"), QStringLiteral("2147483647"));
    // The size is cut to the 1280 by 800 screen. Left becomes 1280 - 100 = 1180, and the top is
    // raised to 0, which savedTop then follows.
    const StartPlacement p = ReadStartPlacement(file, 800, 172, {QRect(0, 0, 1280, 800)});
    EXPECT_EQ(p.geometry, QRect(1180, 0, 1280, 800));
    EXPECT_EQ(p.savedTop, 0);
}
