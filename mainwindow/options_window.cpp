// The Options window: loading, limits, interlock, history buttons, Default, OK and Cancel.
#include "options_window.h"

#include "ui_options_window.h"

#include "desktop_integration.h"
#include "dialog_keys.h"
#include "editor_state.h"
#include "file_system.h"
#include "ini_file.h"
#include "input_history.h"
#include "language_files.h"
#include "language_table.h"
#include "main_state.h"
#include "prompter.h"
#include "save_failure.h"
#include "text_file.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QPointer>
#include <QShortcut>

namespace {

QString t(int number)
{
    return GetLangText(number);
}

// The check box and the up-down of each option.
const std::pair<bool ProgramOptions::*, QCheckBox * Ui::TForm7::*> kOptionBoxes[] = {
    {&ProgramOptions::Options1, &Ui::TForm7::CheckBox1},
    {&ProgramOptions::Options2, &Ui::TForm7::CheckBox2},
    {&ProgramOptions::Options3, &Ui::TForm7::CheckBox3},
    {&ProgramOptions::Autocopy, &Ui::TForm7::CheckBox4},
    {&ProgramOptions::Capevery, &Ui::TForm7::CheckBox5},
    {&ProgramOptions::Confirm, &Ui::TForm7::CheckBox6},
    {&ProgramOptions::Contextmenu, &Ui::TForm7::CheckBox7},
    {&ProgramOptions::Endsound, &Ui::TForm7::CheckBox8},
    {&ProgramOptions::PreviewMax, &Ui::TForm7::CheckBox9},
    {&ProgramOptions::Checkbox, &Ui::TForm7::CheckBox10},
    {&ProgramOptions::Showguide, &Ui::TForm7::CheckBox11},
    {&ProgramOptions::Showhiddenfile, &Ui::TForm7::CheckBox13},
    {&ProgramOptions::Showsysfile, &Ui::TForm7::CheckBox14},
    {&ProgramOptions::AutoPreview, &Ui::TForm7::CheckBox15},
    {&ProgramOptions::Autoloadfolder, &Ui::TForm7::CheckBox16},
};
// This is like kOptionBoxes, for the number options; the constructor, setControls and optionUpDown
// walk it.
const std::pair<int ProgramOptions::*, UpDown * Ui::TForm7::*> kOptionUpDowns[] = {
    {&ProgramOptions::Prenum, &Ui::TForm7::UpDown1},
    {&ProgramOptions::Listnum, &Ui::TForm7::UpDown2},
    {&ProgramOptions::Foldernum, &Ui::TForm7::UpDown3},
};

} // namespace

QString TForm7::BuiltInIconSetCaption()
{
    return GetLangText(AddedText::BuiltInIcons);
}

// Shortens the new-name history to size entries; Button1Click reads false as a failed save of
// Newname.txt.
bool TrimNewNameHistory(int size)
{
    return inputHistory().trimTo(size);
}

