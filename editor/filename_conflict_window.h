// The Filename conflict window: a design kept for its texts; no part of the program opens it
// (clashes always get numbered suffixes). Its one behaviour: "Apply to ALL" is off while
// "Change to another new name:" is chosen.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm10;
}

class TForm10 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm10(QWidget *parent = nullptr);
    ~TForm10() override;

    // A choice was made: "Apply to ALL" is enabled for every choice but the other new name.
    void RadioButtonClick();

private:
    std::unique_ptr<Ui::TForm10> ui;
};
