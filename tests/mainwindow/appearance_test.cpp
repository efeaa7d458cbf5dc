// The main window's appearance services: an icon set's pictures (two-picture bitmaps split
// into normal and disabled), the QuickStart guide's step texts, and the help page of the
// window in front.
#include "program_fixture.h"

#include "icon_sets.h"
#include "main_window.h"
#include "options_window.h"
#include "preview_window.h"
#include "program_windows.h"
#include "quickstart_window.h"
#include "string_symbols_window.h"
#include "url_catcher.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

namespace {

// A bitmap of two halves, each of one colour.
void writeBitmap(const QString &path, QSize size, QColor left, QColor right)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(left);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixelColor(x, y, right);
    ASSERT_TRUE(image.save(path, "BMP"));
}

// The one picture an icon holds for a mode: its size and the colours of its left and right
// edges; an empty size when the icon holds none for that mode.
struct Shown
{
    QSize size;
    QColor left, right;
    bool operator==(const Shown &) const = default;
};

void PrintTo(const Shown &s, std::ostream *os)
{
    *os << s.size.width() << "x" << s.size.height() << " " << s.left.name().toStdString() << "|"
        << s.right.name().toStdString();
}

Shown shown(const QIcon &icon, QIcon::Mode mode)
{
    const QList<QSize> sizes = icon.availableSizes(mode);
    if (sizes.isEmpty())
        return Shown();
    const QImage image = icon.pixmap(sizes.first(), mode).toImage();
    const int y = image.height() / 2;
    return {image.size(), image.pixelColor(0, y), image.pixelColor(image.width() - 1, y)};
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
    const QColor red(Qt::red), blue(Qt::blue), yellow(Qt::yellow);
    writeBitmap(set + QStringLiteral("Undo.bmp"), {48, 24}, red, blue);
    writeBitmap(set + QStringLiteral("FolderBack.bmp"), {32, 16}, blue, red);
    writeBitmap(set + QStringLiteral("Remove.bmp"), {48, 24}, red, blue);
    makeFile(set + QStringLiteral("About.bmp"), "not a picture");

    // The picture file, then what the button shows, normal and disabled. A button whose file
    // is missing or no picture keeps its yellow one.
    const struct
    {
        const char *name;
        Shown normal;
        Shown disabled;
    } rows[] = {
        {"Undo", {{24, 24}, red, red}, {{24, 24}, blue, blue}},
        {"FolderBack", {{16, 16}, blue, blue}, {{16, 16}, red, red}},
        {"Remove", {{48, 24}, red, blue}, {}}, // one picture: taken whole, whatever its width
        {"Tools", {{16, 16}, yellow, yellow}, {}},
        {"About", {{16, 16}, yellow, yellow}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QToolButton button;
        QPixmap before(16, 16);
        before.fill(yellow);
        button.setIcon(QIcon(before));
        LoadGlyph(&button, QString::fromLatin1(row.name));
        EXPECT_EQ(shown(button.icon(), QIcon::Normal), row.normal);
        EXPECT_EQ(shown(button.icon(), QIcon::Disabled), row.disabled);
    }
}

TEST_F(Appearance, GuideStepTextsSplitAtTheFirstColon)
{
    const QString fullWidth(QChar(0xFF1A));
    // The step text, then the heading ("" = the design heading stays) and the body.
    const struct
    {
        QString text;
        QString heading;
        QString body;
    } rows[] = {
        {QStringLiteral("STEP 1: Click 'Folder'"), QStringLiteral("STEP 1:"),
         QStringLiteral("Click 'Folder'")},
        {QStringLiteral("STEP 2:Choose: then go "), QStringLiteral("STEP 2:"),
         QStringLiteral("Choose: then go")},
        // The plain colon is looked for first, wherever the full-width one stands.
        {QStringLiteral("A") + fullWidth + QStringLiteral(" b"), QStringLiteral("A") + fullWidth,
         QStringLiteral("b")},
        {QStringLiteral("A") + fullWidth + QStringLiteral("b: c"),
         QStringLiteral("A") + fullWidth + QStringLiteral("b:"), QStringLiteral("c")},
        {QStringLiteral("  no colon at all\t"), QString(), QStringLiteral("no colon at all")},
        {QStringLiteral(": starts with one"), QString(), QStringLiteral("starts with one")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        QString heading = QStringLiteral("old"), body = QStringLiteral("old");
        SplitGuideStep(row.text, heading, body);
        EXPECT_EQ(heading, row.heading);
        EXPECT_EQ(body, row.body);
    }
}

TEST_F(Appearance, HelpOpensThePageOfTheWindowInFront)
{
    const QString help = programFolder() + QStringLiteral("help/");
    QDir().mkpath(help);
    for (const char *page : {"How to use.htm", "Special string.htm", "Preview.htm", "Options.htm"})
        makeFile(help + QString::fromLatin1(page), "<html></html>");
    UrlCatcher urls;
    start();
    ProgramWindows &w = forms();
    enum Window { Chooser = 1, Preview = 2, Options = 4 };
    // Who asks for help (the main window's F1 or Help button, or another window's help key),
    // the windows shown, and the page opened.
    const struct
    {
        const char *asker;
        int shown;
        const char *page;
    } rows[] = {
        {"main", 0, "How to use.htm"},
        {"main", Options, "Options.htm"},
        {"options", Options, "Options.htm"},
        {"preview", Preview | Options, "Preview.htm"},
        {"main", Chooser | Preview, "Special string.htm"},
        {"chooser", Chooser | Preview | Options, "Special string.htm"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.asker) + " " + std::to_string(row.shown));
        const std::pair<QWidget *, Window> windows[] = {
            {w.Form3, Chooser}, {w.Form6, Preview}, {w.Form7, Options}};
        for (const auto &[window, bit] : windows)
            window->setVisible(row.shown & bit);
        const QString asker = QString::fromLatin1(row.asker);
        if (asker == QLatin1String("main"))
            main->SpeedButton13Click();
        else if (asker == QLatin1String("options"))
            emit w.Form7->helpRequested();
        else if (asker == QLatin1String("preview"))
            emit w.Form6->helpRequested();
        else
            emit w.Form3->HelpRequested();
        EXPECT_EQ(urls.take(), QStringList{help + QString::fromLatin1(row.page)});
        for (const auto &[window, bit] : windows)
            window->hide();
    }

    // A page missing from the help folder opens nothing.
    QFile::remove(help + QStringLiteral("How to use.htm"));
    main->SpeedButton13Click();
    EXPECT_EQ(urls.take(), QStringList());
}
