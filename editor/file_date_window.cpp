// The File Date Definition window.
#include "file_date_window.h"

#include "ui_file_date_window.h"

TForm13::TForm13(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm13>())
{
    ui->setupUi(this);
}

TForm13::~TForm13() = default;
