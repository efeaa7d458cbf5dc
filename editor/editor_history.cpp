// The editor's six history combos: their shared list of the strings used in earlier runs, the
// delayed preview refresh after an edit in them, the caret each remembers, and the Special
// buttons that put a chosen special string at that caret.
#include "editor_window.h"

#include "ui_editor_change_page.h"
#include "ui_editor_insert_page.h"
#include "ui_editor_replace_page.h"
#include "ui_editor_window.h"

#include "editor_state.h"
#include "history_combo_refresh.h"
#include "input_history.h"
#include "job_guard.h"
#include "main_state.h"
#include "name_text.h"
#include "special_string_splice.h"
#include "string_symbols_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

// Ties the six history combos to the input history and to a HistoryComboRefresh that delays the
// preview refresh after an edit, driven by Timer4. Each combo has a code from 7 to 12, used to arm
// the refresh; rowChecked maps codes to Insert-page check boxes. A change handler either clears
// the preview list for empty text or arms the delay, and Timer4Timer stops the timer and runs the
// refresh unless a job runs. connectHistoryCombos must run after the page widgets exist and before
// any member uses m_comboRefresh. AddUsedStringsToHistory gathers the texts of the shown pages
// into the history after a run.
void TForm1::connectHistoryCombos()
{
    Ui::InsertPage &n = *m_insert;
    // The master list first, then its copies in the order they are filled.
    inputHistory().setCombos(
        {n.ComboBox10, n.ComboBox11, n.ComboBox12, m_replace->ComboBox8, m_change->ComboBox7, n.ComboBox9});

    // The refresh object gets Timer4 and two callbacks: the preview itself and the check of an
    // Insert row.
    m_comboRefresh = std::make_unique<HistoryComboRefresh>(Timer4);
    HistoryComboRefresh &refresh = *m_comboRefresh;
    refresh.realtimePreview = [this] { RealtimePreview(); };
    refresh.rowChecked = [this](int code) {
        const Ui::InsertPage &p = *m_insert;
        // Codes 10 and 11 map to CheckBox2 and CheckBox3; any other code, 12 included, to
        // CheckBox4.
        return code == 10   ? p.CheckBox2->isChecked()
               : code == 11 ? p.CheckBox3->isChecked()
                            : p.CheckBox4->isChecked();
    };
    const std::tuple<int, QComboBox *, void (TForm1::*)()> combos[] = {
        {7, m_change->ComboBox7, &TForm1::ComboBox7Change},
        {8, m_replace->ComboBox8, &TForm1::ComboBox8Change},
        {9, n.ComboBox9, &TForm1::ComboBox9Change},
        {10, n.ComboBox10, &TForm1::ComboBox10Change},
        {11, n.ComboBox11, &TForm1::ComboBox11Change},
        {12, n.ComboBox12, &TForm1::ComboBox12Change},
    };
    for (const auto &[code, combo, handler] : combos) {
        refresh.setCombo(code, combo);
        // Each box keeps its caret and selection for a special string, also when a button
        // takes the focus from it.
        InputCaretTracker::attach(combo);
        // A typed edit and a pick from the list both run the combo's change handler; textEdited
        // fires only for user edits, so text set by code arms nothing.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, handler);
        connect(combo, &QComboBox::activated, this, handler);
    }
    // On a pick ComboBox7 also collapses the current name's selection, after its change handler.
    connect(m_change->ComboBox7, &QComboBox::activated, this, &TForm1::ComboBox7Click);
}

void TForm1::LoadHistoryLists()
{
    inputHistory().LoadHistoryLists();
}

void TForm1::AddUsedStringsToHistory()
{
    const Ui::InsertPage &n = *m_insert;
    RunInputs in;
    // A page's texts count only while its panel shows; the Insert row flags and texts are read
    // whichever Insert mode is chosen.
    in.insertPage = !ui->Panel2->isHidden();
    in.insertToPosition = n.RadioButton9->isChecked();
    in.head = n.CheckBox2->isChecked();
    in.end = n.CheckBox3->isChecked();
    in.cursor = n.CheckBox4->isChecked();
    in.headText = n.ComboBox10->currentText();
    in.endText = n.ComboBox11->currentText();
    in.cursorText = n.ComboBox12->currentText();
    in.insertText = n.ComboBox9->currentText();
    in.replacePage = !ui->Panel6->isHidden();
    in.replaceText = m_replace->ComboBox8->currentText();
    in.changePage = !ui->Panel7->isHidden();
    in.changeText = m_change->ComboBox7->currentText();
    inputHistory().AddStringsToHistory(UsedStringsOfRun(in));
}

