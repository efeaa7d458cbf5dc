// The Change page's handlers: a new full name, or a case conversion of the name; its texts,
// its part of the settings snapshot and what it gives the history and the current-name display.
#include "editor_change_page.h"

#include "ui_editor_change_page.h"

#include "history_combo_refresh.h"
#include "input_history.h"
#include "name_text.h"
#include "run_driver.h"
#include "special_string_splice.h"

#include <QLineEdit>

// Builds the Change page and wires its radios, check boxes, Special button and history combo to
// handlers that end in realtimePreview, a cleared preview list or an armed delayed refresh of
// combo code 7. The ui widgets exist only after setupUi in setUp, so the other members that read
// them need setUp to have run. The two mode radios switch between Panel22 (new name) and Panel16
// (case conversion). settings() reads the checked states into a ChangeSettings snapshot, and
// addUsedInputs hands the typed name to the run's history.
ChangePage::ChangePage(QWidget *parent) : EditorPage(parent), ui(std::make_unique<Ui::ChangePage>()) {}

ChangePage::~ChangePage() = default;

void ChangePage::setUp(PageLinks pageLinks)
{
    setLinks(std::move(pageLinks));
    Ui::ChangePage &c = *ui;
    c.setupUi(this);
    // Each radio reports both its checking and its unchecking; only the newly checked one calls
    // the handler, so a mode switch runs it once, not twice.
    for (QRadioButton *radio : {c.RadioButton14, c.RadioButton15})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton14Click();
        });
    // Same for the three case radios: one handler call per switch.
    for (QRadioButton *radio : {c.RadioButton16, c.RadioButton17, c.RadioButton22})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton16Click();
        });
    connect(c.CheckBox16, &QCheckBox::toggled, this, &ChangePage::CheckBox16Click);
    // The extension box refreshes the preview just as the capitalize box does.
    connect(c.CheckBox19, &QCheckBox::toggled, this, &ChangePage::CheckBox16Click);
    connect(c.Button8, &QPushButton::clicked, this, &ChangePage::Button8Click);
    // The history combo offers its list without completing or inserting what is typed, and
    // keeps its caret and selection for a special string.
    c.ComboBox7->setCompleter(nullptr);
    c.ComboBox7->setInsertPolicy(QComboBox::NoInsert);
    // ComboRefresh may be absent; the combo then gets no delayed refresh, and ComboBox7Change can
    // only clear the list.
    if (links().ComboRefresh)
        links().ComboRefresh->setCombo(7, c.ComboBox7);
    InputCaretTracker::attach(c.ComboBox7);
    connect(c.ComboBox7->lineEdit(), &QLineEdit::textEdited, this, &ChangePage::ComboBox7Change);
    // A pick runs both handlers, in connection order: first as an edit, then collapsing the
    // current name's selection.
    connect(c.ComboBox7, &QComboBox::activated, this, &ChangePage::ComboBox7Change);
    connect(c.ComboBox7, &QComboBox::activated, this, &ChangePage::ComboBox7Click);
    watchInputBoxes({c.ComboBox7->lineEdit()});
}

void ChangePage::applyLanguage()
{
    Ui::ChangePage &c = *ui;
    // Each entry pairs a widget with a language-table index; Button8's entry also carries a second
    // index, 347.
    applyTexts({{c.RadioButton14, 39},
                {c.Label6, 40},
                {c.Button8, 41, 347},
                {c.RadioButton15, 42},
                {c.RadioButton16, 43},
                {c.CheckBox16, 45},
                {c.RadioButton17, 44},
                {c.RadioButton22, 47},
                {c.CheckBox19, 46}});
}

QWidget *ChangePage::checkedInput(DriverInput input) const
{
    return pickInput(input, {{DriverInput::ComboBox7, ui->ComboBox7}});
}

void ChangePage::focusFirstInput()
{
    // The new-name box takes the focus only in new-name mode, while the case panel is hidden.
    if (ui->Panel16->isHidden())
        ui->ComboBox7->setFocus();
}

ChangeSettings ChangePage::settings() const
{
    const Ui::ChangePage &ch = *ui;
    ChangeSettings change;
    change.ConvertCase = ch.RadioButton15->isChecked();
    change.NewName = ch.ComboBox7->currentText();
    // Checked in order: RadioButton17 gives Upper, else RadioButton22 gives EveryWord, else Lower;
    // with RadioButton16 checked neither test holds and Lower results.
    change.ToCase = ch.RadioButton17->isChecked()   ? ChangeSettings::Case::Upper
                    : ch.RadioButton22->isChecked() ? ChangeSettings::Case::EveryWord
                                                    : ChangeSettings::Case::Lower;
    change.CapitalizeFirst = ch.CheckBox16->isChecked();
    change.IncludeExtension = ch.CheckBox19->isChecked();
    return change;
}

void ChangePage::quoteCaptions(QuotedCaptions &captions) const
{
    captions.ChangeLower = ui->RadioButton16->text();
    captions.ChangeUpper = ui->RadioButton17->text();
    captions.ChangeEveryWord = ui->RadioButton22->text();
}

QComboBox *ChangePage::historyCombo() const
{
    return ui->ComboBox7;
}

void ChangePage::addUsedInputs(RunInputs &inputs) const
{
    // The text counts for the history only while the page shows.
    inputs.changePage = !isHidden();
    inputs.changeText = ui->ComboBox7->currentText();
}

QWidget *ChangePage::autoCopyBox(int) const
{
    // Only in new-name mode is a mouse selection in the current name copied here, whatever the
    // target; in case mode no box takes it.
    return ui->RadioButton14->isChecked() ? ui->ComboBox7 : nullptr;
}

bool ChangePage::renamesOnEnter(const QObject *watched) const
{
    return watched == ui->ComboBox7->lineEdit();
}

void ChangePage::RadioButton14Click()
{
    Ui::ChangePage &c = *ui;
    boldCheckedRadio({c.RadioButton14, c.RadioButton15});
    if (c.RadioButton14->isChecked()) {
        c.Panel22->show();
        c.Panel16->hide();
        // The current-name selection is collapsed and the box focused; with an empty box no
        // refresh runs.
        collapseNameSelection();
        c.ComboBox7->setFocus();
        if (!c.ComboBox7->currentText().isEmpty())
            realtimePreview();
    } else {
        // Case mode needs no typed text, so it refreshes at once.
        c.Panel16->show();
        c.Panel22->hide();
        realtimePreview();
    }
}

void ChangePage::RadioButton16Click()
{
    Ui::ChangePage &c = *ui;
    boldCheckedRadio({c.RadioButton16, c.RadioButton17, c.RadioButton22});
    // The capitalize-first box shows only for lower case.
    c.CheckBox16->setVisible(c.RadioButton16->isChecked());
    realtimePreview();
}

void ChangePage::CheckBox16Click()
{
    realtimePreview();
}

void ChangePage::Button8Click()
{
    // The new name's own caret and selection, as they were before the button took the focus.
    if (links().ChooseSpecialString && links().ChooseSpecialString(ui->ComboBox7).value_or(false))
        ComboBox7Change(); // the changed text refreshes as an edit does
}

void ChangePage::ComboBox7Change()
{
    if (!realtimeOn())
        return;
    // Text that trimBlanks leaves empty, such as "   ", clears the preview list at once instead of
    // arming the delayed refresh.
    if (trimBlanks(ui->ComboBox7->currentText()).isEmpty())
        clearPreviewList();
    else if (links().ComboRefresh)
        links().ComboRefresh->Arm(7);
}

void ChangePage::ComboBox7Click()
{
    collapseNameSelection();
}