// Sets the up-downs' starting positions, ties the history size to this window, mirrors every
// control into programOptions, and routes Enter, Escape and F1.
TForm7::TForm7(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm7>())
{
    ui->setupUi(this);
    ui->UpDown1->setBuddy(ui->Edit1);
    ui->UpDown2->setBuddy(ui->Edit2);
    ui->UpDown3->setBuddy(ui->Edit3);
    // These hold the last accepted texts, which numberFieldChanged puts back when an edit holds no
    // number.
    m_lastEdit1 = ui->Edit1->text();
    m_lastEdit2 = ui->Edit2->text();
    m_lastEdit3 = ui->Edit3->text();
    ui->UpDown1->setPosition(20);
    ui->UpDown2->setPosition(20);
    ui->UpDown3->setPosition(10);
    // The history size is this window's "Max Number of list"; the New name list's Save sets it.
    const QPointer<TForm7> self(this);
    // Once this window is destroyed the QPointer reads null: the getter then answers 20 and the
    // setter does nothing. The setter also moves ListnumShown, so Button1Click does not trim the
    // history again for a size set from the list.
    inputHistory().bindHistorySize([self] { return self ? self->ui->UpDown2->position() : 20; },
                                   [self](int size) {
                                       if (!self)
                                           return;
                                       self->ui->UpDown2->setPosition(size);
                                       self->ListnumShown = self->ui->UpDown2->position();
                                   });

    // The options object follows the controls: first their design states, then every change.
    for (const auto &[option, member] : kOptionBoxes) {
        // Each box writes its option the moment it toggles, not only at OK. Closing without OK
        // relies on FormCloseQuery to bring the controls, and with them the options, back.
        QCheckBox *box = (*ui).*member;
        programOptions().*option = box->isChecked();
        connect(box, &QCheckBox::toggled, this,
                [option = option](bool on) { programOptions().*option = on; });
    }
    // These are copied once here; Edit1Change, Edit2Change and Edit3Change keep them current
    // afterwards.
    for (const auto &[option, upDown] : kOptionUpDowns)
        programOptions().*option = ((*ui).*upDown)->position();

    connect(ui->Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm7::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm7::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm7::Button5Click);
    connect(ui->Button6, &QPushButton::clicked, this, &TForm7::Button6Click);
    connect(ui->Button8, &QPushButton::clicked, this, &TForm7::Button8Click);
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TForm7::CheckBox1Click);
    connect(ui->CheckBox3, &QCheckBox::toggled, this, &TForm7::CheckBox3Click);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TForm7::Edit1Change);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &TForm7::Edit2Change);
    connect(ui->Edit3, &QLineEdit::textChanged, this, &TForm7::Edit3Change);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TForm7::PageControl1Change);
    // Enter and Escape in these controls reach CheckBox2KeyDown, which runs OK or Cancel.
    RouteKeyPresses(this,
                    {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->CheckBox5, ui->Edit1,
                     ui->Edit2, ui->Edit3},
                    [this](QKeyEvent *event) { CheckBox2KeyDown(event); });
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TForm7::Button3Click);
}

TForm7::~TForm7() = default;

// Searches kOptionBoxes one entry at a time by member pointer and gives nullptr for an option not
// in the table. SetOption and LoadOptionControls use the result without a test, so they need
// listed options.
QCheckBox *TForm7::optionBox(bool ProgramOptions::*option) const
{
    for (const auto &[member, box] : kOptionBoxes) {
        if (member == option)
            return (*ui).*box;
    }
    return nullptr;
}

UpDown *TForm7::optionUpDown(int ProgramOptions::*option) const
{
    for (const auto &[member, upDown] : kOptionUpDowns) {
        if (member == option)
            return (*ui).*upDown;
    }
    return nullptr;
}

void TForm7::SetOption(bool ProgramOptions::*option, bool on)
{
    optionBox(option)->setChecked(on);
}

// Each setChecked runs the toggle handlers, so programOptions follows along. CheckBox3 comes after
// CheckBox1 and is set last, and the numbers come after all boxes.
void TForm7::setControls(const ProgramOptions &values)
{
    // In key order, so the interlock leaves the values as given.
    for (const auto &[option, box] : kOptionBoxes)
        ((*ui).*box)->setChecked(values.*option);
    for (const auto &[option, upDown] : kOptionUpDowns)
        ((*ui).*upDown)->setPosition(values.*option);
}

// Reads every key of kBoolOptionKeys and kIntOptionKeys from the option section into its control;
// the toggle handlers then update programOptions.
void TForm7::LoadOptionControls(const IniFile &ini)
{
    // A key the file does not hold reads as its control's design state.
    const ProgramOptions &design = OptionDesignStates();
    for (const BoolOptionKey &k : kBoolOptionKeys)
        optionBox(k.member)->setChecked(
            ini.readBool(OptionSection(), QString::fromLatin1(k.key), design.*k.member));
    for (const IntOptionKey &k : kIntOptionKeys)
        optionUpDown(k.member)->setPosition(
            ini.readInteger(OptionSection(), QString::fromLatin1(k.key), design.*k.member));
}

