// The editor's shortcuts, and the input boxes that give way to them.
#include "editor_hot_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace {

// Ctrl+R, Ctrl+P, Ctrl+E.
int hotKeyId(const QKeyEvent *key)
{
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) !=
        Qt::ControlModifier)
        return -1;
    switch (key->key()) {
    case Qt::Key_R:
        return 0;
    case Qt::Key_P:
        return 1;
    case Qt::Key_E:
        return 2;
    default:
        return -1;
    }
}

} // namespace

EditorHotKeys::EditorHotKeys(QWidget *owner, std::function<bool(const QWidget *window)> ours,
                             std::function<void(int id)> activated)
    : m_ours(std::move(ours))
{
    const Qt::Key keys[] = {Qt::Key_R, Qt::Key_P, Qt::Key_E};
    for (int id = 0; id < 3; ++id) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | keys[id]), owner);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, [activated, id] { activated(id); });
    }
    qApp->installEventFilter(this);
}

EditorHotKeys::~EditorHotKeys()
{
    qApp->removeEventFilter(this);
}

bool EditorHotKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    // The editing keys of an input box give way to the editor's three shortcuts.
    auto *key = static_cast<QKeyEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && hotKeyId(key) >= 0 && m_ours(widget->window())) {
        key->ignore();
        return true;
    }
    return false;
}
