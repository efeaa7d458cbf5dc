// The Insert page's handlers: insert at positions (HEAD, END, CURSOR) or next to a string; its
// texts, its part of the settings snapshot and what it gives the history and the current-name
// display.
#include "editor_insert_page.h"

#include "ui_editor_insert_page.h"

#include "editor_state.h"
#include "history_combo_refresh.h"
#include "input_history.h"
#include "run_driver.h"
#include "special_string_splice.h"

namespace {

bool filled(const QLineEdit *box)
{
    return !box->text().isEmpty();
}

bool filled(const QComboBox *box)
{
    return !box->currentText().isEmpty();
}

} // namespace

// Only the form object is made here; the widgets exist after setUp runs setupUi, so every other
// method of this page needs setUp to have run first.
InsertPage::InsertPage(QWidget *parent) : EditorPage(parent), ui(std::make_unique<Ui::InsertPage>()) {}

InsertPage::~InsertPage() = default;

void InsertPage::setUp(PageLinks pageLinks)
{
    // The links are stored before the widgets are built because connectHistoryCombos reads
    // links().ComboRefresh.
    setLinks(std::move(pageLinks));
    ui->setupUi(this);
    connectHandlers();
    connectHistoryCombos();
    const Ui::InsertPage &n = *ui;
    // The four history combos are watched through their line edits, which exist only once setupUi
    // has built the editable combos.
    watchInputBoxes({n.Edit4, n.Edit17, n.ComboBox9->lineEdit(), n.ComboBox10->lineEdit(),
                     n.ComboBox11->lineEdit(), n.ComboBox12->lineEdit()});
}

void InsertPage::connectHandlers()
{
    Ui::InsertPage &n = *ui;
    // toggled fires for the radio going off as well as the one coming on, so the on test runs the
    // handler once per switch, for the newly checked radio.
    for (QRadioButton *radio : {n.RadioButton3, n.RadioButton9})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton9Click();
        });
    for (QRadioButton *radio : {n.RadioButton33, n.RadioButton34})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton33Click();
        });
    connect(n.CheckBox2, &QCheckBox::toggled, this, &InsertPage::CheckBox2Click);
    connect(n.CheckBox3, &QCheckBox::toggled, this, &InsertPage::CheckBox3Click);
    connect(n.CheckBox4, &QCheckBox::toggled, this, &InsertPage::CheckBox4Click);
    connect(n.ComboBox2, &QComboBox::activated, this, &InsertPage::ComboBox2Change);
    // Each Special button fills one combo: Button9 the HEAD text, Button6 the END text, Button7
    // the CURSOR text and Button10 the inserted text.
    const std::pair<QPushButton *, QComboBox *> specials[] = {{n.Button9, n.ComboBox10},
                                                              {n.Button6, n.ComboBox11},
                                                              {n.Button7, n.ComboBox12},
                                                              {n.Button10, n.ComboBox9}};
    for (const auto &[button, combo] : specials)
        connect(button, &QPushButton::clicked, this, [this, combo = combo] { specialButtonClicked(combo); });
}

void InsertPage::connectHistoryCombos()
{
    Ui::InsertPage &n = *ui;
    HistoryComboRefresh *refresh = links().ComboRefresh;
    if (refresh) {
        // The refresher asks whether a row's box is checked: code 10 reads CheckBox2 and 11 reads
        // CheckBox3; any other code, 12 and 9 included, reads CheckBox4.
        refresh->rowChecked = [this](int code) {
            return code == 10   ? ui->CheckBox2->isChecked()
                   : code == 11 ? ui->CheckBox3->isChecked()
                                : ui->CheckBox4->isChecked();
        };
    }
    // The codes are the ones armPositionRow and ComboBox9Change pass to Arm, so an armed code
    // names its combo.
    const std::tuple<int, QComboBox *, void (InsertPage::*)()> combos[] = {
        {9, n.ComboBox9, &InsertPage::ComboBox9Change},
        {10, n.ComboBox10, &InsertPage::ComboBox10Change},
        {11, n.ComboBox11, &InsertPage::ComboBox11Change},
        {12, n.ComboBox12, &InsertPage::ComboBox12Change},
    };
    for (const auto &[code, combo, handler] : combos) {
        // Each offers its list without completing or inserting what is typed, and keeps its
        // caret and selection for a special string, also when a button takes the focus.
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // Without a refresher the combos are still set up and connected, but no delayed refresh is
        // registered for them.
        if (refresh)
            refresh->setCombo(code, combo);
        InputCaretTracker::attach(combo);
        // textEdited fires only for typing, not for text set by code, so filling a combo from code
        // does not arm a refresh.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, handler);
        connect(combo, &QComboBox::activated, this, handler);
    }
}

