// The current-name display: its selection across focus changes and its mouse signals.
#include "current_name_display.h"

#include "qt_printers.h"

#include <QApplication>
#include <QSignalSpy>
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

    // A point of the display where a press puts the caret before the character at position.
    QPoint at(int position) const
    {
        const int y = display->height() / 2;
        for (int x = 0; x < display->width(); ++x) {
            if (display->cursorPositionAt(QPoint(x, y)) == position)
                return {x, y};
        }
        ADD_FAILURE() << "no point for position " << position;
        return {0, y};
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

TEST(CurrentNameDisplay, MouseSelectsAndSignals)
{
    DisplayWindow w;
    QSignalSpy pressed(w.display, &CurrentNameDisplay::mousePressed);
    QSignalSpy moved(w.display, &CurrentNameDisplay::mouseMoved);
    QSignalSpy left(w.display, &CurrentNameDisplay::mouseLeft);
    const int n = int(w.display->text().size());

    // A press before the first and after the last character puts the caret at either end
    // before the signal goes out.
    const struct
    {
        int position;
    } ends[] = {{0}, {n}, {5}};
    for (const auto &c : ends) {
        SCOPED_TRACE(c.position);
        int caretAtSignal = -1;
        const auto connection = QObject::connect(w.display, &CurrentNameDisplay::mousePressed,
                                                 [&] { caretAtSignal = w.display->cursorPosition(); });
        QTest::mouseClick(w.display, Qt::LeftButton, {}, w.at(c.position));
        QObject::disconnect(connection);
        EXPECT_EQ(caretAtSignal, c.position);
    }
    EXPECT_EQ(pressed.count(), 3);

    // A drag selects, each move is signalled.
    QTest::mousePress(w.display, Qt::LeftButton, {}, w.at(0));
    QTest::mouseMove(w.display, w.at(3));
    QTest::mouseMove(w.display, w.at(7));
    QTest::mouseRelease(w.display, Qt::LeftButton, {}, w.at(7));
    EXPECT_EQ(w.display->selectedText(), QStringLiteral("holiday"));
    EXPECT_GE(moved.count(), 2);

    // A right click keeps caret and selection and is no selection press.
    pressed.clear();
    QTest::mouseClick(w.display, Qt::RightButton, {}, w.at(10));
    EXPECT_EQ(w.display->selectedText(), QStringLiteral("holiday"));
    EXPECT_EQ(pressed.count(), 0);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.display, &leave);
    EXPECT_EQ(left.count(), 1);
}
