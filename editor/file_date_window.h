// The File Date Definition window: a date range for the date filter.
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

    // OK and Cancel close the window; nothing reads its dates.
    void Button1Click();
    void Button2Click();

private:
    std::unique_ptr<Ui::TForm13> ui;
};
