// The New name list: the input history shown and edited as plain text, one entry per line.
#pragma once

#include <QDialog>
#include <QStringList>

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

    // The list was saved after its last change.
    bool NameListSaved = false;

    // The history file's lines into the list (an empty list when there is no file); the
    // Options window calls it before it shows the window.
    void LoadHistoryFile();
    // Empties the list (the Options window's Clear).
    void ClearList();
    // The list's lines as shown.
    QStringList Lines() const;

    void FormShow();
    void FormResize();
    // Whether the window may close; asks about unsaved changes.
    bool FormCloseQuery();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Memo1Change();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void removeEmptyLines();

    std::unique_ptr<Ui::TForm8> ui;
};
