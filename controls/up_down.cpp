// The up-down control.
#include "up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UpDown::UpDown(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    // Both arrows repeat while held down, and they take no focus, so the keyboard stays in the
    // buddy edit.
    for (QToolButton *b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
    setFixedSize(16, 22);
}

void UpDown::setBuddy(QLineEdit *edit)
{
    m_buddy = edit;
}

int UpDown::position() const
{
    // The edit is read on every call; a number that parses becomes the last value (mutable for
    // that), so with range 0..100 an edit holding "150" gives 100, and one holding "abc" gives the
    // last number clamped.
    if (m_buddy) {
        bool ok = false;
        const int value = m_buddy->text().trimmed().toInt(&ok);
        if (ok)
            m_last = value;
    }
    return std::clamp(m_last, m_min, m_max);
}

void UpDown::setPosition(int value)
{
    // std::clamp requires minimum not above maximum.
    m_last = std::clamp(value, m_min, m_max);
    if (m_buddy)
        m_buddy->setText(QString::number(m_last));
}

void UpDown::step(int delta)
{
    // Stepping starts from what the edit holds now, so a typed "7" becomes "8" after the up arrow.
    setPosition(position() + delta);
}
