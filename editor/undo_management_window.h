// The Undo Management window.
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
