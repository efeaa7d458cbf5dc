// The Replace page (Panel6): replace a string or the length selected with the mouse, and its
// part of the settings snapshot.
#pragma once

#include "editor_page.h"
#include "run_settings.h"

#include <memory>

namespace Ui {
class ReplacePage;
}
class QComboBox;
struct RunInputs;

class ReplacePage : public EditorPage
{
    Q_OBJECT
public:
    explicit ReplacePage(QWidget *parent = nullptr);
    ~ReplacePage() override;

    Operation operation() const override { return Operation::Replace; }

    void setUp(PageLinks links) override;
    void applyLanguage() override;
    QWidget *checkedInput(DriverInput input) const override;
    void focusFirstInput() override;
    QWidget *autoCopyBox(int target) const override;
    bool leaveRefreshWanted(int selectionLength) const override;

    ReplaceSettings settings() const;
    // The history combo (ComboBox8), and the string this page gives the history after a run.
    QComboBox *historyCombo() const;
    void addUsedInputs(RunInputs &inputs) const;

    void RadioButton18Click();
    void RadioButton20Click();
    void CheckBox7Click();
    void Edit20Change();
    // The history combo's edit and the Special button.
    void ComboBox8Change();
    void Button4Click();

protected:
    bool renamesOnEnter(const QObject *watched) const override;

private:
    std::unique_ptr<Ui::ReplacePage> ui;
};
