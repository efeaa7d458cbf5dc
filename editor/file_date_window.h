// The File Date Definition window.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm13;
}

class TForm13 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm13(QWidget *parent = nullptr);
    ~TForm13() override;

private:
    std::unique_ptr<Ui::TForm13> ui;
};
