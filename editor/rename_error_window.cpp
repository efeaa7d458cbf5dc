// The Rename Error window.
#include "rename_error_window.h"

#include "ui_rename_error_window.h"

TForm11::TForm11(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm11>())
{
    ui->setupUi(this);
}

TForm11::~TForm11() = default;
