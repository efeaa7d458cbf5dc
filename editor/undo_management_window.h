// The Undo Management window: a design only (a list with the columns Date, Now Name and Old
// Name above an empty panel); no part of the program opens it.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm14;
}

class TForm14 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm14(QWidget *parent = nullptr);
    ~TForm14() override;

private:
    std::unique_ptr<Ui::TForm14> ui;
};
