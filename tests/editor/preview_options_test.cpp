// The Preview window among the program's windows: its Settings button opens the Options
// window on the "Rename" page without restarting the main window's timer under the editor,
// and the Options window gives it a new language.
#include "program_fixture.h"

#include "editor_state.h"
#include "main_window.h"
#include "options_window.h"
#include "preview_window.h"
#include "program_windows.h"
#include "string_symbols_window.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

class PreviewAmongWindows : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        // Waiting for the first tick lets the main window's timer run once before the test stops
        // and inspects Timer2.
        ASSERT_TRUE(waitForFirstTick());
    }
    void TearDown() override
    {
        // The test changes the operation; it goes back to Browse before the base fixture's
        // teardown.
        mainState().CurrentOperation = Operation::Browse;
        ProgramTest::TearDown();
    }

    TForm6 *preview() const { return forms().Form6; }
    TForm7 *options() const { return forms().Form7; }
    QToolButton *previewButton(const char *name) const
    {
        return preview()->findChild<QToolButton *>(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(PreviewAmongWindows, SettingsOpensTheRenamePageAndTheTimerWaitsForTheEditor)
{
    const struct
    {
        Operation operation;
        bool timerAfterClose;
    } cases[] = {{Operation::Remove, false}, {Operation::Change, false}, {Operation::Browse, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.operation);
        mainState().CurrentOperation = c.operation;
        // Leaving the Options window on page 4 proves the Settings button selects page 1 itself
        // rather than reopening the last page shown.
        options()
            ->findChild<QTabWidget *>(QStringLiteral("PageControl1"))
            ->setCurrentIndex(4); // another page shown last
        // Stopping Timer2 first means its state after closing shows only what the Settings path
        // restarted: only the Browse case expects it running again.
        ui.Timer2->stop();
        // The defaults -1 and true make the checks fail if the queued lambda never runs.
        int page = -1;
        bool modal = false;
        bool timerWhileOpen = true;
        // The zero-delay shot runs inside the modal dialog's event loop, so it sees the window
        // open, records page, modality and timer, then closes it with Button2Click so that click()
        // can return.
        QTimer::singleShot(0, options(), [&] {
            page = options()->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentIndex();
            modal = options()->isModal() && options()->isVisible();
            timerWhileOpen = ui.Timer2->isActive();
            options()->Button2Click();
        });
        previewButton("SpeedButton5")->click();
        EXPECT_EQ(page, 1);
        EXPECT_TRUE(modal);
        EXPECT_FALSE(timerWhileOpen);
        EXPECT_EQ(ui.Timer2->isActive(), c.timerAfterClose);
    }
}

TEST_F(PreviewAmongWindows, ALanguageChosenInTheOptionsReachesThePreviewWindow)
{
    const auto header = [this] {
        return preview()->List()->model()->headerData(0, Qt::Horizontal).toString();
    };
    // Selects the row whose text equals the language and applies it with Button1Click; if no row
    // matches, the current row stays.
    const auto choose = [this](const QString &language) {
        options()->show();
        QListWidget *list = options()->findChild<QListWidget *>(QStringLiteral("ListView1"));
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() == language)
                list->setCurrentRow(i);
        }
        options()->Button1Click();
    };

    // Visible: the texts change at once.
    preview()->show();
    ASSERT_EQ(header(), QStringLiteral("Old filenames"));
    // Form3 is shown so its language flag is set; the change must clear that flag while the
    // visible Preview window gets the new texts at once.
    forms().Form3->FormShow();
    choose(QStringLiteral("Deutsch"));
    EXPECT_EQ(header(), QStringLiteral("Alte Dateinamen"));
    EXPECT_TRUE(editorState().PreviewLanguageApplied);
    EXPECT_FALSE(forms().Form3->ChooserLanguageApplied); // the Special string window's next opening

    // Hidden: at the next showing.
    preview()->hide();
    // While the window is hidden, the change only clears PreviewLanguageApplied; the header keeps
    // the German text until show() applies the Chinese one.
    choose(QStringLiteral("\u7b80\u4f53\u4e2d\u6587"));
    EXPECT_FALSE(editorState().PreviewLanguageApplied);
    EXPECT_EQ(header(), QStringLiteral("Alte Dateinamen"));
    preview()->show();
    EXPECT_EQ(header(), QStringLiteral("\u539f\u6587\u4ef6\u540d"));
}
