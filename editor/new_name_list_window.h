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

    // The list's text in the memo, one name a line (the Options window fills and clears it).
    void SetListText(const QString &text);

private:
    std::unique_ptr<Ui::TForm8> ui;
};
