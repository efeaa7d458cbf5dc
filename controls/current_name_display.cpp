// The current-name display.
#include "current_name_display.h"

#include <QFocusEvent>
#include <QMouseEvent>

CurrentNameDisplay::CurrentNameDisplay(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFrame(false);
    // The owner offers its own menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void CurrentNameDisplay::collapseSelection()
{
    if (hasSelectedText())
        setCursorPosition(selectionStart());
}

int CurrentNameDisplay::selStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int CurrentNameDisplay::selLength() const
{
    return int(selectedText().size());
}

bool CurrentNameDisplay::event(QEvent *event)
{
    // A line edit without the focus also drops its selection when its window becomes active
    // again (after a dialog, a message box, another window); the display keeps it.
    if (event->type() == QEvent::WindowActivate)
        return QWidget::event(event);
    return QLineEdit::event(event);
}

void CurrentNameDisplay::mousePressEvent(QMouseEvent *event)
{
    // The line edit leaves caret and selection alone for the right button.
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit mousePressed();
}

void CurrentNameDisplay::mouseMoveEvent(QMouseEvent *event)
{
    QLineEdit::mouseMoveEvent(event);
    emit mouseMoved();
}

void CurrentNameDisplay::leaveEvent(QEvent *event)
{
    QLineEdit::leaveEvent(event);
    emit mouseLeft();
}

void CurrentNameDisplay::focusOutEvent(QFocusEvent *event)
{
    // A line edit drops its selection when another control takes the focus; handing it the
    // reason of a window change keeps the selection and does the rest of the focus change.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    QFocusEvent kept(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QLineEdit::focusOutEvent(&kept);
}
