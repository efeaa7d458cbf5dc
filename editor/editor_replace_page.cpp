// The Replace page's handlers: replace a string or the length selected with the mouse; its
// texts, its part of the settings snapshot and what it gives the history and the current-name
// display.
#include "editor_replace_page.h"

#include "ui_editor_replace_page.h"

#include "editor_state.h"
#include "history_combo_refresh.h"
#include "input_history.h"
#include "run_driver.h"
#include "special_string_splice.h"

// The generated form is only created here; setUp builds it, so nothing may touch the form's
// widgets before setUp has run.
ReplacePage::ReplacePage(QWidget *parent) : EditorPage(parent), ui(std::make_unique<Ui::ReplacePage>()) {}

ReplacePage::~ReplacePage() = default;

void ReplacePage::setUp(PageLinks pageLinks)
{
    // The links are stored before the form is built because the combo refresh registration further
    // down reads them through links().
    setLinks(std::move(pageLinks));
    Ui::ReplacePage &p = *ui;
    p.setupUi(this);
    // Switching between two radios emits toggled twice, once off and once on; reacting only to the
    // one turning on runs the shared handler once per switch, and that handler reads which radio
    // is checked.
    for (QRadioButton *radio : {p.RadioButton18, p.RadioButton19})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton18Click();
        });
    for (QRadioButton *radio : {p.RadioButton20, p.RadioButton21})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton20Click();
        });
    // Case sensitivity and Only Leftest share one handler, because each only re-runs or clears the
    // preview.
    connect(p.CheckBox7, &QCheckBox::toggled, this, &ReplacePage::CheckBox7Click);
    connect(p.CheckBox27, &QCheckBox::toggled, this, &ReplacePage::CheckBox7Click);
    connect(p.Edit20, &QLineEdit::textChanged, this, &ReplacePage::Edit20Change);
    connect(p.Button4, &QPushButton::clicked, this, &ReplacePage::Button4Click);
    // The history combo offers its list without completing or inserting what is typed, and
    // keeps its caret and selection for a special string.
    p.ComboBox8->setCompleter(nullptr);
    p.ComboBox8->setInsertPolicy(QComboBox::NoInsert);
    InputCaretTracker::attach(p.ComboBox8);
    // The combo is registered under number 8, the same number ComboBox8Change passes to Arm.
    if (links().ComboRefresh)
        links().ComboRefresh->setCombo(8, p.ComboBox8);
    // textEdited reports typing only, and activated reports a pick from the list, so text set by
    // code starts no refresh.
    connect(p.ComboBox8->lineEdit(), &QLineEdit::textEdited, this, &ReplacePage::ComboBox8Change);
    connect(p.ComboBox8, &QComboBox::activated, this, &ReplacePage::ComboBox8Change);
    watchInputBoxes({p.Edit20, p.ComboBox8->lineEdit()});
}

void ReplacePage::applyLanguage()
{
    // The direction row, "Only Leftest" and the Special hint share their texts with the other
    // pages' rows of that kind.
    Ui::ReplacePage &p = *ui;
    applyTexts({{p.RadioButton18, 108},
                {p.Label24, 110},
                {p.CheckBox7, 106, 348},
                {p.CheckBox27, 87, 361},
                {p.RadioButton19, 109},
                {p.Label32, 84},
                {p.RadioButton20, 85},
                {p.RadioButton21, 86},
                {p.Label3, 111},
                {p.Button4, 121, 347}});
}

QWidget *ReplacePage::checkedInput(DriverInput input) const
{
    return pickInput(input, {{DriverInput::Edit20, ui->Edit20}, {DriverInput::ComboBox8, ui->ComboBox8}});
}

void ReplacePage::focusFirstInput()
{
    // Panel17 is the string mode's panel, which RadioButton18Click shows, so focus goes to the
    // old-string box there and to the new-string combo in mouse mode.
    if (!ui->Panel17->isHidden())
        ui->Edit20->setFocus();
    else
        ui->ComboBox8->setFocus();
}

