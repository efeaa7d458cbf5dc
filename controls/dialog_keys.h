// Enter and Esc on a dialog's own controls: Enter (either key) runs the dialog's OK action,
// Esc its Cancel action, whatever control has the focus.
#pragma once

#include <QObject>

#include <functional>
#include <initializer_list>

class QKeyEvent;
class QWidget;

// Return or keypad Enter.
bool IsEnterKey(const QKeyEvent *event);

// The widget that receives the keys typed into a box: the box itself, or the widget that takes
// the focus for it (an editable combo box takes it for its line edit, gets the keys and hands
// them to the line edit past the line edit's event filters).
QWidget *KeyReceiver(QWidget *box);
// Filters the events of the boxes and of the widgets that receive their keys.
void WatchBoxKeys(QObject *filter, std::initializer_list<QWidget *> boxes);

// Runs `enter` for Return or keypad Enter and `escape` for Esc, and accepts the key; any other
// key is left as it came.
void DialogEnterEscape(QKeyEvent *event, const std::function<void()> &enter,
                       const std::function<void()> &escape);

// Hands every key press on the given widgets to `keyDown` first; a key that keyDown accepts
// goes no further. The filter belongs to `owner`.
void RouteKeyPresses(QObject *owner, std::initializer_list<QWidget *> widgets,
                     std::function<void(QKeyEvent *)> keyDown);