// Texts come from the language table by number. The flag set at the end lets FormShow skip this
// until applyLanguageChoice clears it.
void TForm7::ApplyOptionsTexts()
{
    Ui::TForm7 &u = *ui;
    setWindowTitle(t(12));
    u.PageControl1->setTabText(u.PageControl1->indexOf(u.TabSheet1), t(206));
    u.PageControl1->setTabText(u.PageControl1->indexOf(u.TabSheet3), t(204));
    u.PageControl1->setTabText(u.PageControl1->indexOf(u.TabSheet2), t(250));
    u.PageControl1->setTabText(u.PageControl1->indexOf(u.TabSheet5), t(251));
    u.PageControl1->setTabText(u.PageControl1->indexOf(u.TabSheet6), t(365));
    u.CheckBox3->setText(t(207));
    u.CheckBox1->setText(t(208));
    u.CheckBox8->setText(t(209));
    u.CheckBox7->setText(t(210));
    u.CheckBox6->setText(t(211));
    u.CheckBox10->setText(t(396));
    u.CheckBox2->setText(t(213));
    u.CheckBox5->setText(t(214));
    u.CheckBox4->setText(t(215));
    u.CheckBox4->setToolTip(t(90));
    u.Label1->setText(t(216));
    u.CheckBox9->setText(t(217));
    u.GroupBox1->setTitle(t(35));
    u.GroupBox2->setTitle(t(218));
    u.Label2->setText(t(219));
    u.Label3->setText(t(326));
    u.Label4->setText(t(368));
    u.Button5->setText(t(220));
    u.Button4->setText(t(221));
    u.Button8->setText(t(221));
    u.GroupBox3->setTitle(t(222));
    u.Button6->setText(t(223));
    u.Button2->setText(t(224));
    u.Button1->setText(t(34));
    u.CheckBox11->setText(t(253));
    u.CheckBox12->setText(t(294));
    u.CheckBox13->setText(t(381));
    u.CheckBox14->setText(t(382));
    u.CheckBox15->setText(t(407));
    u.CheckBox16->setText(t(414));
    OptionsLanguageApplied = true;
}

// Only a show the program asks for refills the lists; a spontaneous one sent by the window system
// does not.
void TForm7::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Takes a snapshot of the options for a later revert. It then refills the language list, sorted
// and with the current language chosen, and the icon-set list, with the current set chosen.
void TForm7::FormShow()
{
    MainState &s = mainState();
    m_shownOptions = programOptions();
    m_shownShortcutBox = ui->CheckBox12->isChecked();
    m_shown = true;
    emit shown();
    // Button1Click compares against this size to see whether the new-name history must shrink.
    ListnumShown = programOptions().Listnum;

    // Language list: the display names of the language files.
    ui->ListView1->clear();
    ForEachLanguageHeader(7, [this](const QString &, const QStringList &header) {
        for (const QString &line : header) {
            if (line.startsWith(QLatin1String("Language="))) {
                // This takes the text after the 9-character "Language=" prefix; only the first
                // such line of a header counts.
                ui->ListView1->addItem(line.mid(9));
                break;
            }
        }
        return false;
    });
    // Rows in the user's alphabetical order, without regard to case.
    QStringList names;
    for (int i = 0; i < ui->ListView1->count(); ++i)
        names.append(ui->ListView1->item(i)->text());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // stable_sort keeps the file order of names that compare equal without regard to case.
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    ui->ListView1->clear();
    ui->ListView1->addItems(names);
    // No row is chosen unless the loop below finds the current language; without a choice,
    // applyLanguageChoice changes nothing.
    ui->ListView1->setCurrentItem(nullptr);
    ui->ListView1->clearSelection();
    if (!s.LanguageName.isEmpty()) {
        for (int i = 0; i < ui->ListView1->count(); ++i) {
            if (SameLanguageName(ui->ListView1->item(i)->text(), s.LanguageName)) {
                ui->ListView1->setCurrentRow(i);
                break;
            }
        }
    }

    if (!OptionsLanguageApplied)
        ApplyOptionsTexts();

    // Icon-set list: the built-in pictures, then every sub-folder of "Icons/".
    ui->ListView2->clear();
    ui->ListView2->addItem(BuiltInIconSetCaption());
    const QString icons = s.ProgramFolder + QStringLiteral("Icons/");
    FolderReader reader;
    if (folderExists(icons) && reader.open(icons)) {
        EntryInfo entry;
        while (reader.next(entry)) {
            if (entry.isFolder)
                ui->ListView2->addItem(entry.name);
        }
    }
    // Row 0 is the built-in set, current when no set is named. A named set is searched from row 1;
    // a name with no folder left keeps the row at -1, so no row is current and applyIconSetChoice
    // changes nothing.
    int iconRow = 0;
    if (!s.IconSetName.isEmpty()) {
        iconRow = -1;
        for (int i = 1; i < ui->ListView2->count(); ++i) {
            if (ui->ListView2->item(i)->text() == s.IconSetName) {
                iconRow = i;
                break;
            }
        }
    }
    ui->ListView2->setCurrentRow(iconRow);

    if (ui->PageControl1->currentWidget() == ui->TabSheet6)
        ui->ListView2->setFocus();
}

