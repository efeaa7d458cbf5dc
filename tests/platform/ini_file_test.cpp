// The INI file object.
#include "ini_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(IniFile, Placeholder)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("a.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
}
