// The Preview window with old and new names.
#include "preview_window.h"

#include "ui_preview_window.h"

TForm6::TForm6(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm6>())
{
    ui->setupUi(this);
}

TForm6::~TForm6() = default;
