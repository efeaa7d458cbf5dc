// The delayed preview refresh after an edit in one of the history combo boxes: the first edit
// starts the timer, later edits before its tick only replace what is pending, and the tick
// refreshes once, provided the combo still holds the text of its last edit.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QComboBox;
class QTimer;

// Codes of the combos: 7 ComboBox7 (Change), 8 ComboBox8 (Replace), 9 ComboBox9 (Insert to
// string), 10 ComboBox10 (HEAD), 11 ComboBox11 (END), 12 ComboBox12 (CURSOR).
class HistoryComboRefresh
{
public:
    // timer: the editor's Timer4 (100 ms). This object starts and stops it but does not connect
    // to it; the editor's tick handler calls Timer4Timer().
    explicit HistoryComboRefresh(QTimer *timer);

    void setCombo(int code, QComboBox *combo);
    QComboBox *combo(int code) const;

    // The preview refresh (RealtimePreview).
    std::function<void()> realtimePreview;
    // Whether the row of combo 10, 11 or 12 is checked (HEAD, END, CURSOR).
    std::function<bool(int code)> rowChecked;

    // While false the change handlers of ComboBox10..12 arm nothing (the tick sets the caret
    // of those combos with it cleared).
    bool ComboChangeArmed = true;
    int PendingComboCode = 0;
    int PendingComboCaret = 0;
    QString PendingComboText;

    // Remembers the combo's caret and text and starts the timer unless it runs already.
    void Arm(int code);
    // The tick: stops the timer, then RefreshAfterComboEdit.
    void Timer4Timer();
    void RefreshAfterComboEdit();

private:
    QPointer<QTimer> m_timer;
    QPointer<QComboBox> m_combos[6];
};
