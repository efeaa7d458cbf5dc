// The Special string chooser: placeholders, the date list, the start number, the radio buttons
// and their options, OK and Cancel, and the settings a run reads.
#include "dialog_fixture.h"

#include "string_symbols_window.h"
#include "up_down.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each test gets its own chooser, made after the base setup and destroyed in TearDown, so choices,
// dates and start numbers never carry from one test to the next.
class Chooser : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        form = std::make_unique<TForm3>();
    }
    void TearDown() override { form.reset(); }

    // Finds a child of the chooser by its object name. A missing child records a failure that
    // names it and returns null.
    template<typename T = QWidget>
    T *c(const char *name) const
    {
        T *w = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit *edit1() const { return c<QLineEdit>("Edit1"); }
    UpDown *upDown1() const { return c<UpDown>("UpDown1"); }
    QCheckBox *box(const char *name) const { return c<QCheckBox>(name); }
    QRadioButton *radio(const char *name) const { return c<QRadioButton>(name); }
    // Shows the chooser the way an opening does (without a modal loop).
    void open()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    std::unique_ptr<TForm3> form;
};

} // namespace

// Code 0 takes its width from the listed count: 1000 gives four "$", 100 to 999 give three, 1 to
// 99 give two, and 0 falls back to three. Code 1 returns the date text passed in, and code 6 gives
// "{A}" only with upper set. Codes 59, 99 and -1, and any code with useSymbols off, give an empty
// string.
TEST(SpecialStringChoice, PlaceholderOfEachChoice)
{
    const struct
    {
        int code;
        bool useSymbols;
        int listed;
        bool upper;
        const char *expected;
    } rows[] = {
        {0, true, 1000, false, "$$$$"},  {0, true, 999, false, "$$$"}, {0, true, 100, false, "$$$"},
        {0, true, 99, false, "$$"},      {0, true, 1, false, "$$"},    {0, true, 0, false, "$$$"},
        {1, true, 0, false, "20240305"}, {2, true, 0, false, "%6%"},   {3, true, 0, false, "@@"},
        {4, true, 0, false, "##"},       {5, true, 0, false, "%%"},    {6, true, 0, false, "{a}"},
        {6, true, 0, true, "{A}"},       {59, true, 0, false, ""},     {99, true, 0, false, ""},
        {0, false, 5, false, ""},        {2, false, 0, false, ""},     {-1, true, 0, false, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "code " << row.code << " listed " << row.listed);
        EXPECT_EQ(
            BuildSpecialString(row.code, row.useSymbols, row.listed, QStringLiteral("20240305"), row.upper),
            QString::fromLatin1(row.expected));
    }
}

// The nine forms are year-month-day, month-day-year and day-month-year, each written without a
// separator, with "-" and with ".". The day and month are always two digits.
TEST(SpecialStringChoice, DateListInItsNineForms)
{
    const struct
    {
        QDate date;
        QStringList expected;
    } rows[] = {
        {QDate(2024, 3, 5),
         {"20240305", "2024-03-05", "2024.03.05", "03052024", "03-05-2024", "03.05.2024", "05032024",
          "05-03-2024", "05.03.2024"}},
        // The year is written as it is, without padding.
        {QDate(800, 1, 9),
         {"8000109", "800-01-09", "800.01.09", "0109800", "01-09-800", "01.09.800", "0901800", "09-01-800",
          "09.01.800"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DateFormatTexts(row.date), row.expected);
    }
}

// Only plain ASCII decimal integers that fit a 32-bit int count as numbers. Within that range,
// anything above 10000 is AboveMaximum. For example, "2147483647" fits an int, so it is
// AboveMaximum, while "2147483648" overflows, so it is NotANumber.
TEST(SpecialStringChoice, StartNumberTexts)
{
    using V = StartNumberText;
    const struct
    {
        const char *text;
        V verdict;
    } rows[] = {
        {"1", V::Accepted},
        {"10000", V::Accepted},
        {"+7", V::Accepted},
        {"007", V::Accepted},
        {"-3", V::Accepted}, // not corrected; the up-down's position stays at 0
        {"-2147483648", V::Accepted},
        {"10001", V::AboveMaximum},
        {"2147483647", V::AboveMaximum},
        // Beyond the integer range, or no decimal integer at all.
        {"2147483648", V::NotANumber},
        {"-2147483649", V::NotANumber},
        {"99999999999999999999", V::NotANumber},
        {"", V::NotANumber},
        {"-", V::NotANumber},
        {"12a", V::NotANumber},
        {" 5", V::NotANumber},
        {"0x10", V::NotANumber},
        {"\xd9\xa3", V::NotANumber}, // ARABIC-INDIC DIGIT THREE
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CheckStartNumberText(QString::fromUtf8(row.text)), row.verdict);
    }
}

