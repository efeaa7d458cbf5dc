// The Filename conflict window.
#include "filename_conflict_window.h"

#include "ui_filename_conflict_window.h"

TForm10::TForm10(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm10>())
{
    ui->setupUi(this);
}

TForm10::~TForm10() = default;
