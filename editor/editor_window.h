// The rename editor window.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm1;
}

class TForm1 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

private:
    std::unique_ptr<Ui::TForm1> ui;
};