// Edit1 opens holding "1", so End and then "5" gives "15", which is a valid number and raises no
// box.
TEST_F(Chooser, StartNumberBoxTakesBackWhatIsNoNumberAndCutsAtTheMaximum)
{
    open();
    QTest::keyClick(edit1(), Qt::Key_End);
    QTest::keyClicks(edit1(), QStringLiteral("5"));
    EXPECT_EQ(edit1()->text(), QStringLiteral("15"));
    EXPECT_TRUE(prompter->boxes.isEmpty());

    prompter->expectBoxes(1);
    QTest::keyClicks(edit1(), QStringLiteral("x"));
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(boxIs(prompter->boxes.at(0), QStringLiteral("Please input a number!"),
                      QStringLiteral("Error"), BoxIcon::Warning, BoxButtons::Ok));
    EXPECT_EQ(edit1()->text(), QStringLiteral("15"));
    // The rejected keystroke is taken back without leaving an undo step.
    EXPECT_FALSE(edit1()->isUndoAvailable());

    prompter->expectBoxes(1);
    edit1()->setText(QStringLiteral("20000"));
    ASSERT_EQ(prompter->boxes.size(), 2);
    EXPECT_TRUE(boxIs(prompter->boxes.at(1), QStringLiteral("Sorry! Maximum is 10000."),
                      QStringLiteral("Information"), BoxIcon::Warning, BoxButtons::Ok));
    EXPECT_EQ(edit1()->text(), QStringLiteral("10000"));

    // A number beyond the integer range is no number: the text before it comes back.
    prompter->expectBoxes(1);
    edit1()->setText(QStringLiteral("4294967297"));
    ASSERT_EQ(prompter->boxes.size(), 3);
    EXPECT_EQ(prompter->boxes.at(2).text, QStringLiteral("Please input a number!"));
    EXPECT_EQ(edit1()->text(), QStringLiteral("10000"));
    // The up-down keeps the capped 10000 from before the rejected text.
    EXPECT_EQ(upDown1()->position(), 10000);

    // A negative number stays as typed, the position does not go below 0.
    edit1()->setText(QStringLiteral("-5"));
    EXPECT_EQ(prompter->boxes.size(), 3);
    EXPECT_EQ(upDown1()->position(), 0);
    // The run's start number follows the up-down's position, not the text "-5" left in the box.
    EXPECT_EQ(form->Settings().StartNumber, 0);
}

// The rows run one after another on the same chooser. In each row, only the clicked radio is bold.
// The date list is enabled only for code 1, the three class boxes only for code 2, and CheckBox4
// only for code 6. OK hides the chooser and leaves the code in SpecialStringChoice.
TEST_F(Chooser, EachRadioButtonEnablesItsOptionsAndGivesItsCode)
{
    const char *radios[] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                            "RadioButton5", "RadioButton6", "RadioButton13"};
    const struct
    {
        const char *radio;
        int code;
        bool dates, classes, letterCase;
    } rows[] = {
        {"RadioButton2", 1, true, false, false},  {"RadioButton3", 2, false, true, false},
        {"RadioButton4", 3, false, false, false}, {"RadioButton5", 4, false, false, false},
        {"RadioButton6", 5, false, false, false}, {"RadioButton13", 6, false, false, true},
        {"RadioButton1", 0, false, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.radio);
        // OK hid the chooser in the row before, so each row opens it again.
        open();
        radio(row.radio)->click();
        ASSERT_TRUE(radio(row.radio)->isChecked());
        for (const char *name : radios)
            EXPECT_EQ(radio(name)->font().bold(), qstrcmp(name, row.radio) == 0) << name;
        EXPECT_EQ(c<QComboBox>("ComboBox1")->isEnabled(), row.dates);
        for (const char *name : {"CheckBox1", "CheckBox2", "CheckBox3"})
            EXPECT_EQ(box(name)->isEnabled(), row.classes) << name;
        EXPECT_EQ(box("CheckBox4")->isEnabled(), row.letterCase);

        QTest::mouseClick(c<QPushButton>("Button1"), Qt::LeftButton);
        EXPECT_EQ(form->SpecialStringChoice, row.code);
        EXPECT_FALSE(form->isVisible());
    }
}

