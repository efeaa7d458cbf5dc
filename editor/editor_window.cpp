// The rename editor window.
#include "editor_window.h"

#include "ui_editor_window.h"

TForm1::TForm1(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
}

TForm1::~TForm1() = default;
