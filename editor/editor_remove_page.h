// The Remove page (Panel4): its four modes (strings, a part, clean symbols, keep a part), the
// refresh rules of their inputs, and its part of the settings snapshot.
#pragma once

#include "editor_page.h"
#include "run_settings.h"

#include <memory>

namespace Ui {
class RemovePage;
}
class QLineEdit;

class RemovePage : public EditorPage
{
    Q_OBJECT
public:
    explicit RemovePage(QWidget *parent = nullptr);
    ~RemovePage() override;

    Operation operation() const override { return Operation::Remove; }

    void setUp(PageLinks links) override;
    void applyLanguage() override;
    QWidget *checkedInput(DriverInput input) const override;
    void focusFirstInput() override;
    QWidget *autoCopyBox(int target) const override;
    bool leaveRefreshWanted(int selectionLength) const override;

    RemoveSettings settings() const;
    // The captions the confirmation sentences quote from this page.
    void quoteCaptions(QuotedCaptions &captions) const override;

    // Mode radios and their sub-panels.
    void RadioButton6Click();
    void RadioButton12Click();
    void RadioButton10Click();
    void RadioButton30Click();
    void RadioButton27Click();
    // The strings.
    void Button1Click();
    void Edit1Change();
    void Edit2Change();
    void Edit10Change();
    void CheckBox21Click();
    // Between two strings.
    void ComboBox13Change();
    void ComboBox14Change();
    void CheckBetweenStrings();
    void CheckBox5Click();
    void Edit11Change();
    void Edit12Change();
    // Clean symbols and keep a part.
    void CheckBox22Click();
    void CheckBox26Click();
    void CheckBox20Click();
    void Edit15Change();
    void Edit13Change();
    void Edit14Change();
    void Edit16Change();
    // A mouse press in an input box makes it the target of the automatic copy.
    void Edit1MouseDown();
    void Edit2MouseDown();
    void Edit10MouseDown();
    void Edit11MouseDown();
    void Edit12MouseDown();
    void Edit13MouseDown();
    void Edit15MouseDown();
    void Edit14MouseDown();
    void Edit16MouseDown();

protected:
    bool inputBoxPressed(QObject *watched) override;
    bool renamesOnEnter(const QObject *watched) const override;

private:
    void connectHandlers();
    void stringBoxChanged(QLineEdit *box);

    std::unique_ptr<Ui::RemovePage> ui;
};
