// The Options window: it edits the program's options; the options object follows its check
// boxes and number fields at every change.
#pragma once

#include "options.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm7;
}
class IniFile;
class QCheckBox;
class QLineEdit;
class UpDown;

class TForm7 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
    ~TForm7() override;

    // Set by OK before the window closes; any other close reverts the controls.
    bool OptionsConfirmed = false;
    // The window's texts follow the current language.
    bool OptionsLanguageApplied = false;
    // The new-name list size when the window was last shown.
    int ListnumShown = 20;

    void ApplyOptionsTexts();
    void ApplyOptions();
    void FormShow();
    void FormCloseQuery();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button8Click();
    void CheckBox1Click();
    void CheckBox3Click();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void CheckBox2KeyDown(QKeyEvent *event);
    void PageControl1Change() {}
    // Shows the window modally on the page with the given index (1: the "Rename" page).
    void ShowModalOnPage(int pageIndex);

    // The caption of the icon-set list's first row: the built-in pictures.
    static QString BuiltInIconSetCaption();

    // Fills the controls from the settings file: the boolean keys in their order (setting a
    // box runs its handler, so the interlock works while loading), then the numbers; a
    // missing key or one that is no number reads as its control's design state.
    void LoadOptionControls(const IniFile &ini);
    // Sets the check box of one boolean option.
    void SetOption(bool ProgramOptions::*option, bool on);

signals:
    // What this window announces; where the program's windows are created, those that follow
    // a change connect to it. Shown and closed (the main window rests its housekeeping
    // meanwhile); a close without OK (the controls are filled again from the settings file);
    // OK (the main window lists its folder again).
    void shown();
    void closed();
    void revertRequested();
    void confirmed();
    // At OK, in this order: the check-box option and the guide option applied to the main
    // window, the realtime preview switched, another icon set or another language chosen.
    void checkBoxOptionApplied();
    void realtimePreviewToggled();
    void guideOptionApplied();
    void iconSetChosen();
    void languageChosen();
    // The History page: the New name list to edit, the new-name history emptied, the used
    // folders' history emptied; and the help page.
    void newNameListRequested();
    void newNameListCleared();
    void folderHistoryCleared();
    void helpRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // The check box of a boolean option, the up-down of a number option.
    QCheckBox *optionBox(bool ProgramOptions::*option) const;
    UpDown *optionUpDown(int ProgramOptions::*option) const;
    // Sets every option control to the values (the desktop shortcut box stays as it is).
    void setControls(const ProgramOptions &values);
    void numberFieldChanged(QLineEdit *edit, int maximum, bool zeroBecomesOne, QString &lastText);
    // The parts of OK that follow a choice in the icon-set and language lists.
    void applyIconSetChoice(IniFile &ini);
    void applyLanguageChoice(IniFile &ini);

    std::unique_ptr<Ui::TForm7> ui;
    QString m_lastEdit1;
    QString m_lastEdit2;
    QString m_lastEdit3;
    // The options and the desktop shortcut box when the window opened; Cancel returns to
    // them when there is no settings file to revert from.
    ProgramOptions m_shownOptions;
    bool m_shownShortcutBox = false;
    bool m_shown = false;
};

// Keeps the newest `size` entries of the new-name history file; false when it could not
// be written.
bool TrimNewNameHistory(int size);
