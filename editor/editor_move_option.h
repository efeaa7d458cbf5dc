// The editor's move-to-folder option (MoveRow): the check box, the Folder button and the target
// folder they choose (held in the Folder button's hint, ending in "/"), and Open. The run moves
// the renamed items there; the return to the list opens it.
#pragma once

#include "run_settings.h"

#include <QWidget>

#include <memory>

namespace Ui {
class MoveOption;
}

class MoveOption : public QWidget
{
    Q_OBJECT
public:
    explicit MoveOption(QWidget *parent = nullptr);
    ~MoveOption() override;

    MoveSettings settings() const;
    // The option's check box (not on the Save page).
    void showCheckBox(bool shown);
    // The renamed items were to be moved; after such a run the target folder opens when Open
    // is checked.
    bool moveChosen() const;
    void openTargetIfWanted() const;
    // Unchecked, its controls hidden, no target.
    void reset();

    // Asks for the target folder; false (nothing changed) when none was chosen or the folder
    // is refused.
    bool ChooseMoveTarget();
    void CheckBox34Click();
    void Button3Click();

private:
    std::unique_ptr<Ui::MoveOption> ui;
    // The move target folder that this editor session created (its Trash rule).
    QString m_createdMoveTarget;
};
