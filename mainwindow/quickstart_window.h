// The QuickStart guide: a small translucent window over the empty file list that explains
// the three steps of a rename.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TForm12;
}

class TForm12 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm12(QWidget *parent = nullptr);
    ~TForm12() override;

    // The guide has been shown in this run / its texts have been set.
    bool GuideShownOnce = false;
    bool GuideTextsApplied = false;

    // Where the main window's list lies on the screen; the guide's first show centres it
    // there (the program's start sets it).
    std::function<QRect()> ListArea;

    void ApplyGuideTexts();
    void FormShow();
    void FormClose();
    void CheckBox1Click();
    void Label2Click();

signals:
    // The guide's own "show at start" box changed; the Options window's box follows it.
    void showGuideToggled(bool on);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fixes the window's size: the design client area, or what the texts need when larger.
    void fitToTexts();

    std::unique_ptr<Ui::TForm12> ui;
};

// Splits a step text at its first colon (or full-width colon) into heading and body; a
// text without one (or with it first) keeps the design heading: heading is then "".
void SplitGuideStep(const QString &text, QString &heading, QString &body);
