// The Rename Error window.
#include "rename_error_window.h"

#include "ui_rename_error_window.h"

#include "language_table.h"
#include "system_text.h"

#include <QApplication>
#include <QShowEvent>

TForm11::TForm11(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm11>())
{
    ui->setupUi(this);
    // Fixed at its designed size, so the user cannot resize the window.
    setFixedSize(473, 181);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm11::Button1Click);
}

TForm11::~TForm11() = default;

bool TForm11::DoNotDisplay() const
{
    // The box is read live, so once checked it stays in force for every later call on this window
    // object.
    return ui->CheckBox1->isChecked();
}

void TForm11::ShowFailure(const QString &oldName, const QString &newName)
{
    // Returns before any label is set or the window is shown, so a checked box silences each later
    // failure.
    if (DoNotDisplay())
        return;
    // Names are shown as they are; a label never reads them as markup.
    ui->Label2->setTextFormat(Qt::PlainText);
    ui->Label4->setTextFormat(Qt::PlainText);
    ui->Label2->setText(shownText(oldName));
    ui->Label4->setText(shownText(newName));
    // Centred on the window in front (its owner), else on the screen.
    if (QWidget *owner = QApplication::activeWindow(); owner && owner != this)
        move(owner->frameGeometry().center() - rect().center());
    // Blocks in the modal loop until Button1 accepts or the close box ends it.
    exec();
}

void TForm11::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for sets the texts; a spontaneous one from the window system
    // does not.
    if (!event->spontaneous())
        FormShow();
}

void TForm11::FormShow()
{
    // The texts are taken from the language table at each showing, so a change of language shows
    // at the next failure.
    setWindowTitle(GetLangText(398));
    ui->Label1->setText(GetLangText(399));
    ui->Label3->setText(GetLangText(400));
    ui->Label5->setText(GetLangText(401));
    ui->CheckBox1->setText(GetLangText(402));
}

void TForm11::Button1Click()
{
    accept();
}