// Cancel puts back the start number and CheckBox8 as they were at opening, here 1 and checked,
// while the radio choice stays. OK keeps them for the next opening.
TEST_F(Chooser, CancelRestoresTheSwitchAndTheStartNumberOkKeepsThem)
{
    open();
    edit1()->setText(QStringLiteral("50"));
    box("CheckBox8")->setChecked(false);
    radio("RadioButton5")->click();
    form->Button2Click();
    EXPECT_EQ(upDown1()->position(), 1);
    EXPECT_EQ(edit1()->text(), QStringLiteral("1"));
    EXPECT_TRUE(box("CheckBox8")->isChecked());
    EXPECT_TRUE(radio("RadioButton5")->isChecked()); // the choice itself stays

    // Enter on a radio button or a class box is OK.
    open();
    edit1()->setText(QStringLiteral("50"));
    box("CheckBox8")->setChecked(false);
    QTest::keyClick(radio("RadioButton5"), Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    // With CheckBox8 cleared, OK reports kChoiceSymbolsOff in place of the code 4 that
    // RadioButton5 gives, and the settings turn symbols off.
    EXPECT_EQ(form->SpecialStringChoice, kChoiceSymbolsOff);
    EXPECT_EQ(form->Settings().StartNumber, 50);
    EXPECT_FALSE(form->Settings().UseSymbols);
    open();
    box("CheckBox8")->setChecked(true);
    QTest::keyClick(box("CheckBox2"), Qt::Key_Enter);
    EXPECT_EQ(form->SpecialStringChoice, 4);

    // The close box and Esc are Cancel too.
    open();
    edit1()->setText(QStringLiteral("70"));
    form->close();
    // 50 is what the earlier OK kept, so the close box restores 50 and not the 1 of the first
    // opening.
    EXPECT_EQ(upDown1()->position(), 50);
    open();
    edit1()->setText(QStringLiteral("70"));
    QTest::keyClick(radio("RadioButton5"), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->SpecialStringChoice, kChoiceNone);
    EXPECT_EQ(upDown1()->position(), 50);
}

// All three class boxes start checked. Clearing CheckBox1 and CheckBox3 leaves CheckBox2 as the
// only one checked, so clicking it brings the information box and it stays checked. In the
// settings, CheckBox1, CheckBox2 and CheckBox3 show up as RandomUpper, RandomLower and
// RandomDigits, and CheckBox4 as UppercaseLetters.
TEST_F(Chooser, TheLastRandomClassStaysChecked)
{
    open();
    radio("RadioButton3")->click();
    box("CheckBox1")->click();
    box("CheckBox3")->click();
    EXPECT_TRUE(prompter->boxes.isEmpty());
    prompter->expectBoxes(1);
    box("CheckBox2")->click();
    EXPECT_TRUE(box("CheckBox2")->isChecked());
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(boxIs(prompter->boxes.at(0), QStringLiteral("You have to select at least one choice."),
                      QStringLiteral("Information"), BoxIcon::Information, BoxButtons::Ok));
    radio("RadioButton13")->click();
    box("CheckBox4")->click();
    const SpecialStringSettings s = form->Settings();
    EXPECT_TRUE(s.UppercaseLetters);
    EXPECT_FALSE(s.RandomUpper);
    EXPECT_TRUE(s.RandomLower);
    EXPECT_FALSE(s.RandomDigits);
}

// The language texts are applied on the first opening only, and ChooserLanguageApplied records
// that. The date list then holds today's date in the nine forms of DateFormatTexts, with the first
// one selected.
TEST_F(Chooser, FirstOpeningSetsTextsAndTodaysDatesOnce)
{
    EXPECT_FALSE(form->ChooserLanguageApplied);
    open();
    EXPECT_TRUE(form->ChooserLanguageApplied);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Special string"));
    EXPECT_EQ(radio("RadioButton1")->text(), QStringLiteral("Sequential numbers:"));
    EXPECT_EQ(box("CheckBox4")->text(), QStringLiteral("UPPERCASE"));
    EXPECT_EQ(c<QLabel>("Label6")->text(), QStringLiteral("Add date to name in these formats\n(choose your "
                                                          "preferred format from the dropdown menu)"));
    EXPECT_TRUE(c<QPushButton>("Button3")->isHidden());
    // The help key asks for the help page.
    QSignalSpy help(form.get(), &TForm3::HelpRequested);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(radio("RadioButton2"), Qt::Key_F1);
    EXPECT_EQ(help.count(), 1);

    QComboBox *dates = c<QComboBox>("ComboBox1");
    EXPECT_EQ(dates->count(), 9);
    EXPECT_EQ(dates->currentIndex(), 0);
    EXPECT_EQ(dates->currentText(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    dates->setCurrentIndex(4);
    // Cancel leaves the chosen date form in place: the next opening still shows index 4, and OK
    // with RadioButton2 returns that form.
    form->Button2Click();

    open();
    EXPECT_EQ(dates->count(), 9);
    EXPECT_EQ(dates->currentIndex(), 4);
    radio("RadioButton2")->click();
    form->Button1Click();
    EXPECT_EQ(form->ChosenSpecialString(), DateFormatTexts(QDate::currentDate()).at(4));

    // Ordered numbers are as wide as the count of paths handed to the editor asks.
    open();
    radio("RadioButton1")->click();
    form->Button1Click();
    EXPECT_EQ(form->ChosenSpecialString(), QStringLiteral("$$$"));
    // ChosenSpecialString reads the editor's item list each time it is called. The same choice
    // gives "$$$" with no items and "$$" once seven items are listed, as in the width rule of
    // BuildSpecialString.
    mainState().EditItemList = QStringList(7, QStringLiteral("/f/a"));
    EXPECT_EQ(form->ChosenSpecialString(), QStringLiteral("$$"));
}
