// The Rename Error window: the old and new name of an item that could not be renamed, and a
// box that keeps later failures from showing for as long as the program runs.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm11;
}

class TForm11 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm11(QWidget *parent = nullptr);
    ~TForm11() override;

    // Shows the two names modally, unless the "do not display" box was checked before.
    void ShowFailure(const QString &oldName, const QString &newName);
    // The "Do not display this message in later" box.
    bool DoNotDisplay() const;

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TForm11> ui;
};
