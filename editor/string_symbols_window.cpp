// The Special string chooser: choice of a kind, its options, the start number and the date list.
#include "string_symbols_window.h"

#include "ui_string_symbols_window.h"

#include "dialog_keys.h"
#include "engine_state.h"
#include "language_table.h"
#include "main_state.h"
#include "prompter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcut>

#include <climits>
#include <tuple>

namespace {

QString t(int number)
{
    return GetLangText(number);
}

constexpr int kMaximumStartNumber = kLargestStartNumber;

// The width of ordered numbers for the number of paths handed to the editor.
int orderedNumberWidth(int listedPaths)
{
    // Example: 0 paths give 3, 1 to 99 give 2, 100 to 999 give 3, and 1000 or more give 4; a
    // negative count also gives 3.
    if (listedPaths > 999)
        return 4;
    if (listedPaths >= 100)
        return 3;
    return listedPaths >= 1 ? 2 : 3;
}

} // namespace

QString BuildSpecialString(int code, bool useSymbols, int listedPaths, const QString &dateText,
                           bool uppercaseLetters)
{
    // With symbols off the result is empty, which InsertSpecialString treats as nothing to insert.
    if (!useSymbols)
        return QString();
    // The Today kind yields the text chosen in the date list, not a token.
    if (code == int(SpecialKind::Today))
        return dateText;
    return SpecialStringToken(code, orderedNumberWidth(listedPaths), uppercaseLetters);
}

QStringList DateFormatTexts(const QDate &date)
{
    // Month and day are padded to two digits through the shared pad width, as a file date is.
    engineState().NumberPadWidth = 2;
    const QString y = QString::number(date.year());
    const QString m = ZeroPadNumber(date.month(), 2);
    const QString d = ZeroPadNumber(date.day(), 2);
    QStringList texts;
    // Nine texts: for each order (year-month-day, month-day-year, day-month-year) one with no
    // separator, one with '-' and one with '.'. Item 0, which FormShow selects, is year-month-day
    // without separators.
    for (const auto &[a, b, c] : {std::tuple{y, m, d}, std::tuple{m, d, y}, std::tuple{d, m, y}}) {
        texts.append(a + b + c);
        texts.append(a + u'-' + b + u'-' + c);
        texts.append(a + u'.' + b + u'.' + c);
    }
    return texts;
}

StartNumberText CheckStartNumberText(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    // At most one leading sign is taken.
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // An empty text or a lone sign is no number.
    if (i == text.size())
        return StartNumberText::NotANumber;
    // The magnitude is gathered in 64 bits and refused once it leaves the int range.
    const qint64 limit = negative ? qint64(INT_MAX) + 1 : qint64(INT_MAX);
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Any other character, such as a space or a second sign, refuses the text.
        if (c < u'0' || c > u'9')
            return StartNumberText::NotANumber;
        value = value * 10 + (c - u'0');
        // Checked after every digit, so the value never grows past the limit times ten plus nine
        // and cannot overflow 64 bits.
        if (value > limit)
            return StartNumberText::NotANumber;
    }
    // Only positive numbers can be AboveMaximum; a negative number in the int range is accepted.
    if (!negative && value > kMaximumStartNumber)
        return StartNumberText::AboveMaximum;
    return StartNumberText::Accepted;
}

TForm3::TForm3(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui->UpDown1->setBuddy(ui->Edit1);
    // Seeded with the designed text, so the first refused change can be taken back.
    m_lastEdit1 = ui->Edit1->text();

    const QList<QRadioButton *> radios{ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4,
                                       ui->RadioButton5, ui->RadioButton6, ui->RadioButton13};
    for (QRadioButton *radio : radios) {
        // Only the radio that turns on calls the handler, so a switch between radios refreshes
        // once, not twice.
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                RadioButton2Click();
        });
    }
    // Keys on the radios and check boxes go to RadioButton1KeyDown: Enter acts as OK and Esc as
    // Cancel.
    RouteKeyPresses(this,
                    {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4, ui->RadioButton5,
                     ui->RadioButton6, ui->RadioButton13, ui->CheckBox1, ui->CheckBox2, ui->CheckBox3},
                    [this](QKeyEvent *event) { RadioButton1KeyDown(event); });
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TForm3::CheckBox1Click);
    connect(ui->CheckBox2, &QCheckBox::toggled, this, &TForm3::CheckBox2Click);
    connect(ui->CheckBox3, &QCheckBox::toggled, this, &TForm3::CheckBox3Click);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TForm3::Edit1Change);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TForm3::Button3Click);
}

