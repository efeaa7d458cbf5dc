// The Change page (Panel7): a new full name, or a case conversion of the name, and its part
// of the settings snapshot.
#pragma once

#include "editor_page.h"
#include "run_settings.h"

#include <memory>

namespace Ui {
class ChangePage;
}
class QComboBox;
struct RunInputs;

class ChangePage : public EditorPage
{
    Q_OBJECT
public:
    explicit ChangePage(QWidget *parent = nullptr);
    ~ChangePage() override;

    Operation operation() const override { return Operation::Change; }

    void setUp(PageLinks links) override;
    void applyLanguage() override;
    QWidget *checkedInput(DriverInput input) const override;
    void focusFirstInput() override;
    QWidget *autoCopyBox(int target) const override;

    ChangeSettings settings() const;
    void quoteCaptions(QuotedCaptions &captions) const override;
    // The history combo (ComboBox7), and the new name this page gives the history after a run.
    QComboBox *historyCombo() const;
    void addUsedInputs(RunInputs &inputs) const;

    void RadioButton14Click();
    void RadioButton16Click();
    void CheckBox16Click();
    // The Special button, and the history combo's edit and pick.
    void Button8Click();
    void ComboBox7Change();
    void ComboBox7Click();

protected:
    bool renamesOnEnter(const QObject *watched) const override;

private:
    std::unique_ptr<Ui::ChangePage> ui;
};
