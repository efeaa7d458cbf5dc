// The checks of input texts and new names, with their exact messages.
#include "name_checks.h"
#include "special_strings.h"

#include "main_state.h"
#include "qt_printers.h"
#include "scripted_prompter.h"

#include <gtest/gtest.h>

namespace {

class NameChecks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetMainState();
        prompter = &installScriptedPrompter();
        // Every check is followed by expectCheck, which checks the boxes it showed.
        prompter->answerDefaults = true;
    }

    // Runs a check and compares its result and the one box it showed (none for "").
    void expectCheck(bool result, bool expected, const QString &box)
    {
        EXPECT_EQ(result, expected);
        if (box.isEmpty()) {
            EXPECT_TRUE(prompter->boxes.isEmpty()) << prompter->texts().join(u'|').toStdString();
        } else {
            ASSERT_EQ(prompter->boxes.size(), 1);
            EXPECT_TRUE(boxIs(prompter->boxes.at(0), box, QStringLiteral("Information"), BoxIcon::Information,
                              BoxButtons::Ok));
        }
        prompter->boxes.clear();
    }

    ScriptedPrompter *prompter = nullptr;
};

const QString notInteger = QStringLiteral("The random string digits(%1) is not an integer.");
const QString tooBig = QStringLiteral("%1 is too big. Max random string digits is 100.");
const QString forbidden = QStringLiteral("Windows does not allow to use specific characters in file names, "
                                         "please remove any of those: \\ / : * ? \" < > |");

} // namespace

TEST_F(NameChecks, RandomLength)
{
    SpecialStringSettings off;
    off.UseSymbols = false;
    const struct
    {
        const char *text;
        bool useSymbols;
        bool ok;
        QString box;
    } rows[] = {
        // clang-format off
        {"%6%", true, true, {}}, {"%100%", true, true, {}}, {"a%-5%b", true, true, {}},
        {"%abc%", true, true, {}}, // three characters pass and stay as written
        {"%ab%", true, false, notInteger.arg(QStringLiteral("ab"))},
        {"%1 %", true, false, notInteger.arg(QStringLiteral("1 "))},
        {"%101%", true, false, tooBig.arg(QStringLiteral("101"))},
        {"%99999999999%", true, false, tooBig.arg(QStringLiteral("99999999999"))},
        {"%5%x%7%y%z%", true, false, notInteger.arg(QStringLiteral("z"))}, // every pair, left to right
        // "%%" is the folder name, not the opening or closing of a count, as in the expansion.
        {"%%_%5%", true, true, {}},
        {"%5%%ab%", true, true, {}},
        {"100% sure", true, true, {}}, {"%ab%", false, true, {}}, {"%101%", false, true, {}},
        // clang-format on
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const SpecialStringSettings &settings = row.useSymbols ? SpecialStringSettings() : off;
        expectCheck(CheckRandomLength(QString::fromUtf8(row.text), settings, *prompter), row.ok, row.box);
    }
}

TEST_F(NameChecks, NameText)
{
    expectCheck(CheckNameText(QStringLiteral("photo_$$$ (%6%) {a} ## @@ %% ünï ☺"), {}, *prompter), true, {});
    // Each character a name part may not hold, the engine's marks and the controls among them.
    const QString refused = QStringLiteral("\\/:*?\"<>|\r\n\t\x01\x1f\x7f") + QChar(u'\0') + QChar(0xFDD0) +
                            QChar(0xFDD2) + QChar(0xFDEF) + QChar(0x80) + QChar(0x9B) + QChar(0x9F);
    for (QChar c : refused) {
        SCOPED_TRACE(int(c.unicode()));
        expectCheck(CheckNameText(u'a' + QString(c) + u'b', {}, *prompter), false, forbidden);
    }
    // The count check comes first and shows only its own box.
    expectCheck(CheckNameText(QStringLiteral("%ab%?"), {}, *prompter), false, notInteger.arg(u"ab"));
    // With the special strings off, only the characters are checked.
    SpecialStringSettings off;
    off.UseSymbols = false;
    expectCheck(CheckNameText(QStringLiteral("%ab%"), off, *prompter), true, {});
    expectCheck(CheckNameText(QStringLiteral("%ab%|"), off, *prompter), false, forbidden);
}

TEST_F(NameChecks, NewFileName)
{
    const QString reserved =
        QStringLiteral("The new filename:: '%1' cannot be used because some names (con, aux, "
                       "com1, lpt1, prn, nul) are reserved by Windows, please use a different "
                       "name.");
    const QString tooLong =
        QStringLiteral("The new filename:: '%1' cannot be used because the filename (plus path) "
                       "is too long (Windows supports up to 255 characters), please shorten it.");
    for (const QString &word : QStringList{"con", "aux", "com1", "lpt1", "prn", "nul"})
        expectCheck(CheckNewFileName(word, *prompter), false, reserved.arg(word));
    const QString chars256 = QString(256, u'a');
    const QString bytes258 = QString(86, QChar(0x20ac)); // 86 characters of three bytes each
    const QString bytes254 = QString(127, QChar(0xE9)), escapes2 = QString(2, QChar(0xDCFF));
    const struct
    {
        QString name;
        bool ok;
        QString box;
    } rows[] = {
        // clang-format off
        {QStringLiteral("CON"), true, {}}, {QStringLiteral("con.txt"), true, {}},
        {QString(255, u'a'), true, {}}, {QString(85, QChar(0x20ac)), true, {}}, // 255 bytes
        {chars256, false, tooLong.arg(chars256)}, {bytes258, false, tooLong.arg(bytes258)},
        {QStringLiteral("a?b:c\\d*<|>\".txt"), true, {}}, // ordinary name characters on Linux
        {QStringLiteral("a/b.txt"), false, forbidden}, {QStringLiteral("a\nb"), false, forbidden},
        {QStringLiteral("a\rb"), false, forbidden}, {QStringLiteral("a") + QChar(u'\0'), false, forbidden},
        {QStringLiteral("a\uFDD1.txt"), false, forbidden}, {QStringLiteral("a\x7f"), false, forbidden},
        {QStringLiteral("\x01\x07\x1b[31mred.jpg"), false, forbidden},
        {QChar(0x9B) + QStringLiteral("31mred.jpg"), false, forbidden}, {QStringLiteral("a\u0085b"), false, forbidden},
        {QStringLiteral("a\u00A0b\u00FF.txt"), true, {}}, // the first printable ones after the C1 controls
        {QStringLiteral("a") + QChar(0xD83D) + QStringLiteral(".txt"), false, forbidden}, // half a pair
        {QStringLiteral("a") + QChar(0xDE00), false, forbidden},
        {QStringLiteral("a") + QChar(0xDC7F), false, forbidden}, // below the bytes' range
        {QStringLiteral("good") + QChar(0xDC80) + QChar(0xDCFF) + QStringLiteral(".txt"), true, {}}, // two bytes
        {bytes254 + QChar(0xDCFF), true, {}}, {bytes254 + escapes2, false, tooLong.arg(bytes254 + escapes2)}, // one byte each
        {QStringLiteral("smile \U0001F600.txt"), true, {}},
        // clang-format on
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name.left(40).toStdString());
        expectCheck(CheckNewFileName(row.name, *prompter), row.ok, row.box);
    }
}
