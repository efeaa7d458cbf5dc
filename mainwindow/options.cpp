// Filling the Options window from the settings file, and the check-box option's effect on
// the main window.
#include "main_window.h"

#include "ui_main_window.h"
#include "ui_options_window.h"

#include "file_list_model.h"
#include "main_state.h"
#include "options_window.h"
#include "program_windows.h"

#include <QFileInfo>

// Fills the Options window's controls from the "Option" section of Settings.ini, and the folder
// box's history from the "Form" section. Nothing happens without the Options window, and without
// the settings file the controls keep what they show.
void TForm4::LoadOptions()
{
    MainState &s = mainState();
    TForm7 *options = forms().Form7;
    if (!options)
        return;
    // This is set before the file test, so a missing settings file still counts as loaded.
    s.OptionsLoaded = true;
    if (!QFileInfo::exists(s.DataFolder + QStringLiteral("Settings.ini")))
        return;
    Ui::TForm7 &o = *options->ui;
    IniFile &ini = SettingsIni();
    const QString section = QStringLiteral("Option");

    // Setting a box runs its click handler, so the interlock works while loading.
    const std::pair<const char *, QCheckBox *> booleans[] = {
        {"Options1", o.CheckBox1},    {"Options2", o.CheckBox2},      {"Options3", o.CheckBox3},
        {"Autocopy", o.CheckBox4},    {"Capevery", o.CheckBox5},      {"Confirm", o.CheckBox6},
        {"Contextmenu", o.CheckBox7}, {"Endsound", o.CheckBox8},      {"PreviewMax", o.CheckBox9},
        {"Checkbox", o.CheckBox10},   {"Showguide", o.CheckBox11},    {"Showhiddenfile", o.CheckBox13},
        {"Showsysfile", o.CheckBox14}, {"AutoPreview", o.CheckBox15}, {"Autoloadfolder", o.CheckBox16},
    };
    // There is one default per entry of booleans, in the same order; i walks both, so "Options3"
    // (index 2) defaults to true and "Showhiddenfile" (index 11) to false.
    const bool defaults[] = {false, false, true, true, true, false, true, true,
                             false, true,  true,  false, false, true, true};
    int i = 0;
    for (const auto &[key, box] : booleans)
        box->setChecked(ini.readBool(section, QString::fromLatin1(key), defaults[i++]));

    o.UpDown1->setPosition(ini.readInteger(section, QStringLiteral("Prenum"), 20));
    // This runs after the loop so it sees CheckBox10 as read from the file; false leaves the main
    // window's CheckBox2 as it is.
    ApplyCheckBoxOption(false);
    o.UpDown2->setPosition(ini.readInteger(section, QStringLiteral("Listnum"), 20));
    // This is read before the history loop, whose length is this up-down's position.
    o.UpDown3->setPosition(ini.readInteger(section, QStringLiteral("Foldernum"), 10));

    // The used-folder history, only into an empty folder box list.
    if (ui->ComboBox1->count() == 0) {
        const QString text = ui->ComboBox1->currentText();
        const QString form = QStringLiteral("Form");
        // Reads keys Folder0, Folder1 and so on, up to the history size. The first missing key
        // ends the list, while an empty value is skipped: with size 10 and Folder3 empty, Folder0
        // to Folder2 and Folder4 to Folder9 are added.
        for (int k = 0; k < o.UpDown3->position(); ++k) {
            const QString key = QStringLiteral("Folder") + QString::number(k);
            if (!ini.valueExists(form, key))
                break;
            const QString folder = ini.readString(form, key, QString());
            if (!folder.isEmpty())
                ui->ComboBox1->addItem(folder);
        }
        // Adding items must neither choose one nor change the box's text.
        ui->ComboBox1->setCurrentIndex(-1);
        ui->ComboBox1->setEditText(text);
    }
}

// Shows the list's check boxes and the check menu items when CheckBox10 is checked, and the two
// select items otherwise. With atOk true, the main window's CheckBox2 turns checked when it goes
// from hidden to shown; loading passes false.
void TForm4::ApplyCheckBoxOption(bool atOk)
{
    const bool shown = forms().Form7->ui->CheckBox10->isChecked();
    ListModel->setCheckBoxesShown(shown);
    for (QAction *item : {CheckAll1, UncheckAll1, Inversecheck1, OnlyCheckthese1, OnlyUncheckthese1, CheckThese1,
                          UncheckThese1})
        item->setVisible(shown);
    SelectAll1->setVisible(!shown);
    Inverseselect1->setVisible(!shown);
    const bool wasHidden = ui->CheckBox2->isHidden();
    ui->CheckBox2->setVisible(shown);
    if (atOk && shown && wasHidden)
        ui->CheckBox2->setChecked(true);
}
