// The current-name display: one read-only line showing a name whose parts are picked with the
// mouse. Its selection stays when the focus moves to another control, since the selection is
// read after the user has moved on (a button, another box). A right click opens the context
// menu without moving the caret or the selection.
#pragma once

#include <QLineEdit>

class CurrentNameDisplay : public QLineEdit
{
    Q_OBJECT
public:
    explicit CurrentNameDisplay(QWidget *parent = nullptr);

    // Selection length 0, the caret at the selection's start.
    void collapseSelection();
    // The selection's start (the caret when nothing is selected), 0-based, and its length.
    int selStart() const;
    int selLength() const;

signals:
    // The left button went down; the caret already stands at the pressed character.
    void mousePressed();
    // The mouse moved over the display (with or without a button held).
    void mouseMoved();
    // The mouse left the display.
    void mouseLeft();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
