// Validation of input texts and new names, with their messages.
#include "name_checks.h"

#include "language_table.h"
#include "name_text.h"
#include "prompter.h"
#include "special_strings.h"
#include "system_text.h"

static void inform(Prompter &boxes, const QString &text)
{
    showMessage(boxes, text, GetLangText(295), BoxIcon::Information);
}

// The box for a character that may not go into a name.
static void informForbiddenCharacter(Prompter &boxes)
{
    inform(boxes, GetLangText(126) + QStringLiteral(" \\ / : * ? \" < > |"));
}

// The C0 controls U+0001 to U+001F (line breaks among them), DEL and the C1 controls U+0080
// to U+009F (U+009B opens a terminal's control sequence): a name holding one rings a
// terminal's bell, colours or moves its output, or splits a line of a listing. NUL too.
static bool isControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

bool CheckRandomLength(const QString &text, const SpecialStringSettings &settings, Prompter &boxes)
{
    if (!settings.UseSymbols)
        return true;
    for (const QString &num : RandomCountTexts(text)) {
        int count = 0;
        const bool isInteger = parseInteger(num, count);
        if (!isInteger && num.size() < 3) {
            inform(boxes, GetLangText(236) + u'(' + num + QStringLiteral(") ") + GetLangText(237));
            return false;
        }
        if (isInteger && count > 100) {
            inform(boxes, num + u' ' + GetLangText(235));
            return false;
        }
    }
    return true;
}

bool CheckNameText(const QString &text, const SpecialStringSettings &settings, Prompter &boxes)
{
    if (!CheckRandomLength(text, settings, boxes))
        return false;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            informForbiddenCharacter(boxes);
            return false;
        default:
            if (isControlCharacter(c) || isMarkCharacter(c)) {
                informForbiddenCharacter(boxes);
                return false;
            }
        }
    }
    return true;
}

// The name's length in bytes, and whether it holds a character no name may hold: "/", a
// control character, a mark character, or a surrogate that stands for no byte (a high one
// not followed by a low one, or a lone low one outside U+DC80 to U+DCFF, which stand for
// one byte of a name that is not valid UTF-8).
static bool scanNewName(QStringView s, qsizetype &bytes)
{
    bytes = 0;
    bool allowed = true;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const char16_t u = c.unicode();
        if (u < 0x80) {
            allowed = allowed && u != u'/' && !isControlCharacter(c);
            bytes += 1;
        } else if (u < 0x800) {
            allowed = allowed && !isControlCharacter(c);
            bytes += 2;
        } else if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            ++i;
            bytes += 4;
        } else if (c.isSurrogate()) {
            allowed = allowed && isByteEscape(c);
            bytes += 1;
        } else {
            allowed = allowed && !isMarkCharacter(c);
            bytes += 3;
        }
    }
    return allowed;
}

bool IsReservedFileName(const QString &name)
{
    static const char *const reserved[] = {"con", "aux", "com1", "lpt1", "prn", "nul"};
    if (name.size() > 4)
        return false;
    for (const char *word : reserved) {
        if (name == QLatin1String(word))
            return true;
    }
    return false;
}

bool CheckNewFileName(const QString &name, Prompter &boxes)
{
    if (IsReservedFileName(name)) {
        inform(boxes,
               GetLangText(238) + QStringLiteral(": '") + name + QStringLiteral("' ") + GetLangText(127));
        return false;
    }
    // Linux limits a name to 255 bytes.
    qsizetype bytes = 0;
    const bool allowed = scanNewName(name, bytes);
    if (name.size() >= 256 || bytes > 255) {
        inform(boxes,
               GetLangText(238) + QStringLiteral(": '") + name + QStringLiteral("' ") + GetLangText(128));
        return false;
    }
    if (!allowed) {
        informForbiddenCharacter(boxes);
        return false;
    }
    return true;
}