void InsertPage::applyLanguage()
{
    // The direction row and the Special buttons share their texts with the other pages' rows
    // of that kind; the second string belongs to "BETWEEN" only.
    Ui::InsertPage &n = *ui;
    // Each row gives the language-table number of the caption and then of the hint; Edit17's 0
    // gives it a hint but no caption.
    applyTexts({{n.RadioButton9, 112},
                {n.RadioButton3, 333},
                {n.GroupBox3, 122},
                {n.CheckBox2, 123, 344},
                {n.Button9, 121, 347},
                {n.CheckBox3, 124, 345},
                {n.Button6, 121, 347},
                {n.CheckBox4, 125, 346},
                {n.Button7, 121, 347},
                {n.Label21, 84},
                {n.RadioButton33, 85},
                {n.RadioButton34, 86},
                {n.GroupBox4, 113},
                {n.Label13, 114},
                {n.Label12, 117},
                {n.Label14, 115},
                {n.Edit17, 0, 352},
                {n.Label4, 116},
                {n.Button10, 121, 347}});
    applyItemTexts(n.ComboBox2, 118);
    // setCurrentIndex does not emit activated, so ComboBox2Change does not run, and the
    // BETWEEN-only box is hidden here by hand.
    n.ComboBox2->setCurrentIndex(0);
    n.Label14->setVisible(false);
    n.Edit17->setVisible(false);
}

QWidget *InsertPage::checkedInput(DriverInput input) const
{
    return pickInput(input, {{DriverInput::Edit4, ui->Edit4},
                             {DriverInput::Edit17, ui->Edit17},
                             {DriverInput::ComboBox9, ui->ComboBox9},
                             {DriverInput::ComboBox10, ui->ComboBox10},
                             {DriverInput::ComboBox11, ui->ComboBox11},
                             {DriverInput::ComboBox12, ui->ComboBox12}});
}

void InsertPage::focusFirstInput()
{
    // GroupBox3 is shown in position mode, where the HEAD combo takes the focus; in string mode
    // the existing-string box does.
    if (!ui->GroupBox3->isHidden())
        ui->ComboBox10->setFocus();
    else
        ui->Edit4->setFocus();
}

InsertSettings InsertPage::settings() const
{
    const Ui::InsertPage &in = *ui;
    InsertSettings insert;
    insert.ToString = in.RadioButton3->isChecked();
    insert.AtCursor = in.CheckBox4->isChecked();
    insert.CursorText = in.ComboBox12->currentText();
    insert.CursorFromEnd = in.RadioButton34->isChecked();
    insert.AtHead = in.CheckBox2->isChecked();
    insert.HeadText = in.ComboBox10->currentText();
    insert.AtEnd = in.CheckBox3->isChecked();
    insert.EndText = in.ComboBox11->currentText();
    // Index 1 maps to Behind and 2 to Between; 0, or -1 for an empty list, falls back to Before.
    insert.Position = in.ComboBox2->currentIndex() == 1   ? InsertSettings::Where::Behind
                      : in.ComboBox2->currentIndex() == 2 ? InsertSettings::Where::Between
                                                          : InsertSettings::Where::Before;
    insert.Existing = in.Edit4->text();
    insert.Second = in.Edit17->text();
    insert.Text = in.ComboBox9->currentText();
    return insert;
}

