// The Remove page's handlers: its four modes (strings, a part, clean symbols, keep a part)
// and the refresh rules of their inputs; its texts, its part of the settings snapshot and what
// it gives the current-name display.
#include "editor_remove_page.h"

#include "ui_editor_remove_page.h"

#include "editor_state.h"
#include "run_driver.h"

namespace {

// While this flag is set, the text-change handlers below return without refreshing the preview or
// moving the focus.
bool selecting()
{
    return editorState().SelectingCurrentName;
}

bool filled(const QLineEdit *box)
{
    return !box->text().isEmpty();
}

} // namespace

RemovePage::RemovePage(QWidget *parent) : EditorPage(parent), ui(std::make_unique<Ui::RemovePage>()) {}

RemovePage::~RemovePage() = default;

// The links are stored before setupUi and the connections. watchInputBoxes comes last, after
// connectHandlers, as its header requires. Edit13 and Edit15 are watched only for presses, because
// renamesOnEnter leaves them out.
void RemovePage::setUp(PageLinks pageLinks)
{
    setLinks(std::move(pageLinks));
    ui->setupUi(this);
    connectHandlers();
    const Ui::RemovePage &r = *ui;
    watchInputBoxes({r.Edit1, r.Edit2, r.Edit10, r.Edit11, r.Edit12, r.Edit13, r.Edit14, r.Edit15, r.Edit16});
}

