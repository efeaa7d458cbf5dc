// The current-name display keeps its selection across focus and window changes.
#include "current_name_display.h"

#include "qt_printers.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The display under another box in a shown, active window.
struct DisplayWindow
{
    DisplayWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        display = new CurrentNameDisplay;
        other = new QLineEdit;
        layout->addWidget(display);
        layout->addWidget(other);
        display->setText(QStringLiteral("holiday_2024"));
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    CurrentNameDisplay *display = nullptr;
    QLineEdit *other = nullptr;
};

} // namespace

TEST(CurrentNameDisplay, SelectionSurvivesEveryFocusChange)
{
    const Qt::FocusReason reasons[] = {Qt::MouseFocusReason, Qt::TabFocusReason, Qt::BacktabFocusReason,
                                       Qt::ShortcutFocusReason, Qt::OtherFocusReason};
    DisplayWindow w;
    for (Qt::FocusReason reason : reasons) {
        SCOPED_TRACE(int(reason));
        w.display->setFocus(Qt::MouseFocusReason);
        w.display->setSelection(8, 4);
        w.other->setFocus(reason);
        ASSERT_TRUE(w.other->hasFocus());
        EXPECT_EQ(w.display->selStart(), 8);
        EXPECT_EQ(w.display->selLength(), 4);
        EXPECT_EQ(w.display->selectedText(), QStringLiteral("2024"));
    }
    // Another window comes to the front (a dialog, a message box) and goes again.
    {
        QWidget dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.display->selectedText(), QStringLiteral("2024"));

    // Without a selection the start is the caret.
    w.display->setCursorPosition(3);
    EXPECT_EQ(w.display->selStart(), 3);
    EXPECT_EQ(w.display->selLength(), 0);
    // Collapsing keeps the caret at the selection's start.
    w.display->setSelection(7, 3);
    w.display->collapseSelection();
    EXPECT_EQ(w.display->selStart(), 7);
    EXPECT_EQ(w.display->selLength(), 0);
}