void InsertPage::quoteCaptions(QuotedCaptions &captions) const
{
    captions.InsertWhere = ui->ComboBox2->currentText();
}

QList<QComboBox *> InsertPage::historyCombos() const
{
    return {ui->ComboBox10, ui->ComboBox11, ui->ComboBox12, ui->ComboBox9};
}

void InsertPage::addUsedInputs(RunInputs &inputs) const
{
    const Ui::InsertPage &n = *ui;
    // The page counts as used only while it is visible, so a hidden Insert page adds nothing to
    // the history.
    inputs.insertPage = !isHidden();
    inputs.insertToPosition = n.RadioButton9->isChecked();
    inputs.head = n.CheckBox2->isChecked();
    inputs.end = n.CheckBox3->isChecked();
    inputs.cursor = n.CheckBox4->isChecked();
    inputs.headText = n.ComboBox10->currentText();
    inputs.endText = n.ComboBox11->currentText();
    inputs.cursorText = n.ComboBox12->currentText();
    inputs.insertText = n.ComboBox9->currentText();
}

QWidget *InsertPage::autoCopyBox(int target) const
{
    // Only string mode takes the copy. Target 6 goes to Edit17 only under BETWEEN (index 2); every
    // other case, e.g. target 6 under index 1, goes to Edit4.
    if (!ui->RadioButton3->isChecked())
        return nullptr;
    return ui->ComboBox2->currentIndex() == 2 && target == 6 ? ui->Edit17 : ui->Edit4;
}

bool InsertPage::leaveRefreshWanted(int) const
{
    const Ui::InsertPage &n = *ui;
    // In position mode only a checked CURSOR row with a text asks for a refresh; HEAD and END do
    // not depend on the selection.
    if (n.RadioButton9->isChecked())
        return n.CheckBox4->isChecked() && filled(n.ComboBox12);
    // In string mode the inserted text and the existing string are both needed, plus the second
    // string under BETWEEN; e.g. index 2 with Edit17 empty gives false.
    return filled(n.ComboBox9) && filled(n.Edit4) && (n.ComboBox2->currentIndex() != 2 || filled(n.Edit17));
}

bool InsertPage::takesInsertPosition() const
{
    return ui->RadioButton9->isChecked();
}

bool InsertPage::inputBoxPressed(QObject *watched)
{
    // True means the press was handled here; false leaves the watched object to the caller.
    if (watched == ui->Edit4)
        Edit4MouseDown();
    else if (watched == ui->Edit17)
        Edit17MouseDown();
    else
        return false;
    return true;
}

bool InsertPage::renamesOnEnter(const QObject *watched) const
{
    // Enter renames only from the four history combos' edits; Edit4 and Edit17 do not rename on
    // Enter.
    for (const QComboBox *combo : historyCombos()) {
        if (watched == combo->lineEdit())
            return true;
    }
    return false;
}

// Both mode radios run this handler, which shows the group of whichever radio is checked.
void InsertPage::RadioButton9Click()
{
    Ui::InsertPage &n = *ui;
    boldCheckedRadio({n.RadioButton3, n.RadioButton9});
    if (n.RadioButton3->isChecked()) {
        n.GroupBox4->show();
        n.GroupBox3->hide();
        collapseNameSelection();
        n.Edit4->setFocus();
    } else {
        n.GroupBox3->show();
        n.GroupBox4->hide();
        n.ComboBox10->setFocus();
    }
}

void InsertPage::positionBoxClicked(QCheckBox *box, QComboBox *combo)
{
    // Checking with an empty combo only moves the focus, since an empty insert changes nothing;
    // unchecking always refreshes because the insert leaves the preview.
    if (box->isChecked()) {
        if (!combo->currentText().isEmpty())
            realtimePreview();
        combo->setFocus();
    } else {
        realtimePreview();
    }
}

void InsertPage::CheckBox2Click()
{
    positionBoxClicked(ui->CheckBox2, ui->ComboBox10);
}

