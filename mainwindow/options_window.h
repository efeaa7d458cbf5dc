// The Options window: its check boxes and number fields are the program's live options.
#pragma once

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class TForm7;
}
class QCheckBox;
class QLineEdit;
class UpDown;

class TForm7 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
    ~TForm7() override;

    std::unique_ptr<Ui::TForm7> ui;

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

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<QCheckBox *> optionBoxes() const;
    void numberFieldChanged(QLineEdit *edit, UpDown *upDown, int maximum, bool zeroBecomesOne, QString &lastText);

    QString m_lastEdit1;
    QString m_lastEdit2;
    QString m_lastEdit3;
    // The controls' states when the window opened; Cancel returns to them when there is no
    // settings file to revert from.
    std::vector<bool> m_shownChecks;
    std::vector<int> m_shownNumbers;
};

// Keeps the newest `size` entries of the new-name history file; false when it could not
// be written.
bool TrimNewNameHistory(int size);
