// The Preview window with old and new names.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm6;
}

class TForm6 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);
    ~TForm6() override;

private:
    std::unique_ptr<Ui::TForm6> ui;
};