// Every way of closing passes here, OK's accept included, so FormCloseQuery runs before the dialog
// ends.
void TForm7::done(int result)
{
    FormCloseQuery();
    QDialog::done(result);
}

// Without OK, changes are undone. With a settings file, the owner is asked by signal to revert;
// without one, the controls return to the snapshot FormShow took. After OK the flag is cleared, so
// the next close reverts again.
void TForm7::FormCloseQuery()
{
    if (!OptionsConfirmed) {
        if (QFile::exists(SettingsFileName())) {
            emit revertRequested();
        } else if (m_shown) {
            // Nothing stored yet: the controls return to what they showed when opened.
            setControls(m_shownOptions);
            ui->CheckBox12->setChecked(m_shownShortcutBox);
        }
    } else {
        OptionsConfirmed = false;
    }
    // Opened from the Preview window while the editor is open, the main window's timer stays
    // stopped until the editor returns to the list.
    if (!EditorOpen())
        emit closed();
}

void TForm7::ShowModalOnPage(int pageIndex)
{
    ui->PageControl1->setCurrentIndex(pageIndex);
    exec();
}

// Applies and saves the options, shrinks the new-name history when Listnum went down, makes the
// desktop shortcut when asked, and closes with OK.
void TForm7::Button1Click()
{
    SettingsSaveScope settings;
    ApplyOptions();
    const bool saved = settings.save();
    OptionsConfirmed = true;
    const int listnum = programOptions().Listnum;
    // For example, shown with 50 and confirmed with 20, the history is trimmed to 20. A failed
    // trim is reported only when the settings save itself worked.
    if (listnum < ListnumShown && !TrimNewNameHistory(listnum) && saved)
        ShowSaveFailure(mainState().DataFolder + QStringLiteral("Newname.txt"));
    ListnumShown = listnum;
    QCoreApplication::processEvents();
    if (ui->CheckBox12->isChecked())
        CreateDesktopShortcut(mainState().ProgramFile);
    accept();
    emit confirmed();
}

void TForm7::ApplyOptions()
{
    IniFile &ini = SettingsIni();
    const ProgramOptions &o = programOptions();
    // The stored value is read before WriteOptionKeys overwrites it, so the signal fires only when
    // that stored value changes.
    const bool realtimePreviewChanged = StoredBoolOption(ini, &ProgramOptions::AutoPreview) != o.AutoPreview;
    WriteOptionKeys(ini, o);
    emit checkBoxOptionApplied();
    if (realtimePreviewChanged)
        emit realtimePreviewToggled();
    emit guideOptionApplied();
    ApplyExplorerIntegration(o.Contextmenu);
    applyIconSetChoice(ini);
    QCoreApplication::processEvents();
    applyLanguageChoice(ini);
}

// Acts only on a selected current row. Nothing happens when the built-in set stays built-in or the
// chosen set is already in use. Choosing row 0 while a set is in use deletes the key and tells the
// user; choosing another row writes its folder name.
void TForm7::applyIconSetChoice(IniFile &ini)
{
    const MainState &s = mainState();
    const int iconRow = ui->ListView2->currentRow();
    if (iconRow < 0 || !ui->ListView2->currentItem() || !ui->ListView2->currentItem()->isSelected())
        return;
    const QString caption = ui->ListView2->item(iconRow)->text();
    const bool builtInStays = s.IconSetName.isEmpty() && iconRow == 0;
    if (builtInStays || (iconRow != 0 && caption == s.IconSetName))
        return;
    if (iconRow == 0) {
        // The buttons keep their pictures until the next start.
        ini.deleteKey(OptionSection(), IconOptionKey());
        showMessage(t(364), t(299), BoxIcon::Information);
    } else {
        ini.writeString(OptionSection(), IconOptionKey(), caption);
        emit iconSetChosen();
    }
}

