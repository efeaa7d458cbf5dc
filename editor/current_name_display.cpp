// The current-name display.
#include "current_name_display.h"

CurrentNameDisplay::CurrentNameDisplay(QWidget *parent) : QLineEdit(parent)
{
    // The line is read-only and frameless, so the user can select text in it but not edit it.
    setReadOnly(true);
    setFrame(false);
}

void CurrentNameDisplay::collapseSelection()
{
    // With no selection the caret stays where it was.
    if (hasSelectedText())
        setCursorPosition(selectionStart());
}
