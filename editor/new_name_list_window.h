// The New name list editor.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm8;
}

class TForm8 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm8(QWidget *parent = nullptr);
    ~TForm8() override;

    std::unique_ptr<Ui::TForm8> ui;
};