TForm3::~TForm3() = default;

int TForm3::Execute()
{
    exec();
    QCoreApplication::processEvents();
    // kChoiceNone unless OK set a choice.
    return SpecialStringChoice;
}

QString TForm3::ChosenSpecialString() const
{
    // Reads the boxes and the date list as they are now, so it belongs right after Execute.
    return BuildSpecialString(SpecialStringChoice, ui->CheckBox8->isChecked(),
                              int(mainState().EditItemList.size()), ui->ComboBox1->currentText(),
                              ui->CheckBox4->isChecked());
}

SpecialStringSettings TForm3::Settings() const
{
    SpecialStringSettings s;
    s.UseSymbols = ui->CheckBox8->isChecked();
    s.StartNumber = ui->UpDown1->position();
    s.UppercaseLetters = ui->CheckBox4->isChecked();
    s.RandomUpper = ui->CheckBox1->isChecked();
    s.RandomLower = ui->CheckBox2->isChecked();
    s.RandomDigits = ui->CheckBox3->isChecked();
    return s;
}

void TForm3::ApplyLanguage()
{
    // Set first: FormShow applies the texts only while the flag is clear.
    ChooserLanguageApplied = true;
    Ui::TForm3 &u = *ui;
    setWindowTitle(t(41));
    u.RadioButton1->setText(t(189));
    u.Label8->setText(t(190));
    u.Label45->setText(t(191));
    u.RadioButton2->setText(t(192));
    u.Label6->setText(t(186) + u'\n' + t(187));
    u.RadioButton3->setText(t(199));
    u.CheckBox1->setText(t(44));
    u.CheckBox2->setText(t(43));
    u.CheckBox3->setText(t(200));
    u.Label1->setText(t(201));
    u.RadioButton4->setText(t(57));
    u.Label3->setText(t(194));
    u.RadioButton5->setText(t(56));
    u.Label5->setText(t(196));
    u.RadioButton6->setText(t(197));
    u.Label7->setText(t(198));
    u.RadioButton13->setText(t(255));
    // CheckBox4 reuses CheckBox1's caption, so this line must follow the one that sets CheckBox1.
    u.CheckBox4->setText(u.CheckBox1->text());
    u.Label4->setText(t(254));
    u.CheckBox8->setText(t(188));
    u.Button1->setText(t(34));
    u.Button2->setText(t(224));
}

void TForm3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm3::FormShow()
{
    // Reset at each showing, so a close without OK leaves kChoiceNone; the symbols box and start
    // number are saved so that such a close can restore them.
    SpecialStringChoice = kChoiceNone;
    ChooserSavedUseSymbols = ui->CheckBox8->isChecked();
    ChooserSavedStartNumber = ui->UpDown1->position();
    // The date list is made once and keeps the date of the first opening.
    if (ui->ComboBox1->count() == 0) {
        ui->ComboBox1->addItems(DateFormatTexts(QDate::currentDate()));
        ui->ComboBox1->setCurrentIndex(0);
    }
    if (!ChooserLanguageApplied)
        ApplyLanguage();
}

void TForm3::done(int result)
{
    // OK, Cancel, Esc and the close box all end here, so the restore runs before the dialog ends.
    FormClose();
    QDialog::done(result);
}