void TForm1::InsertSpecialString(QComboBox *combo)
{
    // Without a chooser or a combo, or while a job runs, nothing is inserted.
    if (!m_chooser || !combo || JobRunning())
        return;
    ::InsertSpecialString(*m_chooser, combo);
    // After the insertion a refresh runs only with realtime on and something to preview: Replace
    // needs Edit20 filled, Insert with RadioButton9 checked needs one of its three rows checked,
    // and the combo must not be empty.
    if (!realtimeOn())
        return;
    const QString &op = mainState().CurrentOperation;
    if (op == QLatin1String("Replapart") && m_replace->Edit20->text().isEmpty())
        return;
    const Ui::InsertPage &n = *m_insert;
    if (op == QLatin1String("Addnewnum") && n.RadioButton9->isChecked() && !n.CheckBox2->isChecked() &&
        !n.CheckBox3->isChecked() && !n.CheckBox4->isChecked())
        return;
    if (combo->currentText().isEmpty())
        return;
    // The caret is saved before the refresh and restored after it, with the focus back in the
    // combo, so typing resumes where the string went in.
    const int caret = combo->lineEdit()->cursorPosition();
    RealtimePreview();
    combo->setFocus();
    combo->lineEdit()->setCursorPosition(caret);
}

void TForm1::Button8Click()
{
    if (!m_chooser || JobRunning())
        return;
    // The new name's own caret and selection, as they were before the button took the focus.
    if (::InsertSpecialString(*m_chooser, m_change->ComboBox7))
        ComboBox7Change(); // the changed text refreshes as an edit does
}

void TForm1::Timer4Timer()
{
    // Stopped first, so one edit gives one refresh; a refresh due while a job runs is dropped, not
    // retried.
    Timer4->stop();
    if (JobRunning())
        return;
    RefreshAfterComboEdit();
}

void TForm1::RefreshAfterComboEdit()
{
    m_comboRefresh->RefreshAfterComboEdit();
}

void TForm1::ComboBox7Change()
{
    if (!realtimeOn())
        return;
    // Blank text clears the list at once instead of waiting for the delay.
    if (trimBlanks(m_change->ComboBox7->currentText()).isEmpty())
        ClearPreviewList();
    else
        m_comboRefresh->Arm(7);
}

void TForm1::ComboBox8Change()
{
    // Only empty text clears the list here, not blanks; nothing happens while a preview runs or
    // Edit20 is empty.
    if (!realtimeOn() || editorState().PreviewRunning || m_replace->Edit20->text().isEmpty())
        return;
    if (m_replace->ComboBox8->currentText().isEmpty())
        ClearPreviewList();
    else
        m_comboRefresh->Arm(8);
}

void TForm1::ComboBox9Change()
{
    // An empty Edit4 leaves both the list and the delay untouched.
    if (!realtimeOn() || m_insert->Edit4->text().isEmpty())
        return;
    if (m_insert->ComboBox9->currentText().isEmpty())
        ClearPreviewList();
    else
        m_comboRefresh->Arm(9);
}

void TForm1::ComboBox10Change()
{
    // Codes 10 to 12 arm only while ComboChangeArmed is set, and never clear the list.
    if (m_comboRefresh->ComboChangeArmed && realtimeOn())
        m_comboRefresh->Arm(10);
}

void TForm1::ComboBox11Change()
{
    if (m_comboRefresh->ComboChangeArmed && realtimeOn())
        m_comboRefresh->Arm(11);
}

void TForm1::ComboBox12Change()
{
    if (m_comboRefresh->ComboChangeArmed && realtimeOn())
        m_comboRefresh->Arm(12);
}

void TForm1::ComboBox7Click()
{
    collapseNameSelection();
}