ReplaceSettings ReplacePage::settings() const
{
    const Ui::ReplacePage &rp = *ui;
    ReplaceSettings replace;
    // Both strings are read whatever the mode; ByMouse and FromEnd come from the second radio of
    // each pair.
    replace.ByMouse = rp.RadioButton19->isChecked();
    replace.OldString = rp.Edit20->text();
    replace.CaseSensitive = rp.CheckBox7->isChecked();
    replace.OnlyLeftest = rp.CheckBox27->isChecked();
    replace.FromEnd = rp.RadioButton21->isChecked();
    replace.NewString = rp.ComboBox8->currentText();
    return replace;
}

QComboBox *ReplacePage::historyCombo() const
{
    return ui->ComboBox8;
}

void ReplacePage::addUsedInputs(RunInputs &inputs) const
{
    inputs.replacePage = !isHidden();
    inputs.replaceText = ui->ComboBox8->currentText();
}

QWidget *ReplacePage::autoCopyBox(int) const
{
    // The target is ignored: only string mode has a box to receive the copy, and mouse mode gets
    // nullptr.
    return ui->RadioButton18->isChecked() ? ui->Edit20 : nullptr;
}

bool ReplacePage::leaveRefreshWanted(int selectionLength) const
{
    // For example, a 3-character selection with new text "x" wants a refresh; a selection of
    // length 0 or an empty combo does not.
    return selectionLength > 0 && !ui->ComboBox8->currentText().isEmpty();
}

bool ReplacePage::renamesOnEnter(const QObject *watched) const
{
    return watched == ui->Edit20 || watched == ui->ComboBox8->lineEdit();
}

void ReplacePage::RadioButton18Click()
{
    Ui::ReplacePage &p = *ui;
    boldCheckedRadio({p.RadioButton18, p.RadioButton19});
    // Each branch collapses the name selection before moving focus. The preview runs only in
    // string mode, and only when both strings are filled.
    if (p.RadioButton18->isChecked()) {
        p.Panel17->show();
        p.Panel18->hide();
        collapseNameSelection();
        p.Edit20->setFocus();
        if (!p.Edit20->text().isEmpty() && !p.ComboBox8->currentText().isEmpty())
            realtimePreview();
    } else {
        p.Panel18->show();
        p.Panel17->hide();
        collapseNameSelection();
        p.ComboBox8->setFocus();
    }
}

void ReplacePage::RadioButton20Click()
{
    Ui::ReplacePage &p = *ui;
    boldCheckedRadio({p.RadioButton20, p.RadioButton21});
    if (!p.ComboBox8->currentText().isEmpty())
        realtimePreview();
}

void ReplacePage::CheckBox7Click()
{
    Ui::ReplacePage &p = *ui;
    // Nothing happens with realtime off or an empty new string. An empty old string clears the
    // list, since it has nothing to match.
    if (!realtimeOn() || p.ComboBox8->currentText().isEmpty())
        return;
    if (p.Edit20->text().isEmpty())
        clearPreviewList();
    else
        realtimePreview();
}

void ReplacePage::Edit20Change()
{
    Ui::ReplacePage &p = *ui;
    // Returns before the refocus below while SelectingCurrentName is set.
    if (editorState().SelectingCurrentName)
        return;
    if (realtimeOn() && !p.ComboBox8->currentText().isEmpty()) {
        if (p.Edit20->text().isEmpty())
            clearPreviewList();
        else
            realtimePreview();
    }
    p.Edit20->setFocus();
}

void ReplacePage::ComboBox8Change()
{
    // Typing in the combo does not preview at once; Arm hands the refresh to HistoryComboRefresh,
    // which runs it from its timer.
    if (!realtimeOn() || editorState().PreviewRunning || ui->Edit20->text().isEmpty())
        return;
    if (ui->ComboBox8->currentText().isEmpty())
        clearPreviewList();
    else if (links().ComboRefresh)
        links().ComboRefresh->Arm(8);
}

void ReplacePage::Button4Click()
{
    // The test reads whether the returned optional holds a value, so nothing follows when no
    // chooser is linked or it gives no result.
    if (!links().ChooseSpecialString || !links().ChooseSpecialString(ui->ComboBox8))
        return;
    if (realtimeOn() && !ui->Edit20->text().isEmpty())
        refreshKeepingCaret(ui->ComboBox8);
}
