// The caret memory of the input boxes and the splice of a special string into them.
#include "special_string_splice.h"

#include "string_symbols_window.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>

CaretRange ClampCaretRange(CaretRange range, int textLength)
{
    const int start = std::clamp(range.start, 0, std::max(textLength, 0));
    const int length = std::clamp(range.length, 0, std::max(textLength, 0) - start);
    return {start, length};
}

SpliceResult SpliceText(const QString &text, CaretRange range, const QString &insert)
{
    const CaretRange r = ClampCaretRange(range, int(text.size()));
    return {text.left(r.start) + insert + text.mid(r.start + r.length), r.start + int(insert.size())};
}

InputCaretTracker::InputCaretTracker(QLineEdit *edit, QWidget *mouseArea) : QObject(edit), m_edit(edit)
{
    setObjectName(QStringLiteral("InputCaretTracker"));
    // A caret moved by the program (a new text, a splice) is followed whether or not the box has
    // the focus; a selection change only while it has, since losing the focus drops the selection.
    connect(edit, &QLineEdit::cursorPositionChanged, this, &InputCaretTracker::update);
    connect(edit, &QLineEdit::selectionChanged, this, [this] {
        if (m_edit->hasFocus())
            update();
    });
    edit->installEventFilter(this);
    if (mouseArea && mouseArea != edit)
        mouseArea->installEventFilter(this);
    update();
}

InputCaretTracker *InputCaretTracker::attach(QComboBox *combo)
{
    if (InputCaretTracker *existing = of(combo))
        return existing;
    if (!combo || !combo->lineEdit())
        return nullptr;
    return new InputCaretTracker(combo->lineEdit(), combo);
}

InputCaretTracker *InputCaretTracker::of(QComboBox *combo)
{
    if (!combo || !combo->lineEdit())
        return nullptr;
    return combo->lineEdit()->findChild<InputCaretTracker *>(QString(), Qt::FindDirectChildrenOnly);
}

CaretRange InputCaretTracker::current() const
{
    return ClampCaretRange(m_range, int(m_edit->text().size()));
}

void InputCaretTracker::update()
{
    if (m_edit->hasSelectedText())
        m_range = {m_edit->selectionStart(), int(m_edit->selectedText().size())};
    else
        m_range = {m_edit->cursorPosition(), 0};
}

bool InputCaretTracker::eventFilter(QObject *watched, QEvent *event)
{
    // After a key has taken effect, and when the mouse leaves the box, while the box has the
    // focus (without it the box shows no selection that could be taken).
    if ((event->type() == QEvent::KeyRelease || event->type() == QEvent::Leave) && m_edit->hasFocus())
        update();
    return QObject::eventFilter(watched, event);
}

void SpliceIntoCombo(QComboBox *combo, const QString &insert)
{
    InputCaretTracker *tracker = InputCaretTracker::attach(combo);
    if (!tracker || insert.isEmpty())
        return;
    const SpliceResult result = SpliceText(combo->lineEdit()->text(), tracker->remembered(), insert);
    combo->setEditText(result.text);
    combo->lineEdit()->setCursorPosition(result.caret);
    tracker->remember({result.caret, 0});
}

bool InsertSpecialString(TForm3 &chooser, QComboBox *combo)
{
    chooser.Execute();
    const QString text = chooser.ChosenSpecialString();
    if (text.isEmpty())
        return false;
    SpliceIntoCombo(combo, text);
    return true;
}
