// The Preview window: rows and notices, texts and pictures, showing, the button bar, and the
// width it keeps.
#include "preview_fixture.h"

#include "fault_layer.h"
#include "language_table.h"

#include <QDir>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <cerrno>

namespace {

QString cell(const TForm6 &w, int row, int column)
{
    const QAbstractItemModel *m = w.List()->model();
    return m->data(m->index(row, column)).toString();
}

QToolButton *button(const TForm6 &w, const char *name)
{
    return w.findChild<QToolButton *>(QString::fromLatin1(name));
}

} // namespace

TEST_F(PreviewTest, RowsNoticesAndTheirTexts)
{
    TForm6 &w = *preview;
    w.AddRow(QStringLiteral("a.txt"), QStringLiteral("b.txt"));
    // A new name with a tab and a byte that is not valid UTF-8.
    const QString odd = QStringLiteral("sub/x\ty") + QChar(0xDCFF);
    w.AddRow(QStringLiteral("sub/line\nbreak.txt"), odd);
    w.AddNotice(GetLangText(175));

    ASSERT_EQ(w.RowCount(), 3);
    EXPECT_EQ(w.List()->model()->rowCount(), 3);
    EXPECT_EQ(w.RowNewNames(), (QStringList{"b.txt", odd, ""}));
    // The row keeps the name; the list shows it on one line.
    EXPECT_EQ(w.RowCaption(1), QStringLiteral("sub/line\nbreak.txt"));
    EXPECT_EQ(cell(w, 1, 0), QStringLiteral("sub/line\u240Abreak.txt"));
    EXPECT_EQ(cell(w, 1, 1), QStringLiteral("sub/x\u2409y\uFFFD"));
    EXPECT_EQ(cell(w, 2, 0), GetLangText(175));
    EXPECT_EQ(cell(w, 2, 1), QString());

    w.ClearRows();
    EXPECT_EQ(w.RowCount(), 0);
    EXPECT_TRUE(w.RowNewNames().isEmpty());
    EXPECT_EQ(w.List()->model()->rowCount(), 0);
}

TEST_F(PreviewTest, ShowingSetsStateTextsAndPicturesOnce)
{
    TForm6 &w = *preview;
    bool maximize = true;
    PreviewLinks links;
    links.MaximizeOption = [&] { return maximize; };
    w.SetLinks(links);

    w.show();
    EXPECT_TRUE(w.isMaximized());
    EXPECT_TRUE(editorState().PreviewLanguageApplied);
    EXPECT_TRUE(editorState().PreviewIconsApplied);
    const QAbstractItemModel *m = w.List()->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Old filenames"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("New filenames preview"));
    const char *const texts[][3] = {
        {"SpeedButton2", "Rename", "Finish edit and execute rename"},
        {"SpeedButton1", "Close", "Close Preview"},
        {"SpeedButton5", "Options", "Change options"}, // those of the main window's Options button
    };
    for (const auto &t : texts) {
        EXPECT_EQ(button(w, t[0])->text(), QString::fromUtf8(t[1]));
        EXPECT_EQ(button(w, t[0])->toolTip(), QString::fromUtf8(t[2]));
    }

    // Texts already applied are not set again at the next showing; the state follows the
    // option every time.
    button(w, "SpeedButton1")->setToolTip(QStringLiteral("kept"));
    w.hide();
    maximize = false;
    w.show();
    EXPECT_FALSE(w.isMaximized());
    EXPECT_EQ(button(w, "SpeedButton1")->toolTip(), QStringLiteral("kept"));

    // A language change while hidden clears the flag: the next showing applies them.
    w.hide();
    editorState().PreviewLanguageApplied = false;
    w.show();
    EXPECT_EQ(button(w, "SpeedButton1")->toolTip(), QStringLiteral("Close Preview"));
}

TEST_F(PreviewTest, ButtonBarFollowsTheWidth)
{
    TForm6 &w = *preview;
    w.show();
    QWidget *panel = w.findChild<QWidget *>(QStringLiteral("Panel1"));
    for (int width : {280, 515, 731}) {
        SCOPED_TRACE(width);
        w.resize(width, 400);
        QCoreApplication::processEvents();
        ASSERT_EQ(panel->width(), width);
        EXPECT_EQ(button(w, "SpeedButton2")->x(), 0);
        EXPECT_EQ(button(w, "SpeedButton5")->x(), width / 2);
        EXPECT_EQ(button(w, "SpeedButton1")->geometry().right(), width - 1);
    }
}

