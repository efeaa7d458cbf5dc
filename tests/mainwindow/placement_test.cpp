// The main window's placement and the folder history in the settings file.
#include "ini_file.h"
#include "placement.h"
#include "qt_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Placement : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    IniFile ini() const { return IniFile(m_dir.filePath(QStringLiteral("Settings.ini"))); }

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
        QFile::remove(file.fileName());
        const QStringList lines = QString::fromLatin1(c.form).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines)
            file.writeString(QStringLiteral("Form"), line.section(u'=', 0, 0), line.section(u'=', 1));
        const StartPlacement p = ReadStartPlacement(file, 800, 172);
        EXPECT_EQ(p.maximized, c.maximized);
        EXPECT_EQ(p.geometry, c.geometry);
        EXPECT_EQ(p.savedTop, c.savedTop);
    }
}

TEST_F(Placement, TheFolderHistoryIsWrittenUpToItsSizeAndReadBackWithoutGaps)
{
    IniFile file = ini();
    for (int i = 0; i < 6; ++i)
        file.writeString(QStringLiteral("Form"), QStringLiteral("Folder%1").arg(i),
                         QStringLiteral("/old/%1/").arg(i));
    file.writeString(QStringLiteral("Form"), QStringLiteral("Folder7"), QStringLiteral("/beyond/"));

    WriteFolderHistory(file, QString(), {"/a/", "", "/c/", "/d/"}, 3);
    EXPECT_EQ(file.readString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), QStringLiteral("-")),
              QStringLiteral("-"));
    // Keys 3 to 5 go; key 7, after the gap, stays.
    EXPECT_EQ(file.readSectionKeys(QStringLiteral("Form")),
              (QStringList{"Folder0", "Folder1", "Folder2", "Folder7"}));
    EXPECT_EQ(ReadFolderHistory(file, 10), (QStringList{"/a/", "/c/"}));
    EXPECT_EQ(ReadFolderHistory(file, 1), QStringList{"/a/"});

    WriteFolderHistory(file, QStringLiteral("/last/"), {}, 10);
    EXPECT_EQ(file.readString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), QString()),
              QStringLiteral("/last/"));
    EXPECT_EQ(ReadFolderHistory(file, 10), QStringList());

    WritePlacement(file, false, QRect(1, 2, 3, 4), 99);
    EXPECT_EQ(file.readInteger(QStringLiteral("Form"), QStringLiteral("Top"), 0), 99);
    EXPECT_EQ(file.readInteger(QStringLiteral("Form"), QStringLiteral("Width"), 0), 3);
}
