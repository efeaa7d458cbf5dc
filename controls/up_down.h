// An up-down control bound to an edit box: the arrows step the number in the edit, and
// the position is the edit's number kept within the control's range.
#pragma once

#include <QLineEdit>
#include <QWidget>

class QToolButton;

class UpDown : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
public:
    explicit UpDown(QWidget *parent = nullptr);

    void setBuddy(QLineEdit *edit);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    void setMinimum(int value) { m_min = value; }
    void setMaximum(int value) { m_max = value; }

    // The edit's number within [minimum, maximum]; the last valid position while the edit
    // holds no number.
    int position() const;
    // Writes the position (kept within the range) into the edit.
    void setPosition(int value);

private:
    void step(int delta);

    QLineEdit *m_buddy = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    int m_min = 0;
    int m_max = 100;
    mutable int m_last = 0;
};