void InsertPage::CheckBox3Click()
{
    positionBoxClicked(ui->CheckBox3, ui->ComboBox11);
}

void InsertPage::CheckBox4Click()
{
    Ui::InsertPage &n = *ui;
    // Unlike HEAD and END, checking CURSOR only shows its row and focuses the combo, with no
    // refresh even if a text is already there.
    if (n.CheckBox4->isChecked()) {
        n.Panel21->show();
        n.ComboBox12->setFocus();
    } else {
        n.Panel21->hide();
        realtimePreview();
    }
}

void InsertPage::RadioButton33Click()
{
    Ui::InsertPage &n = *ui;
    boldCheckedRadio({n.RadioButton33, n.RadioButton34});
    // The direction only matters once a CURSOR text exists.
    if (!n.ComboBox12->currentText().isEmpty())
        realtimePreview();
}

void InsertPage::ComboBox2Change()
{
    Ui::InsertPage &n = *ui;
    const bool between = n.ComboBox2->currentIndex() == 2;
    // The second-string box follows the choice whether or not the realtime preview is on.
    n.Label14->setVisible(between);
    n.Edit17->setVisible(between);
    if (!realtimeOn())
        return;
    if (n.ComboBox9->currentText().isEmpty() || n.Edit4->text().isEmpty() ||
        (between && n.Edit17->text().isEmpty()))
        return;
    realtimePreview();
}

void InsertPage::ComboBox9Change()
{
    // Without an existing string nothing happens; an emptied text clears the preview list, and any
    // other edit arms the delayed refresh with code 9.
    if (!realtimeOn() || ui->Edit4->text().isEmpty())
        return;
    if (ui->ComboBox9->currentText().isEmpty())
        clearPreviewList();
    else if (links().ComboRefresh)
        links().ComboRefresh->Arm(9);
}

void InsertPage::armPositionRow(int code)
{
    HistoryComboRefresh *refresh = links().ComboRefresh;
    // Unlike ComboBox9Change, the position rows arm only while the refresher's ComboChangeArmed is
    // set.
    if (refresh && refresh->ComboChangeArmed && realtimeOn())
        refresh->Arm(code);
}

void InsertPage::ComboBox10Change()
{
    armPositionRow(10);
}

void InsertPage::ComboBox11Change()
{
    armPositionRow(11);
}

void InsertPage::ComboBox12Change()
{
    armPositionRow(12);
}

void InsertPage::specialButtonClicked(QComboBox *combo)
{
    // Nothing is refreshed when the chooser is missing, returns false or the realtime preview is
    // off.
    if (!links().ChooseSpecialString || !links().ChooseSpecialString(combo) || !realtimeOn())
        return;
    const Ui::InsertPage &n = *ui;
    // In position mode with no row checked, the new string cannot change the preview, so no
    // refresh is made.
    if (n.RadioButton9->isChecked() && !n.CheckBox2->isChecked() && !n.CheckBox3->isChecked() &&
        !n.CheckBox4->isChecked())
        return;
    refreshKeepingCaret(combo);
}

void InsertPage::Edit4MouseDown()
{
    // The copy target is marked first: 0 for Edit4 and 6 for Edit17, the numbers autoCopyBox
    // checks.
    autoCopyBoxPressed(0);
    const Ui::InsertPage &n = *ui;
    // The same inputs as leaveRefreshWanted's string mode are needed; after the refresh the focus
    // is set back on the pressed box.
    if (realtimeOn() && filled(n.ComboBox9) && filled(n.Edit4) &&
        !(n.ComboBox2->currentIndex() == 2 && !filled(n.Edit17))) {
        realtimePreview();
        n.Edit4->setFocus();
    }
}

void InsertPage::Edit17MouseDown()
{
    autoCopyBoxPressed(6);
    const Ui::InsertPage &n = *ui;
    if (realtimeOn() && n.ComboBox2->currentIndex() == 2 && filled(n.ComboBox9) && filled(n.Edit4) &&
        filled(n.Edit17)) {
        realtimePreview();
        n.Edit17->setFocus();
    }
}
