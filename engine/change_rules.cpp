// The Change rule (a new name, or a case conversion) and the Extension rule.
#include "name_rules.h"

#include "file_system.h"
#include "name_text.h"
#include "special_strings.h"

namespace {

NameParts leaveAlone(NameParts parts)
{
    parts.HandOver = false;
    return parts;
}

bool isLowerAscii(QChar c)
{
    return c.unicode() >= u'a' && c.unicode() <= u'z';
}

QChar upperAsciiChar(QChar c)
{
    return isLowerAscii(c) ? QChar(char16_t(c.unicode() - 32)) : c;
}

// Whether the word starting at index i (0-based) of name is one of the short words that
// stay in lower case; the caller makes sure at least four characters follow it.
bool isStopWord(const QString &name, qsizetype i)
{
    static const char *const twoLetters[] = {"an", "of", "in", "at", "is", "to", "or", "by", "on"};
    static const char *const threeLetters[] = {"the", "and", "for", "was"};
    if (name.at(i) == u'a' && !isAsciiLetter(name.at(i + 1)))
        return true;
    if (isAsciiLetter(name.at(i + 1)) && !isAsciiLetter(name.at(i + 2))) {
        const QStringView word = QStringView(name).mid(i, 2);
        for (const char *w : twoLetters)
            if (word == QLatin1String(w))
                return true;
        return false;
    }
    if (isAsciiLetter(name.at(i + 1)) && isAsciiLetter(name.at(i + 2)) && !isAsciiLetter(name.at(i + 3))) {
        const QStringView word = QStringView(name).mid(i, 3);
        for (const char *w : threeLetters)
            if (word == QLatin1String(w))
                return true;
    }
    return false;
}

} // namespace

QString CapitalizeEveryWord(const QString &name, bool excludeStopWords)
{
    QString result = name;
    const qsizetype length = result.size();
    // Positions are 0-based here: i is the character, i - 1 the one before it.
    for (qsizetype i = 1; i < length; ++i) {
        const QChar c = result.at(i);
        if (!isLowerAscii(c))
            continue;
        const QChar before = result.at(i - 1);
        if (before == u'-') {
            // A hyphen after a word ("well-known") does not start a new one.
            if (i > 1 && !isAsciiLetter(result.at(i - 2)))
                result[i] = upperAsciiChar(c);
        } else if (!isAsciiLetter(before)) {
            // A word starts here; in 1-based terms the stop-word test needs i + 4 < length.
            if (!(excludeStopWords && i + 5 < length && isStopWord(result, i)))
                result[i] = upperAsciiChar(c);
        }
    }
    if (length > 0)
        result[0] = upperAsciiChar(result.at(0));
    return result;
}

NameParts ChangeRule(NameParts parts, const NameItem &item, const RunSettings &settings,
                     EngineState &counters)
{
    const ChangeSettings &s = settings.Change;
    if (!s.ConvertCase) {
        parts.Name = ExpandSpecialStrings(s.NewName, item, settings.SpecialStrings, counters);
        return parts;
    }

    if (s.IncludeExtension) {
        // The whole name is converted, and the extension is not added again.
        parts.Name += parts.Extension;
        parts.Reference = parts.Name;
        parts.Extension.clear();
    }
    QString name = parts.Name;
    switch (s.ToCase) {
    case ChangeSettings::Case::EveryWord:
        name = CapitalizeEveryWord(name, settings.Options.ExcludeStopWords);
        break;
    case ChangeSettings::Case::Lower:
        name = lowerAscii(name);
        if (s.CapitalizeFirst) {
            name = trimLeftBlanks(name);
            name = upperAscii(substring(name, 1, 1)) + substring(name, 2, name.size());
        }
        break;
    case ChangeSettings::Case::Upper:
        name = upperAscii(name);
        break;
    }
    if (name == parts.Reference)
        return leaveAlone(parts);
    parts.Name = name;
    return parts;
}

NameParts ExtensionRule(NameParts parts, const NameItem &item, const RunSettings &settings, EngineState &)
{
    const ExtensionSettings &s = settings.Extension;
    if (item.IsFolder)
        return leaveAlone(parts);
    if (!s.ConvertCase) {
        if (!s.AllTypes && lowerAscii(s.OldExtension) != lowerAscii(parts.Extension))
            return leaveAlone(parts);
        if (s.NewExtension == parts.Extension)
            return leaveAlone(parts);
        parts.Extension = s.NewExtension;
        return parts;
    }
    const QString converted = s.UpperCase ? upperAscii(parts.Extension) : lowerAscii(parts.Extension);
    if (converted == parts.Extension)
        return leaveAlone(parts);
    parts.Extension = converted;
    return parts;
}
