// The Save page (Panel8): what a names listing holds and which file types it takes, its part
// of the settings snapshot, and the save dialog with its close check.
#pragma once

#include "editor_page.h"
#include "prompter.h"
#include "run_settings.h"

#include <memory>
#include <optional>

namespace Ui {
class SavePage;
}

class SavePage : public EditorPage
{
    Q_OBJECT
public:
    explicit SavePage(QWidget *parent = nullptr);
    ~SavePage() override;

    Operation operation() const override { return Operation::SaveFolder; }

    void setUp(PageLinks links) override;
    void applyLanguage() override;
    QWidget *checkedInput(DriverInput input) const override;

    // The page's part of the snapshot; the option "Don't open file after save" is the caller's.
    SaveNamesSettings settings() const;
    // The run driver's new text of the other types' box, written without running its handler.
    void writeDriverText(const std::optional<QString> &otherTypes);

    void RadioButton8Click();
    void RadioButton1Click();
    void CheckBox12Click();
    // The close check of the save dialog: asks before an existing file is replaced; false
    // keeps the dialog open.
    bool SaveDialog1CanClose(const QString &fileName);
    // Shows the save dialog until a name passes the close check; "" when cancelled.
    QString ExecuteSaveDialog1();
    SaveFileRequest SaveDialog1;

private:
    std::unique_ptr<Ui::SavePage> ui;
};
