// The Special string chooser: the kind of special string to insert into an input box, and the
// settings the expansion of special strings reads during every run.
#pragma once

#include "special_strings.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class TForm3;
}
class QCheckBox;
class QKeyEvent;

// The chooser's result codes beyond the kinds 0..6.
constexpr int kChoiceSymbolsOff = 59; // OK with "Use Special string symbols" unchecked
constexpr int kChoiceNone = 99;       // closed without OK

// The placeholder text of a result code: kinds 0..6 with the symbols switch on, else "".
// listedPaths is the number of paths handed to the editor (it sets the width of ordered
// numbers), dateText the chosen date format's text.
QString BuildSpecialString(int code, bool useSymbols, int listedPaths, const QString &dateText,
                           bool uppercaseLetters);

// The nine renderings of a date offered by the chooser: year, month, day in three orders, each
// without separator, with "-" and with ".".
QStringList DateFormatTexts(const QDate &date);

// What the start-number box does with its text.
enum class StartNumberText {
    Accepted,     // a decimal integer up to 10000 (a negative one included): stays as typed
    NotANumber,   // empty, not a decimal integer, or beyond the integer range: taken back
    AboveMaximum, // a decimal integer above 10000: becomes "10000"
};
StartNumberText CheckStartNumberText(const QString &text);

class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    // The result of the last opening: a kind 0..6, kChoiceSymbolsOff or kChoiceNone.
    int SpecialStringChoice = kChoiceNone;
    // The symbols switch and the start number when the chooser was shown; Cancel restores them.
    bool ChooserSavedUseSymbols = true;
    int ChooserSavedStartNumber = 1;
    bool ChooserLanguageApplied = false;

    // Shows the chooser modally, lets pending events run, and returns SpecialStringChoice.
    int Execute();
    // The placeholder text of the last choice ("" when nothing is to be inserted).
    QString ChosenSpecialString() const;
    // The settings the expansion of special strings reads, from the chooser's controls.
    SpecialStringSettings Settings() const;

    void ApplyLanguage();
    void FormShow();
    void FormClose();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void RadioButton2Click();
    void RadioButton1KeyDown(QKeyEvent *event);
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void Edit1Change();

signals:
    // The help key or the hidden Help button: the program opens the help page of the window in
    // front, which is this one while it is shown.
    void HelpRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void keepOneRandomClass(QCheckBox *clicked);

    std::unique_ptr<Ui::TForm3> ui;
    // The start number's text after its last accepted change.
    QString m_lastEdit1;
};
