// Putting a chosen special string into an input box: the caret and selection each box
// remembers, and the splice at them.
#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;
class TForm3;

// A caret position (0-based) and the length of the selection that starts there.
struct CaretRange
{
    int start = 0;
    int length = 0;
    bool operator==(const CaretRange &) const = default;
};

// The range kept within a text of textLength characters.
CaretRange ClampCaretRange(CaretRange range, int textLength);

// The text with the characters of range (clamped to the text) replaced by insert, and the caret
// after the inserted text.
struct SpliceResult
{
    QString text;
    int caret = 0;
};
SpliceResult SpliceText(const QString &text, CaretRange range, const QString &insert);

// Remembers one input box's caret and selection: after every key, caret or selection change
// made while the box has the focus, at every text change made by the program, and when the mouse
// leaves the box. The selection the box drops when it loses the focus is kept, so that a button
// clicked next still finds it.
class InputCaretTracker : public QObject
{
    Q_OBJECT
public:
    // Follows edit; the tracker is a child of edit. mouseArea is the widget whose mouse leave
    // counts (the combo box for a combo's edit); null means the edit itself.
    explicit InputCaretTracker(QLineEdit *edit, QWidget *mouseArea = nullptr);

    // The tracker of a combo box's edit field, made on the first call.
    static InputCaretTracker *attach(QComboBox *combo);
    // The tracker attached to the combo box, or null.
    static InputCaretTracker *of(QComboBox *combo);

    CaretRange remembered() const { return m_range; }
    // The remembered range kept within the box's current text.
    CaretRange current() const;
    void remember(CaretRange range) { m_range = range; }
    // Takes the box's caret and selection as they are now.
    void update();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit;
    CaretRange m_range;
};

// Replaces the remembered range of the combo's text by insert (nothing happens for an empty
// insert) and puts the caret after it, with no selection. The combo's tracker is attached when
// it has none.
void SpliceIntoCombo(QComboBox *combo, const QString &insert);

// Opens the chooser modally and splices its placeholder into the combo at the remembered caret
// and selection. Returns whether something was inserted.
bool InsertSpecialString(TForm3 &chooser, QComboBox *combo);
