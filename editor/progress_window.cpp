// The Progress window that runs long jobs.
#include "progress_window.h"

#include "ui_progress_window.h"

TForm5::TForm5(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm5>())
{
    ui->setupUi(this);
}

TForm5::~TForm5() = default;