TEST_F(PreviewTest, RenameAndSettingsWaitForARunningJob)
{
    TForm6 &w = *preview;
    bool job = false;
    PreviewLinks links;
    links.JobRunning = [&] { return job; };
    w.SetLinks(links);
    QSignalSpy rename(&w, &TForm6::renameRequested);
    QSignalSpy settings(&w, &TForm6::settingsRequested);

    for (bool running : {true, false}) {
        job = running;
        button(w, "SpeedButton2")->click();
        button(w, "SpeedButton5")->click();
    }
    EXPECT_EQ(rename.count(), 1);
    EXPECT_EQ(settings.count(), 1);
}

TEST_F(PreviewTest, F1AsksForHelp)
{
    TForm6 &w = *preview;
    QSignalSpy help(&w, &TForm6::helpRequested);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.List(), Qt::Key_F1);
    EXPECT_EQ(help.count(), 1);
}

TEST_F(PreviewTest, ClosingStoresTheNormalWidth)
{
    TForm6 &w = *preview;
    bool maximize = false;
    PreviewLinks links;
    links.MaximizeOption = [&] { return maximize; };
    w.SetLinks(links);

    // By the Close button.
    w.show();
    w.resize(333, 300);
    QCoreApplication::processEvents();
    button(w, "SpeedButton1")->click();
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(storedWidth(), 333);

    // By the title bar while maximised: the width it has when restored.
    maximize = true;
    w.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.isMaximized());
    ASSERT_NE(w.width(), 333);
    EXPECT_EQ(w.NormalWidth(), 333);
    w.close();
    EXPECT_EQ(storedWidth(), 333);

    // A settings file that cannot be written: the old width stays, an Error box says so,
    // the window closes.
    maximize = false;
    w.show();
    w.resize(444, 300);
    QCoreApplication::processEvents();
    {
        ScopedSystemCalls calls;
        calls.calls().write = [](int, const void *, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        };
        prompter->expectBoxes(1);
        w.close();
    }
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(storedWidth(), 333);
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_EQ(prompter->boxes.first().text,
              QStringLiteral("Could not save the file: ") + folder() + QStringLiteral("Settings.ini"));
    EXPECT_EQ(prompter->boxes.first().icon, BoxIcon::Error);

    // Closed again without having been on screen since (the editor's return after a save of
    // chosen files): the stored width stays.
    w.resize(280, 300);
    w.close();
    EXPECT_EQ(storedWidth(), 333);
}

TEST_F(PreviewTest, IconSetPicturesOnlyWhileASetIsActive)
{
    TForm6 &w = *preview;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    PreviewLinks links;
    links.RenameGlyph = [&] { return QIcon(red); };
    links.ExitGlyph = [&] { return QIcon(red); };
    links.OptionsGlyph = [] { return QIcon(); }; // no picture: the button keeps its own
    w.SetLinks(links);
    const auto key = [&](const char *name) { return button(w, name)->icon().cacheKey(); };
    const qint64 builtIn[] = {key("SpeedButton2"), key("SpeedButton1"), key("SpeedButton5")};

    // No set, a set whose folder is gone, then an active set.
    for (const char *set : {"", "Gone", "Slate"}) {
        SCOPED_TRACE(set);
        const bool active = QByteArray(set) == "Slate";
        mainState().IconSetName = QString::fromUtf8(set);
        mainState().IconSetFolder = *set ? folder() + QString::fromUtf8(set) + u'/' : QString();
        if (active)
            QDir().mkpath(mainState().IconSetFolder);
        w.ApplyIconSet();
        EXPECT_EQ(key("SpeedButton2") != builtIn[0], active);
        EXPECT_EQ(key("SpeedButton1") != builtIn[1], active);
        EXPECT_EQ(key("SpeedButton5"), builtIn[2]);
    }
}
