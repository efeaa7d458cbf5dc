// The Special string chooser.
#include "string_symbols_window.h"

#include "ui_string_symbols_window.h"

TForm3::TForm3(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
}

TForm3::~TForm3() = default;
