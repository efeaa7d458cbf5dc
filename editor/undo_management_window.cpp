// The Undo Management window.
#include "undo_management_window.h"

#include "ui_undo_management_window.h"

TForm14::TForm14(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm14>())
{
    // setupUi builds the designed controls on this dialog; ui is freed with it.
    ui->setupUi(this);
}

TForm14::~TForm14() = default;
