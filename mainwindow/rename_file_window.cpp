// The "Rename file" window for renaming one list item.
#include "rename_file_window.h"

#include "ui_rename_file_window.h"

TForm2::TForm2(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
}

TForm2::~TForm2() = default;
