// The move-to-folder option: the check box, the Folder button and the target they choose.
// Choosing the target is not built yet: no target is ever chosen.
#include "editor_window.h"

#include "ui_editor_window.h"

bool TForm1::ChooseMoveTarget()
{
    return false;
}

void TForm1::CheckBox34Click()
{
    if (ui->CheckBox34->isChecked()) {
        if (ChooseMoveTarget()) {
            ui->CheckBox35->show();
            ui->Button3->show();
        } else {
            // Unchecking runs this handler again for the unchecked box.
            ui->CheckBox34->setChecked(false);
        }
        return;
    }
    ui->CheckBox35->hide();
    ui->Button3->hide();
    ui->Button3->setToolTip(QString());
}

void TForm1::Button3Click()
{
    ChooseMoveTarget();
}
