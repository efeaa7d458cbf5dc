// The editor's three shortcuts Ctrl+R (0), Ctrl+P (1) and Ctrl+E (2): shortcuts of this program
// only, never system-wide, which the input boxes of the editor's windows leave to it rather
// than take them for their own editing keys.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

class EditorHotKeys : public QObject
{
public:
    // owner: the editor, which owns the shortcuts (and outlives this object); ours: whether a window is one
    // of the editor's (the editor, its Preview window); activated: a shortcut's id when it fires.
    EditorHotKeys(QWidget *owner, std::function<bool(const QWidget *window)> ours,
                  std::function<void(int id)> activated);
    ~EditorHotKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(const QWidget *)> m_ours;
};
