// The File Date Definition window.
#include "file_date_window.h"

#include "ui_file_date_window.h"

#include <QDate>

// The window flags ask for a title bar, system menu and close button only, with no minimize or
// maximize control.
TForm13::TForm13(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm13>())
{
    ui->setupUi(this);
    setFixedSize(399, 159);
    // Both pickers start at the day the window is constructed, not the day it is shown.
    ui->DateTimePicker1->setDate(QDate::currentDate());
    ui->DateTimePicker2->setDate(QDate::currentDate());
    connect(ui->Button1, &QPushButton::clicked, this, &TForm13::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm13::Button2Click);
}

TForm13::~TForm13() = default;

void TForm13::Button1Click()
{
    accept();
}

void TForm13::Button2Click()
{
    reject();
}
