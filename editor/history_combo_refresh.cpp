// The delayed preview refresh of the history combo boxes.
#include "history_combo_refresh.h"

#include "timer_util.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

HistoryComboRefresh::HistoryComboRefresh(QTimer *timer) : m_timer(timer) {}

void HistoryComboRefresh::setCombo(int code, QComboBox *combo)
{
    if (code >= 7 && code <= 12)
        m_combos[code - 7] = combo;
}

QComboBox *HistoryComboRefresh::combo(int code) const
{
    return code >= 7 && code <= 12 ? m_combos[code - 7].data() : nullptr;
}

void HistoryComboRefresh::Arm(int code)
{
    QComboBox *c = combo(code);
    if (!c)
        return;
    PendingComboCaret = c->lineEdit() ? c->lineEdit()->cursorPosition() : 0;
    PendingComboText = c->currentText();
    PendingComboCode = code;
    // A running timer keeps its first start: one tick per burst of edits.
    if (m_timer)
        startTimerIfInactive(m_timer);
}

void HistoryComboRefresh::Timer4Timer()
{
    if (m_timer)
        m_timer->stop();
    RefreshAfterComboEdit();
}

void HistoryComboRefresh::RefreshAfterComboEdit()
{
    const QPointer<QComboBox> c = combo(PendingComboCode);
    // A text changed again without an edit event since the arming is not refreshed.
    if (!c || c->currentText() != PendingComboText)
        return;
    auto putCaretBack = [this, c] {
        if (!c)
            return;
        c->setFocus();
        if (c->lineEdit())
            c->lineEdit()->setCursorPosition(PendingComboCaret);
    };
    if (PendingComboCode <= 9) {
        if (realtimePreview)
            realtimePreview();
        putCaretBack();
        return;
    }
    if (realtimePreview && rowChecked && rowChecked(PendingComboCode))
        realtimePreview();
    ComboChangeArmed = false;
    putCaretBack();
    ComboChangeArmed = true;
}
