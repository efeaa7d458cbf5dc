// The Enter and Esc keys of a dialog's controls.
#include "dialog_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Sees each key press on the watched widgets before the widget does.
class KeyPressRoute : public QObject
{
public:
    KeyPressRoute(QObject *owner, std::function<void(QKeyEvent *)> keyDown)
        : QObject(owner), m_keyDown(std::move(keyDown))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Qt delivers the press already accepted; clearing the flag first makes an accept()
            // inside keyDown the only thing that stops the key, so keys the callback leaves alone
            // still reach the widget.
            key->ignore();
            m_keyDown(key);
            if (key->isAccepted())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QKeyEvent *)> m_keyDown;
};

} // namespace

bool IsEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QWidget *KeyReceiver(QWidget *box)
{
    QWidget *receiver = box;
    // Follows the chain of focus proxies to its end; a box without a proxy is its own receiver,
    // and a null box gives null.
    while (receiver && receiver->focusProxy())
        receiver = receiver->focusProxy();
    return receiver;
}

void WatchBoxKeys(QObject *filter, std::initializer_list<QWidget *> boxes)
{
    for (QWidget *box : boxes) {
        box->installEventFilter(filter);
        // The receiver needs a filter of its own, because keys handed to it do not pass through
        // the box's filter.
        if (QWidget *receiver = KeyReceiver(box); receiver != box)
            receiver->installEventFilter(filter);
    }
}

void DialogEnterEscape(QKeyEvent *event, const std::function<void()> &enter,
                       const std::function<void()> &escape)
{
    if (IsEnterKey(event)) {
        // Accepted here so that the filter set up by RouteKeyPresses keeps Return and Esc from the
        // focused control.
        event->accept();
        enter();
    } else if (event->key() == Qt::Key_Escape) {
        event->accept();
        escape();
    }
}

void RouteKeyPresses(QObject *owner, std::initializer_list<QWidget *> widgets,
                     std::function<void(QKeyEvent *)> keyDown)
{
    // The filter is a child of owner, so it is deleted together with owner.
    WatchBoxKeys(new KeyPressRoute(owner, std::move(keyDown)), widgets);
}
