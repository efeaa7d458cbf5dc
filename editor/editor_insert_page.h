// The Insert page (Panel2): insert at positions (HEAD, END, CURSOR) or next to a string, and
// its part of the settings snapshot.
#pragma once

#include "editor_page.h"
#include "run_settings.h"

#include <QList>

#include <memory>

namespace Ui {
class InsertPage;
}
class QCheckBox;
class QComboBox;
struct RunInputs;

class InsertPage : public EditorPage
{
    Q_OBJECT
public:
    explicit InsertPage(QWidget *parent = nullptr);
    ~InsertPage() override;

    Operation operation() const override { return Operation::Insert; }

    void setUp(PageLinks links) override;
    void applyLanguage() override;
    QWidget *checkedInput(DriverInput input) const override;
    void focusFirstInput() override;
    QWidget *autoCopyBox(int target) const override;
    bool leaveRefreshWanted(int selectionLength) const override;
    bool takesInsertPosition() const override;

    InsertSettings settings() const;
    void quoteCaptions(QuotedCaptions &captions) const override;
    // The history combos ComboBox10, ComboBox11, ComboBox12 and ComboBox9, and the strings this
    // page gives the history after a run.
    QList<QComboBox *> historyCombos() const;
    void addUsedInputs(RunInputs &inputs) const;

    void RadioButton9Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void RadioButton33Click();
    void ComboBox2Change();
    // The history combos' edits.
    void ComboBox9Change();
    void ComboBox10Change();
    void ComboBox11Change();
    void ComboBox12Change();
    // A mouse press in an input box makes it the target of the automatic copy.
    void Edit4MouseDown();
    void Edit17MouseDown();

protected:
    bool inputBoxPressed(QObject *watched) override;
    bool renamesOnEnter(const QObject *watched) const override;

private:
    void connectHandlers();
    void connectHistoryCombos();
    // A Special button: the chooser's string into its combo.
    void specialButtonClicked(QComboBox *combo);
    // HEAD and END: checking waits for a text, unchecking always refreshes.
    void positionBoxClicked(QCheckBox *box, QComboBox *combo);
    // The history combo's row (10 HEAD, 11 END, 12 CURSOR) has its edit armed the delayed refresh.
    void armPositionRow(int code);

    std::unique_ptr<Ui::InsertPage> ui;
};
