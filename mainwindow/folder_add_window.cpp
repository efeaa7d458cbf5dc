// The "Folder Add option" window.
#include "folder_add_window.h"

#include "ui_folder_add_window.h"

#include "language_table.h"
#include "main_state.h"

#include <QShowEvent>

TForm9::TForm9(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm9>())
{
    ui->setupUi(this);
    // A dialog of fixed size with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // toggled fires for the button turned off too; only the one turned on restyles, so each change
    // styles once.
    connect(ui->RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(ui->RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(ui->Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm9::Button2Click);
    // The filter lets a double-click on either option confirm the dialog.
    ui->RadioButton1->installEventFilter(this);
    ui->RadioButton2->installEventFilter(this);
}

TForm9::~TForm9() = default;

void TForm9::ApplyLanguage()
{
    setWindowTitle(GetLangText(225));
    ui->RadioButton1->setText(GetLangText(226));
    ui->RadioButton2->setText(GetLangText(227));
    ui->Label1->setText(GetLangText(228));
    ui->Button1->setText(GetLangText(34));
    ui->Button2->setText(GetLangText(224));
    // Marks the texts as applied so later shows do not set them again.
    mainState().Form9TextsApplied = true;
}

void TForm9::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring the window; only a
    // show made by the program runs FormShow.
    if (!event->spontaneous())
        FormShow();
}

void TForm9::FormShow()
{
    if (!mainState().Form9TextsApplied)
        ApplyLanguage();
}

// The chosen radio button's caption is bold, the other one's regular.
void TForm9::RadioButton1Click()
{
    ui->RadioButton1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    ui->RadioButton2->setStyleSheet(QString());
}

void TForm9::RadioButton2Click()
{
    ui->RadioButton2->setStyleSheet(QStringLiteral("font-weight: bold;"));
    ui->RadioButton1->setStyleSheet(QString());
}

void TForm9::Button1Click()
{
    // 1 for the first option, 2 for the second; Button2Click stores 0.
    mainState().FolderAddChoice = ui->RadioButton1->isChecked() ? 1 : 2;
    accept();
}

void TForm9::Button2Click()
{
    mainState().FolderAddChoice = 0;
    reject();
}

bool TForm9::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == ui->RadioButton1 || watched == ui->RadioButton2)) {
        // The clicked option is checked first so Button1Click stores it, and returning true keeps
        // the double-click from the button.
        static_cast<QRadioButton *>(watched)->setChecked(true);
        Button1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
