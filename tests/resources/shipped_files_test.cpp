// The files shipped beside the program: the icon set is complete and readable, and the help
// pages exist under every name the program opens, link only to each other and read offline.
#include "qt_printers.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString Resources = QStringLiteral(TORVANE_SOURCE_DIR "/resources/");

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Mean colourfulness of the visible pixels of one half: how far the channels lie apart.
double saturation(const QImage &image, int x0, int width)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128)
                continue;
            sum += qMax(qMax(c.red(), c.green()), c.blue()) - qMin(qMin(c.red(), c.green()), c.blue());
            ++count;
        }
    }
    return count ? sum / count : 0;
}

} // namespace

TEST(ShippedFiles, IconSetHoldsEveryButtonPictureWithTransparency)
{
    const QString set = Resources + QStringLiteral("Icons/Slate/");
    // The main window's buttons, then the editor's; the three with a disabled picture beside the
    // normal one are twice as wide.
    const struct
    {
        const char *name;
        bool twoImages;
    } pictures[] = {
        {"Remove", false},    {"Replace", false}, {"Insert", false}, {"Change", false},  {"Extension", false},
        {"Save", false},      {"Undo", true},     {"Exit", false},   {"Folder", false},  {"Files", false},
        {"Delete", true},     {"Tools", false},   {"About", false},  {"FAQ", false},     {"FolderUp", false},
        {"FolderBack", true}, {"Access", false},  {"OK", false},     {"Preview", false}, {"Back", false},
        {"Home", false},
    };
    QStringList expected;
    for (const auto &p : pictures) {
        const QString name = QString::fromLatin1(p.name) + QStringLiteral(".bmp");
        expected << name;
        SCOPED_TRACE(p.name);
        const QImage image(set + name, "BMP");
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(image.height(), 24);
        EXPECT_EQ(image.width(), p.twoImages ? 48 : 24);
        // The corners are see-through and the middle is drawn on.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, 23)), 0);
        int drawn = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(drawn, 24 * 24 / 5);
        if (p.twoImages) {
            // The disabled picture is the same drawing, grey.
            EXPECT_GT(saturation(image, 0, 24), 15.0);
            EXPECT_LT(saturation(image, 24, 24), 1.0);
            EXPECT_EQ(qAlpha(image.pixel(12, 12)) > 0, qAlpha(image.pixel(36, 12)) > 0);
        }
    }
    expected.sort();
    EXPECT_EQ(QDir(set).entryList(QDir::Files, QDir::Name), expected);
}

TEST(ShippedFiles, HelpPagesExistAndLinkOnlyToEachOther)
{
    const QString help = Resources + QStringLiteral("help/");
    // Every page name the program opens: the main window's, the editor's per operation, the
    // Special string, Preview and Options windows'.
    const QStringList opened = {
        QStringLiteral("How to use.htm"), QStringLiteral("Special string.htm"),
        QStringLiteral("Preview.htm"),    QStringLiteral("Options.htm"),
        QStringLiteral("Remove.htm"),     QStringLiteral("Replace.htm"),
        QStringLiteral("Insert.htm"),     QStringLiteral("Change.htm"),
        QStringLiteral("Change ext.htm"), QStringLiteral("Save.htm"),
    };
    const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    const QRegularExpression anchor(QStringLiteral("id=\"([^\"]*)\""));
    // Words for facilities this program does not have on this system.
    const QRegularExpression foreign(QStringLiteral("Windows|Recycle|Explorer|[Rr]egistry|\\.exe\\b|C:\\\\"));
    for (const QString &page : opened) {
        SCOPED_TRACE(page.toStdString());
        const QString text = readText(help + page);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains(QStringLiteral("href=\"help.css\"")));
        EXPECT_FALSE(foreign.match(text).hasMatch()) << foreign.match(text).captured().toStdString();
        for (auto it = reference.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            SCOPED_TRACE(target.toStdString());
            const QUrl url(target);
            // Relative references only: the pages are read without a network.
            EXPECT_TRUE(url.isRelative() && !target.startsWith(QStringLiteral("//")));
            const QString file = url.path(QUrl::FullyDecoded);
            const QString targetPage = file.isEmpty() ? page : file;
            EXPECT_TRUE(QFileInfo::exists(help + targetPage));
            if (url.hasFragment()) {
                QStringList ids;
                const QString targetText = readText(help + targetPage);
                for (auto a = anchor.globalMatch(targetText); a.hasNext();)
                    ids << a.next().captured(1);
                EXPECT_TRUE(ids.contains(url.fragment()));
            }
        }
    }
    // Nothing else is shipped but the stylesheet.
    QStringList all = opened;
    all << QStringLiteral("help.css");
    all.sort();
    EXPECT_EQ(QDir(help).entryList(QDir::Files, QDir::Name), all);
}