// Stores a newly chosen language, signals it and re-applies this window's texts; the cleared flag
// makes the next FormShow apply them once more.
void TForm7::applyLanguageChoice(IniFile &ini)
{
    MainState &s = mainState();
    QListWidgetItem *language = ui->ListView1->currentItem();
    if (!language || !language->isSelected() || SameLanguageName(language->text(), s.LanguageName))
        return;
    s.LanguageName = language->text();
    ini.writeString(OptionSection(), LanguageOptionKey(), s.LanguageName);
    emit languageChosen();
    ApplyOptionsTexts();
    OptionsLanguageApplied = false;
}

void TForm7::Button2Click()
{
    close();
}

void TForm7::Button3Click()
{
    emit helpRequested();
}

void TForm7::Button6Click()
{
    // Every option at its default; the desktop shortcut box, the language and the icon set
    // stay as they are.
    setControls(DefaultProgramOptions());
}

void TForm7::Button5Click()
{
    emit newNameListRequested();
}

// After a Yes, both the new-name history file and the lists held in memory are emptied, and
// listeners are told.
void TForm7::Button4Click()
{
    if (showMessage(t(298), t(221) + u' ' + t(299), BoxIcon::Question, BoxButtons::YesNo, BoxAnswer::Yes) !=
        BoxAnswer::Yes)
        return;
    inputHistory().deleteFile();
    inputHistory().clearLists();
    emit newNameListCleared();
}

void TForm7::Button8Click()
{
    if (showMessage(t(221) + u' ' + t(222) + u'?', t(221) + u' ' + t(299), BoxIcon::Question,
                    BoxButtons::YesNo, BoxAnswer::Yes) != BoxAnswer::Yes)
        return;
    IniFile &ini = SettingsIni();
    const QString form = QStringLiteral("Form");
    // Overwrites each FolderN key, from Folder0 up to the first missing one, with an empty text
    // rather than removing it. LoadOptions skips empty values, so the history comes back empty.
    for (int i = 0; ini.valueExists(form, QStringLiteral("Folder") + QString::number(i)); ++i)
        ini.writeString(form, QStringLiteral("Folder") + QString::number(i), QString());
    emit folderHistoryCleared();
}

// CheckBox3 takes the opposite of CheckBox1 on every toggle. Checking CheckBox3 unchecks
// CheckBox1, whose handler then re-checks CheckBox3 without a change, so after any toggle of
// CheckBox1 exactly one of the two is checked.
void TForm7::CheckBox1Click()
{
    ui->CheckBox3->setChecked(!ui->CheckBox1->isChecked());
}

void TForm7::CheckBox3Click()
{
    if (ui->CheckBox3->isChecked())
        ui->CheckBox1->setChecked(false);
}

// Checks an edit's text after each change. Text that is no integer, an empty field included,
// brings a warning and the last accepted text back. A value above maximum is cut to it with a
// warning, so 1500 in Edit1 becomes 1000, and 0 becomes 1 when zeroBecomesOne. Each setText
// re-enters this handler through textChanged with the corrected text, which then passes.
void TForm7::numberFieldChanged(QLineEdit *edit, int maximum, bool zeroBecomesOne, QString &lastText)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    if (!ok) {
        showMessage(t(278), t(296), BoxIcon::Warning);
        edit->setText(lastText); // also clears the edit's undo history
        edit->setFocus();
        return;
    }
    if (value > maximum) {
        edit->setText(QString::number(maximum));
        showMessage(t(277) + QStringLiteral(" %1.").arg(maximum), t(295), BoxIcon::Warning);
    } else if (value == 0 && zeroBecomesOne) {
        edit->setText(QStringLiteral("1"));
    }
    // The text is remembered only after it passed or was corrected.
    lastText = edit->text();
}

void TForm7::Edit1Change()
{
    numberFieldChanged(ui->Edit1, 1000, true, m_lastEdit1);
    // The option takes the up-down's position rather than parsing the edit again.
    programOptions().Prenum = ui->UpDown1->position();
}

void TForm7::Edit2Change()
{
    numberFieldChanged(ui->Edit2, 100, false, m_lastEdit2);
    programOptions().Listnum = ui->UpDown2->position();
}

void TForm7::Edit3Change()
{
    numberFieldChanged(ui->Edit3, 30, false, m_lastEdit3);
    programOptions().Foldernum = ui->UpDown3->position();
}

// Enter runs OK and Escape runs Cancel for the controls routed in the constructor.
void TForm7::CheckBox2KeyDown(QKeyEvent *event)
{
    DialogEnterEscape(
        event, [this] { Button1Click(); }, [this] { Button2Click(); });
}
