// The New name list editor.
#include "new_name_list_window.h"

#include "ui_new_name_list_window.h"

TForm8::TForm8(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm8>())
{
    ui->setupUi(this);
}

TForm8::~TForm8() = default;

void TForm8::SetListText(const QString &text)
{
    ui->Memo1->setPlainText(text);
}
