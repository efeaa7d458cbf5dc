// The main window's appearance services: an icon set's pictures (two-picture bitmaps split
// into normal and disabled), the QuickStart guide's step texts, the help page of the window
// in front, and the web pages' addresses.
#include "program_fixture.h"

#include "help_pages.h"
#include "icon_sets.h"
#include "language_table.h"
#include "main_window.h"
#include "options_window.h"
#include "preview_window.h"
#include "program_windows.h"
#include "quickstart_window.h"
#include "string_symbols_window.h"
#include "url_catcher.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// The colour in the middle of the picture an icon shows in a mode, with the picture's width;
// "none" when the icon holds no picture of its own for the mode.
QString shown(const QIcon &icon, QIcon::Mode mode)
{
    const QList<QSize> sizes = icon.availableSizes(mode);
    if (sizes.isEmpty())
        return QStringLiteral("none");
    const QImage image = icon.pixmap(sizes.first(), mode).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2).name() + u' ' +
           QString::number(image.width());
}

} // namespace

class Appearance : public ProgramTest
{
};

TEST_F(Appearance, IconSetBitmapsOfTwoPicturesSplitIntoNormalAndDisabled)
{
    const QString set = programFolder() + QStringLiteral("Icons/Test/");
    QDir().mkpath(set);
    mainState().IconSetFolder = set;
    // Red on the left half, blue on the right.
    for (const auto &[name, size] :
         {std::pair{"Undo", QSize(48, 24)}, {"FolderBack", {32, 16}}, {"Remove", {48, 24}}}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int x = size.width() / 2; x < size.width(); ++x)
            for (int y = 0; y < size.height(); ++y)
                image.setPixelColor(x, y, Qt::blue);
        ASSERT_TRUE(image.save(set + QString::fromLatin1(name) + QStringLiteral(".bmp"), "BMP"));
    }
    makeFile(set + QStringLiteral("About.bmp"), "not a picture");
    // The picture file, then what the button shows, normal and disabled. A missing file or
    // one that is no picture leaves the button's own (yellow) picture.
    const char *const rows[][3] = {
        {"Undo", "#ff0000 24", "#0000ff 24"}, {"FolderBack", "#ff0000 16", "#0000ff 16"},
        {"Remove", "#0000ff 48", "none"}, // one picture, taken whole
        {"Tools", "#ffff00 16", "none"},      {"About", "#ffff00 16", "none"},
    };
    for (const auto &[name, normal, disabled] : rows) {
        SCOPED_TRACE(name);
        QToolButton button;
        QPixmap before(16, 16);
        before.fill(Qt::yellow);
        button.setIcon(QIcon(before));
        LoadGlyph(&button, QString::fromLatin1(name));
        EXPECT_EQ(shown(button.icon(), QIcon::Normal), QString::fromLatin1(normal));
        EXPECT_EQ(shown(button.icon(), QIcon::Disabled), QString::fromLatin1(disabled));
    }
}

TEST_F(Appearance, GuideStepTextsSplitAtTheFirstColon)
{
    // The step text, then the heading ("" = the design heading stays) and the body. "：" is the
    // full-width colon; the plain one is looked for first.
    const char *const rows[][3] = {
        {"STEP 1: Click 'Folder'", "STEP 1:", "Click 'Folder'"},
        {"STEP 2:Choose: then go ", "STEP 2:", "Choose: then go"},
        {"第1步： 选择", "第1步：", "选择"},
        {"A：b: c", "A：b:", "c"},
        {"  no colon at all\t", "", "no colon at all"},
        {": starts with one", "", "starts with one"},
    };
    for (const auto &[text, heading, body] : rows) {
        SCOPED_TRACE(text);
        QString h = QStringLiteral("old"), b = QStringLiteral("old");
        SplitGuideStep(QString::fromUtf8(text), h, b);
        EXPECT_EQ(h, QString::fromUtf8(heading));
        EXPECT_EQ(b, QString::fromUtf8(body));
    }
}

TEST_F(Appearance, GuideHasAFixedSizeAndOnlyACloseButton)
{
    start();
    TForm12 *guide = forms().Form12;
    EXPECT_EQ(guide->minimumSize(), QSize(343, 216));
    EXPECT_EQ(guide->maximumSize(), QSize(343, 216));
    const Qt::WindowFlags buttons =
        Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    EXPECT_EQ(guide->windowFlags() & buttons, Qt::WindowCloseButtonHint);
    // Texts that need more room than the design size get it; the size stays fixed.
    QStringList table = BuiltInTextLines();
    table.replaceInStrings(QRegularExpression(QStringLiteral("^\\[017\\].*")),
                           QStringLiteral("[017]STEP 1: ") + QStringLiteral("a long text ").repeated(40));
    mainState().LanguageLines = table;
    guide->ApplyGuideTexts();
    EXPECT_GT(guide->minimumHeight(), 216);
    EXPECT_EQ(guide->minimumSize(), guide->maximumSize());
}

TEST_F(Appearance, HelpOpensThePageOfTheWindowInFrontAndWebPagesTheirAddress)
{
    const QString help = programFolder() + QStringLiteral("help/");
    for (const char *page : {"How to use.htm", "Special string.htm", "Preview.htm", "Options.htm"})
        makeFile(help + QString::fromLatin1(page), "<html></html>");
    UrlCatcher urls;
    start();
    ProgramWindows &w = forms();
    QWidget *const windows[] = {w.Form3, w.Form6, w.Form7};
    // Which of the Special string, Preview and Options windows are shown, and the page opened.
    const std::pair<const char *, const char *> rows[] = {
        {"000", "How to use.htm"},     {"001", "Options.htm"},        {"011", "Preview.htm"},
        {"110", "Special string.htm"}, {"111", "Special string.htm"},
    };
    for (const auto &[visible, page] : rows) {
        SCOPED_TRACE(visible);
        for (int i = 0; i < 3; ++i)
            windows[i]->setVisible(visible[i] == '1');
        main->SpeedButton13Click();
        EXPECT_EQ(urls.take(), QStringList{help + QString::fromLatin1(page)});
    }
    // The Preview window's help key asks the main window.
    emit w.Form6->helpRequested();
    EXPECT_EQ(urls.take(), QStringList{help + QStringLiteral("Special string.htm")});
    for (QWidget *window : windows)
        window->hide();
    // A page missing from the help folder opens nothing.
    QFile::remove(help + QStringLiteral("How to use.htm"));
    main->SpeedButton13Click();
    EXPECT_EQ(urls.take(), QStringList());

    // Web pages: under "cn/" on a Chinese (PRC) system only.
    const QString site = QStringLiteral("https://kestrelmoor.example/torvane/");
    EXPECT_EQ(WebPageAddress(QStringLiteral("index"), 1033), site + QStringLiteral("index.html"));
    EXPECT_EQ(WebPageAddress(QStringLiteral("contact"), 2052), site + QStringLiteral("cn/contact.html"));
    EXPECT_EQ(WebPageAddress(QStringLiteral("index"), 1028), site + QStringLiteral("index.html"));
}
