// The preview pass through the editor: realtime refreshes and the Preview button fill the
// Preview window with the names a rename would give, up to the limit with its notice, the
// notice of an empty pass, the subfolder of each row; "Show On" and the window's Rename
// button; the window's buttons fit their captions.
#include "run_fixture.h"

#include "preview_list_menu.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

class PreviewPassTest : public RunTest
{
};

TEST_F(PreviewPassTest, TheTriggersFillTheWindowWithTheNamesARenameWouldGive)
{
    makeFiles({QStringLiteral("a_x.txt"), QStringLiteral("b_x.txt"), QStringLiteral("c.txt")});
    QDir().mkpath(folder + QStringLiteral("sub"));
    makeFile(folder + QStringLiteral("sub/d_x.txt"));
    TForm6 *preview = forms().Form6;
    openOnFolder(Operation::Remove);
    editorState().PreviewSuppressed = true;

    const struct
    {
        const char *what;
        std::function<void()> act;
        QStringList old;
        QStringList renamed;
    } rows[] = {
        {"typing refreshes",
         [&] { type("Edit1", QStringLiteral("_x")); },
         {"a_x.txt", "b_x.txt"},
         {"a.txt", "b.txt"}},
        {"without the realtime option typing does not",
         [&] {
             setRealtimePreview(false);
             type("Edit1", QStringLiteral("_"));
         },
         {"a_x.txt", "b_x.txt"},
         {"a.txt", "b.txt"}},
        {"the Preview button always runs",
         [&] { clickPreview(); },
         {"a_x.txt", "b_x.txt"},
         {"ax.txt", "bx.txt"}},
        {"the limit and its notice",
         [&] {
             programOptions().Prenum = 1;
             clickPreview();
         },
         {"a_x.txt", GetLangText(175)},
         {"ax.txt", ""}},
        {"a pass without rows",
         [&] {
             programOptions().Prenum = 20;
             type("Edit1", QStringLiteral("zzz"));
             clickPreview();
         },
         {GetLangText(174)},
         {""}},
        {"subfolders first, each row with its place below the folder",
         [&] {
             setRealtimePreview(true);
             check("CheckBox33", true); // refreshes: the first preview ended the suppression
             type("Edit1", QStringLiteral("_x"));
         },
         {"sub/d_x.txt", "a_x.txt", "b_x.txt"},
         {"sub/d.txt", "a.txt", "b.txt"}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        r.act();
        EXPECT_EQ(previewOld(), r.old);
        EXPECT_EQ(previewNew(), r.renamed);
        EXPECT_TRUE(preview->isVisible());
        EXPECT_FALSE(editorState().PreviewRunning);
    }
    EXPECT_FALSE(editorState().PreviewSuppressed);
    EXPECT_EQ(entries(folder), QStringList({QStringLiteral("a_x.txt"), QStringLiteral("b_x.txt"),
                                            QStringLiteral("c.txt"), QStringLiteral("sub")}));

    // "Maximize the preview window when it shows".
    setOption(&ProgramOptions::PreviewMax, true);
    clickPreview();
    EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
    setOption(&ProgramOptions::PreviewMax, false);
    clickPreview();
    EXPECT_FALSE(preview->windowState() & Qt::WindowMaximized);

    // "Show On" puts the selected row's name into the current-name display.
    preview->List()->selectionModel()->select(preview->List()->model()->index(1, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auto *menu = editor->findChild<PreviewListMenu *>(QStringLiteral("PopupMenu3"));
    ASSERT_NE(menu, nullptr);
    menu->PopupMenu3Popup();
    menu->Transfer1->trigger();
    EXPECT_EQ(edit("RichEdit2")->text(), QStringLiteral("a_x"));
    EXPECT_EQ(edit("RichEdit2")->toolTip(), QStringLiteral("a_x.txt"));

    // The window's Rename button renames as the editor's does.
    preview->findChild<QToolButton *>(QStringLiteral("SpeedButton2"))->click();
    EXPECT_EQ(entries(folder), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                            QStringLiteral("c.txt"), QStringLiteral("sub")}));
    EXPECT_EQ(entries(folder + QStringLiteral("sub")), QStringList{QStringLiteral("d.txt")});
    // The run returned to the list: the next session's Preview window starts without these rows.
    EXPECT_EQ(preview->RowCount(), 0);
}

TEST_F(PreviewPassTest, TheButtonsOfThePreviewWindowFitTheirCaptions)
{
    for (const char *language : {"Deutsch", "English"}) {
        SCOPED_TRACE(language);
        stop();
        resetProgram(programFolder() + QStringLiteral("torvane"));
        startProgram(QString::fromLatin1(language));
        TForm6 *preview = forms().Form6;
        preview->ApplyLanguage();
        const int barWidth = preview->findChild<QWidget *>(QStringLiteral("Panel1"))->width();
        for (const char *name : {"SpeedButton2", "SpeedButton5", "SpeedButton1"}) {
            auto *button = preview->findChild<QToolButton *>(QString::fromLatin1(name));
            EXPECT_GE(button->width(), button->sizeHint().width())
                << name << " " << button->text().toStdString();
        }
        // Still flush with the bar's right edge.
        EXPECT_EQ(preview->findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->geometry().right(),
                  barWidth - 1);
    }
}