void RemovePage::connectHandlers()
{
    Ui::RemovePage &r = *ui;
    // toggled fires for the radio turning off as well as the one turning on. Only the true edge
    // runs the handler, so a switch within a group runs it once.
    auto onChecked = [this](QRadioButton *radio, void (RemovePage::*handler)()) {
        connect(radio, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    for (QRadioButton *radio : {r.RadioButton6, r.RadioButton7, r.RadioButton23, r.RadioButton25})
        onChecked(radio, &RemovePage::RadioButton6Click);
    for (QRadioButton *radio : {r.RadioButton12, r.RadioButton13, r.RadioButton35})
        onChecked(radio, &RemovePage::RadioButton12Click);
    for (QRadioButton *radio : {r.RadioButton10, r.RadioButton11})
        onChecked(radio, &RemovePage::RadioButton10Click);
    for (QRadioButton *radio : {r.RadioButton29, r.RadioButton30})
        onChecked(radio, &RemovePage::RadioButton30Click);
    for (QRadioButton *radio : {r.RadioButton27, r.RadioButton28})
        onChecked(radio, &RemovePage::RadioButton27Click);
    connect(r.Button1, &QPushButton::clicked, this, &RemovePage::Button1Click);
    connect(r.Edit1, &QLineEdit::textChanged, this, &RemovePage::Edit1Change);
    connect(r.Edit2, &QLineEdit::textChanged, this, &RemovePage::Edit2Change);
    connect(r.Edit10, &QLineEdit::textChanged, this, &RemovePage::Edit10Change);
    // Toggling either of these check boxes runs CheckBox21Click, which refreshes only when
    // realtime is on and Edit1, Edit2 or Edit10 holds text.
    connect(r.CheckBox6, &QCheckBox::toggled, this, &RemovePage::CheckBox21Click);
    connect(r.CheckBox21, &QCheckBox::toggled, this, &RemovePage::CheckBox21Click);
    // activated fires only on a user choice, not on setCurrentIndex. So when ComboBox13Change
    // resets ComboBox14, ComboBox14Change does not run, and the reverse holds too.
    connect(r.ComboBox13, &QComboBox::activated, this, &RemovePage::ComboBox13Change);
    connect(r.ComboBox14, &QComboBox::activated, this, &RemovePage::ComboBox14Change);
    connect(r.CheckBox5, &QCheckBox::toggled, this, &RemovePage::CheckBox5Click);
    connect(r.Edit11, &QLineEdit::textChanged, this, &RemovePage::Edit11Change);
    connect(r.Edit12, &QLineEdit::textChanged, this, &RemovePage::Edit12Change);
    for (QCheckBox *box : {r.CheckBox18, r.CheckBox22, r.CheckBox23, r.CheckBox24, r.CheckBox25})
        connect(box, &QCheckBox::toggled, this, &RemovePage::CheckBox22Click);
    connect(r.CheckBox26, &QCheckBox::toggled, this, &RemovePage::CheckBox26Click);
    connect(r.CheckBox20, &QCheckBox::toggled, this, &RemovePage::CheckBox20Click);
    connect(r.Edit15, &QLineEdit::textChanged, this, &RemovePage::Edit15Change);
    connect(r.Edit13, &QLineEdit::textChanged, this, &RemovePage::Edit13Change);
    connect(r.Edit14, &QLineEdit::textChanged, this, &RemovePage::Edit14Change);
    // CheckBox28 reuses Edit14Change, so toggling it refreshes only when both Edit14 and Edit16
    // are filled.
    connect(r.CheckBox28, &QCheckBox::toggled, this, &RemovePage::Edit14Change);
    connect(r.Edit16, &QLineEdit::textChanged, this, &RemovePage::Edit16Change);
}

void RemovePage::applyLanguage()
{
    // The direction rows, "Only Leftest" and "Case sensitive" share their texts with the
    // other pages' rows of that kind.
    Ui::RemovePage &r = *ui;
    applyTexts(
        {{r.RadioButton6, 77},  {r.RadioButton7, 78},    {r.RadioButton23, 80},   {r.RadioButton25, 79},
         {r.GroupBox7, 77},     {r.GroupBox8, 78},       {r.Label8, 103},         {r.Label7, 104},
         {r.Label18, 105},      {r.Button1, 107},        {r.CheckBox6, 106, 348}, {r.CheckBox21, 87, 349},
         {r.RadioButton12, 98}, {r.Label27, 84},         {r.RadioButton10, 85},   {r.RadioButton11, 86},
         {r.RadioButton13, 99}, {r.CheckBox5, 102, 351}, {r.RadioButton35, 360},  {r.GroupBox9, 92},
         {r.GroupBox11, 93},    {r.CheckBox26, 95},      {r.GroupBox10, 94},      {r.CheckBox18, 96},
         {r.CheckBox20, 97},    {r.GroupBox12, 81},      {r.RadioButton30, 82},   {r.Label33, 84},
         {r.RadioButton27, 85}, {r.RadioButton28, 86},   {r.RadioButton29, 83},   {r.Label34, 88},
         {r.Label36, 89},       {r.CheckBox28, 87, 350}});
}

// Edit2, Edit10 and Edit16 are not listed, so a check that names them gets null and no focus
// target.
QWidget *RemovePage::checkedInput(DriverInput input) const
{
    return pickInput(input, {{DriverInput::Edit1, ui->Edit1},
                             {DriverInput::Edit11, ui->Edit11},
                             {DriverInput::Edit12, ui->Edit12},
                             {DriverInput::Edit13, ui->Edit13},
                             {DriverInput::Edit14, ui->Edit14},
                             {DriverInput::Edit15, ui->Edit15}});
}

// This does nothing unless the strings group (GroupBox7) shows. Target 1 matches what a press in
// Edit1 sets.
void RemovePage::focusFirstInput()
{
    if (ui->GroupBox7->isHidden())
        return;
    ui->Edit1->setFocus();
    editorState().AutoCopyTarget = 1;
}

RemoveSettings RemovePage::settings() const
{
    const Ui::RemovePage &rm = *ui;
    RemoveSettings remove;
    // The first checked radio in the chain wins. When none of RadioButton7, 23 or 25 is checked,
    // the mode is Strings.
    remove.RemoveMode = rm.RadioButton7->isChecked()    ? RemoveSettings::Mode::Anything
                        : rm.RadioButton23->isChecked() ? RemoveSettings::Mode::CleanSymbols
                        : rm.RadioButton25->isChecked() ? RemoveSettings::Mode::Keep
                                                        : RemoveSettings::Mode::Strings;
    remove.String1 = rm.Edit1->text();
    remove.String2 = rm.Edit2->text();
    remove.String3 = rm.Edit10->text();
    remove.CaseSensitive = rm.CheckBox6->isChecked();
    remove.OnlyLeftest = rm.CheckBox21->isChecked();
    // RadioButton12 is not tested: when neither RadioButton13 nor RadioButton35 is checked, the
    // mode is MousePart.
    remove.Anything = rm.RadioButton13->isChecked()   ? RemoveSettings::AnythingMode::Between
                      : rm.RadioButton35->isChecked() ? RemoveSettings::AnythingMode::AllNumbers
                                                      : RemoveSettings::AnythingMode::MousePart;
    remove.MouseFromEnd = rm.RadioButton11->isChecked();
    // An empty combo's currentIndex is -1, and max clamps it to index 0.
    remove.BetweenStart = std::max(rm.ComboBox13->currentIndex(), 0);
    remove.BetweenEnd = std::max(rm.ComboBox14->currentIndex(), 0);
    remove.BetweenFirst = rm.Edit11->text();
    remove.BetweenSecond = rm.Edit12->text();
    remove.RemoveBothStrings = rm.CheckBox5->isChecked();
    // Any state other than RadioButton29 checked, including RadioButton30, gives MousePart.
    remove.Keep = rm.RadioButton29->isChecked() ? RemoveSettings::KeepMode::Strings
                                                : RemoveSettings::KeepMode::MousePart;
    remove.KeepFromEnd = rm.RadioButton28->isChecked();
    remove.KeepString1 = rm.Edit14->text();
    remove.KeepString2 = rm.Edit16->text();
    remove.KeepOnlyLeftest = rm.CheckBox28->isChecked();
    remove.KeepHyphen = rm.CheckBox22->isChecked();
    remove.KeepParentheses = rm.CheckBox23->isChecked();
    remove.KeepBrackets = rm.CheckBox24->isChecked();
    remove.KeepUnderscore = rm.CheckBox25->isChecked();
    remove.KeepOtherSymbols = rm.CheckBox26->isChecked();
    remove.OtherSymbols = rm.Edit15->text();
    remove.AlsoEraseString = rm.CheckBox20->isChecked();
    remove.EraseString = rm.Edit13->text();
    remove.ErasedToSpace = rm.CheckBox18->isChecked();
    return remove;
}

void RemovePage::quoteCaptions(QuotedCaptions &captions) const
{
    captions.AllNumbers = ui->RadioButton35->text();
    captions.BetweenStart = ui->ComboBox13->currentText();
    captions.BetweenEnd = ui->ComboBox14->currentText();
}

// Each mode maps target codes to its boxes, and any other code falls to the mode's default box. In
// strings mode, target 3 gives Edit10 and target 7 gives Edit1. The part mode has a box only with
// RadioButton13 checked, and the keep mode only with RadioButton29.
QWidget *RemovePage::autoCopyBox(int target) const
{
    const Ui::RemovePage &r = *ui;
    if (r.RadioButton6->isChecked())
        return target == 2 ? r.Edit2 : target == 3 ? r.Edit10 : r.Edit1;
    if (r.RadioButton7->isChecked())
        return r.RadioButton13->isChecked() ? (target == 5 ? r.Edit12 : r.Edit11) : nullptr;
    if (r.RadioButton23->isChecked())
        return target == 7 ? r.Edit13 : r.Edit15;
    if (r.RadioButton25->isChecked())
        return r.RadioButton29->isChecked() ? (target == 10 ? r.Edit16 : r.Edit14) : nullptr;
    return nullptr;
}

// The selection length is ignored. For example, with ComboBox13 at 0, ComboBox14 at 1 and Edit11
// filled, the result is true. With ComboBox13 at 1, the result also needs ComboBox14 at 0 and
// Edit12 filled. The clean-symbols mode always returns false.
bool RemovePage::leaveRefreshWanted(int) const
{
    const Ui::RemovePage &r = *ui;
    if (r.RadioButton6->isChecked())
        return filled(r.Edit1) || filled(r.Edit2) || filled(r.Edit10);
    if (r.RadioButton7->isChecked()) {
        if (r.RadioButton12->isChecked())
            return true;
        if (!r.RadioButton13->isChecked())
            return false;
        const int from = r.ComboBox13->currentIndex();
        const int to = r.ComboBox14->currentIndex();
        if (from == 0)
            return filled(r.Edit11) && (to == 1 || (to == 0 && filled(r.Edit12)));
        return from == 1 && to == 0 && filled(r.Edit12);
    }
    if (r.RadioButton25->isChecked())
        return r.RadioButton30->isChecked() || filled(r.Edit14) || filled(r.Edit16);
    return false;
}

bool RemovePage::inputBoxPressed(QObject *watched)
{
    const Ui::RemovePage &r = *ui;
    // These codes come from the MouseDown handlers below. Returning true stops the search, but
    // eventFilter still lets the press through.
    const std::pair<QObject *, void (RemovePage::*)()> boxes[] = {
        {r.Edit1, &RemovePage::Edit1MouseDown},   {r.Edit2, &RemovePage::Edit2MouseDown},
        {r.Edit10, &RemovePage::Edit10MouseDown}, {r.Edit11, &RemovePage::Edit11MouseDown},
        {r.Edit12, &RemovePage::Edit12MouseDown}, {r.Edit13, &RemovePage::Edit13MouseDown},
        {r.Edit15, &RemovePage::Edit15MouseDown}, {r.Edit14, &RemovePage::Edit14MouseDown},
        {r.Edit16, &RemovePage::Edit16MouseDown},
    };
    for (const auto &[box, handler] : boxes) {
        if (box == watched) {
            (this->*handler)();
            return true;
        }
    }
    return false;
}

bool RemovePage::renamesOnEnter(const QObject *watched) const
{
    const Ui::RemovePage &r = *ui;
    // Edit13 and Edit15 are absent from this list, so Enter in those boxes does not rename.
    for (const QObject *box : {r.Edit1, r.Edit2, r.Edit10, r.Edit11, r.Edit12, r.Edit14, r.Edit16}) {
        if (box == watched)
            return true;
    }
    return false;
}

// Exactly one mode group shows. The strings mode resets the copy target to 1 and focuses Edit1.
// The clean-symbols mode refreshes at once, while the other modes wait for changes to their
// inputs.
void RemovePage::RadioButton6Click()
{
    Ui::RemovePage &r = *ui;
    boldCheckedRadio({r.RadioButton6, r.RadioButton7, r.RadioButton23, r.RadioButton25});
    r.GroupBox7->setVisible(r.RadioButton6->isChecked());
    r.GroupBox8->setVisible(r.RadioButton7->isChecked());
    r.GroupBox9->setVisible(r.RadioButton23->isChecked());
    r.GroupBox12->setVisible(r.RadioButton25->isChecked());
    collapseNameSelection();
    if (r.RadioButton6->isChecked()) {
        editorState().AutoCopyTarget = 1;
        r.Edit1->setFocus();
    } else if (r.RadioButton23->isChecked()) {
        realtimePreview();
    }
}

// Panel5 belongs to the mouse part and Panel15 to the between strings. Here the between mode needs
// both strings before it refreshes, whatever the ends say, which is stricter than
// CheckBetweenStrings. The all-numbers choice hides both panels and refreshes.
void RemovePage::RadioButton12Click()
{
    Ui::RemovePage &r = *ui;
    boldCheckedRadio({r.RadioButton12, r.RadioButton13, r.RadioButton35});
    if (r.RadioButton12->isChecked()) {
        r.Panel5->show();
        r.Panel15->hide();
    } else if (r.RadioButton13->isChecked()) {
        r.Panel15->show();
        r.Panel5->hide();
        if (!r.Edit11->text().isEmpty() && !r.Edit12->text().isEmpty())
            realtimePreview();
    } else {
        r.Panel5->hide();
        r.Panel15->hide();
        realtimePreview();
    }
    collapseNameSelection();
}

void RemovePage::RadioButton10Click()
{
    boldCheckedRadio({ui->RadioButton10, ui->RadioButton11});
    realtimePreview();
}

// The mouse part shows Panel19 and drops the display's selection. Neither choice refreshes the
// preview here.
void RemovePage::RadioButton30Click()
{
    Ui::RemovePage &r = *ui;
    boldCheckedRadio({r.RadioButton29, r.RadioButton30});
    if (r.RadioButton30->isChecked()) {
        r.Panel19->show();
        r.Panel20->hide();
        collapseNameSelection();
    } else {
        r.Panel20->show();
        r.Panel19->hide();
    }
}

void RemovePage::RadioButton27Click()
{
    boldCheckedRadio({ui->RadioButton27, ui->RadioButton28});
    realtimePreview();
}

// Clearing a box that held text emits textChanged, so Edit1Change, Edit2Change or Edit10Change
// runs for it. With realtime on, each of those clears the preview list.
void RemovePage::Button1Click()
{
    Ui::RemovePage &r = *ui;
    r.Edit1->clear();
    r.Edit2->clear();
    r.Edit10->clear();
    r.Edit1->setFocus();
    editorState().AutoCopyTarget = 1;
    collapseNameSelection();
}

void RemovePage::stringBoxChanged(QLineEdit *box)
{
    // An emptied box clears the preview list, any other change refreshes it; the box keeps
    // the focus.
    if (selecting())
        return;
    if (realtimeOn()) {
        if (box->text().isEmpty())
            clearPreviewList();
        else
            realtimePreview();
    }
    // The focus returns to the box even with realtime off, but not while the selecting flag is
    // set, because the function returned early.
    box->setFocus();
}

void RemovePage::Edit1Change()
{
    stringBoxChanged(ui->Edit1);
}

void RemovePage::Edit2Change()
{
    stringBoxChanged(ui->Edit2);
}

void RemovePage::Edit10Change()
{
    stringBoxChanged(ui->Edit10);
}

void RemovePage::CheckBox21Click()
{
    Ui::RemovePage &r = *ui;
    if (realtimeOn() &&
        (!r.Edit1->text().isEmpty() || !r.Edit2->text().isEmpty() || !r.Edit10->text().isEmpty()))
        realtimePreview();
}

// Index 1 needs no first string, so Edit11 hides. Example: choosing 1 here while ComboBox14 is at
// 1 resets ComboBox14 to 0 and shows Edit12 again, so a refresh then waits for Edit12.
void RemovePage::ComboBox13Change()
{
    // "From Head" and "To the End" exclude each other: the name would go whole.
    Ui::RemovePage &r = *ui;
    if (r.ComboBox13->currentIndex() == 1) {
        r.Edit11->hide();
        if (r.ComboBox14->currentIndex() == 1) {
            r.ComboBox14->setCurrentIndex(0);
            r.Edit12->show();
        }
    } else {
        r.Edit11->show();
    }
    CheckBetweenStrings();
}

void RemovePage::ComboBox14Change()
{
    Ui::RemovePage &r = *ui;
    if (r.ComboBox14->currentIndex() == 1) {
        r.Edit12->hide();
        if (r.ComboBox13->currentIndex() == 1) {
            r.ComboBox13->setCurrentIndex(0);
            r.Edit11->show();
        }
    } else {
        r.Edit12->show();
    }
    CheckBetweenStrings();
}

void RemovePage::CheckBetweenStrings()
{
    // Refresh only when the strings the chosen ends need are there.
    Ui::RemovePage &r = *ui;
    const bool fromHead = r.ComboBox13->currentIndex() == 1;
    const bool toEnd = r.ComboBox14->currentIndex() == 1;
    const bool first = !r.Edit11->text().isEmpty();
    const bool second = !r.Edit12->text().isEmpty();
    // ComboBox13 at 1 needs only Edit12. Otherwise, ComboBox14 at 1 needs only Edit11, and any
    // other pair of ends needs both. If both indices were 1, the fromHead branch would decide.
    if (fromHead ? second : (toEnd ? first : first && second))
        realtimePreview();
}

// CheckBox5 toggles refresh only when the strings that the chosen ends need are present.
void RemovePage::CheckBox5Click()
{
    if (!selecting() && realtimeOn())
        CheckBetweenStrings();
}

void RemovePage::Edit11Change()
{
    if (selecting())
        return;
    if (realtimeOn())
        CheckBetweenStrings();
    // The focus is put back on Edit11 after any refresh, as long as the selecting flag is not set.
    ui->Edit11->setFocus();
}

void RemovePage::Edit12Change()
{
    if (selecting())
        return;
    if (realtimeOn())
        CheckBetweenStrings();
    ui->Edit12->setFocus();
}

void RemovePage::CheckBox22Click()
{
    realtimePreview();
}

void RemovePage::CheckBox26Click()
{
    Ui::RemovePage &r = *ui;
    // The refresh is skipped only when the box is checked and Edit15 is empty. Unchecking the box
    // refreshes whenever realtime is on.
    if (realtimeOn() && !(r.CheckBox26->isChecked() && r.Edit15->text().isEmpty()))
        realtimePreview();
}

void RemovePage::CheckBox20Click()
{
    Ui::RemovePage &r = *ui;
    if (realtimeOn() && !(r.CheckBox20->isChecked() && r.Edit13->text().isEmpty()))
        realtimePreview();
}

void RemovePage::Edit15Change()
{
    // Unlike stringBoxChanged, emptying Edit15 still refreshes rather than clearing the list, and
    // only while CheckBox26 is checked.
    if (!selecting() && realtimeOn() && ui->CheckBox26->isChecked())
        realtimePreview();
}

void RemovePage::Edit13Change()
{
    if (!selecting() && realtimeOn() && ui->CheckBox20->isChecked())
        realtimePreview();
}

void RemovePage::Edit14Change()
{
    Ui::RemovePage &r = *ui;
    // Both keep strings are needed, and the focus returns to Edit14 only when a refresh ran.
    if (!selecting() && realtimeOn() && !r.Edit14->text().isEmpty() && !r.Edit16->text().isEmpty()) {
        realtimePreview();
        r.Edit14->setFocus();
    }
}

void RemovePage::Edit16Change()
{
    Ui::RemovePage &r = *ui;
    if (!selecting() && realtimeOn() && !r.Edit14->text().isEmpty() && !r.Edit16->text().isEmpty()) {
        realtimePreview();
        r.Edit16->setFocus();
    }
}

// The codes set by these handlers are 1, 2 and 3 for Edit1, Edit2 and Edit10; 4 and 5 for Edit11
// and Edit12; 7 for Edit13; 8 for Edit15; 9 for Edit14; and 10 for Edit16. autoCopyBox tests for
// these values.
void RemovePage::Edit1MouseDown()
{
    autoCopyBoxPressed(1);
}

void RemovePage::Edit2MouseDown()
{
    autoCopyBoxPressed(2);
}

void RemovePage::Edit10MouseDown()
{
    autoCopyBoxPressed(3);
}

void RemovePage::Edit11MouseDown()
{
    autoCopyBoxPressed(4);
}

void RemovePage::Edit12MouseDown()
{
    autoCopyBoxPressed(5);
}

void RemovePage::Edit13MouseDown()
{
    autoCopyBoxPressed(7);
}

void RemovePage::Edit15MouseDown()
{
    autoCopyBoxPressed(8);
}

void RemovePage::Edit14MouseDown()
{
    autoCopyBoxPressed(9);
}

void RemovePage::Edit16MouseDown()
{
    autoCopyBoxPressed(10);
}
