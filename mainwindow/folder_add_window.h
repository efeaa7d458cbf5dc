// The "Folder Add option" window: show a folder, or add the files of one folder to the list.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm9;
}

class TForm9 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);
    ~TForm9() override;

    void ApplyLanguage();
    void FormShow();
    void RadioButton1Click();
    void RadioButton2Click();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::TForm9> ui;
};
