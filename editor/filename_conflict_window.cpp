// The Filename conflict window.
#include "filename_conflict_window.h"

#include "ui_filename_conflict_window.h"

TForm10::TForm10(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm10>())
{
    ui->setupUi(this);
    // Each choice calls the handler only when it becomes checked, so switching choices triggers
    // one call instead of two.
    for (QRadioButton *choice :
         {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4, ui->RadioButton5})
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButtonClick();
        });
}

TForm10::~TForm10() = default;

void TForm10::RadioButtonClick()
{
    // This reads only RadioButton5's state, so the result does not depend on which choice fired.
    ui->Button2->setEnabled(!ui->RadioButton5->isChecked());
}