void TForm3::FormClose()
{
    // Without a choice, edits to the symbols box and the start number are taken back.
    if (SpecialStringChoice == kChoiceNone) {
        ui->CheckBox8->setChecked(ChooserSavedUseSymbols);
        ui->UpDown1->setPosition(ChooserSavedStartNumber);
    }
}

void TForm3::Button1Click()
{
    if (ui->CheckBox8->isChecked()) {
        const QRadioButton *radios[] = {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3,
                                        ui->RadioButton4, ui->RadioButton5, ui->RadioButton6,
                                        ui->RadioButton13};
        // The code is the radio's place in the list, so RadioButton13 gives 6. If no radio is
        // checked the choice stays kChoiceNone, and FormClose restores the saved values although
        // the dialog was accepted.
        for (int code = 0; code < 7; ++code) {
            if (radios[code]->isChecked()) {
                SpecialStringChoice = code;
                break;
            }
        }
    } else {
        SpecialStringChoice = kChoiceSymbolsOff;
    }
    accept();
}

void TForm3::Button2Click()
{
    // close passes through reject and done, so FormClose runs.
    close();
}

void TForm3::Button3Click()
{
    emit HelpRequested();
}

void TForm3::RadioButton2Click()
{
    Ui::TForm3 &u = *ui;
    for (QRadioButton *radio : {u.RadioButton1, u.RadioButton2, u.RadioButton3, u.RadioButton4,
                                u.RadioButton5, u.RadioButton6, u.RadioButton13}) {
        // The checked kind is shown in bold.
        QFont font = radio->font();
        font.setBold(radio->isChecked());
        radio->setFont(font);
    }
    // The date list serves only the RadioButton2 kind, the class boxes only RadioButton3, and
    // CheckBox4 only RadioButton13.
    u.ComboBox1->setEnabled(u.RadioButton2->isChecked());
    const bool random = u.RadioButton3->isChecked();
    u.CheckBox1->setEnabled(random);
    u.CheckBox2->setEnabled(random);
    u.CheckBox3->setEnabled(random);
    u.CheckBox4->setEnabled(u.RadioButton13->isChecked());
}

void TForm3::RadioButton1KeyDown(QKeyEvent *event)
{
    DialogEnterEscape(
        event, [this] { Button1Click(); }, [this] { Button2Click(); });
}

void TForm3::keepOneRandomClass(QCheckBox *clicked)
{
    // A random string needs at least one character class.
    if (ui->CheckBox1->isChecked() || ui->CheckBox2->isChecked() || ui->CheckBox3->isChecked())
        return;
    // Re-checking emits toggled again; that nested call finds a box checked and returns, so the
    // message shows once.
    clicked->setChecked(true);
    showMessage(t(283), t(295), BoxIcon::Information);
}

void TForm3::CheckBox1Click()
{
    keepOneRandomClass(ui->CheckBox1);
}

void TForm3::CheckBox2Click()
{
    keepOneRandomClass(ui->CheckBox2);
}

void TForm3::CheckBox3Click()
{
    keepOneRandomClass(ui->CheckBox3);
}

void TForm3::Edit1Change()
{
    QLineEdit *edit = ui->Edit1;
    switch (CheckStartNumberText(edit->text())) {
    case StartNumberText::NotANumber:
        showMessage(t(278), t(296), BoxIcon::Warning);
        // The restored text re-enters this handler, where it is accepted and stored again.
        edit->setText(m_lastEdit1); // takes the change back and clears the edit's undo history
        edit->setFocus();
        return;
    case StartNumberText::AboveMaximum:
        // This setText re-enters the handler with an accepted text, which is stored before the
        // message shows.
        edit->setText(QString::number(kMaximumStartNumber));
        showMessage(t(277) + QStringLiteral(" %1.").arg(kMaximumStartNumber), t(295), BoxIcon::Warning);
        break;
    case StartNumberText::Accepted:
        break;
    }
    // Only accepted or clamped texts become the text that a refused change goes back to.
    m_lastEdit1 = edit->text();
}
