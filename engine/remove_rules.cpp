// The Remove rule: strings, the part between two strings, all numbers, the part selected with
// the mouse, KEEP strings and clean symbols. The extension is never touched.
#include "name_rules.h"

#include "name_text.h"

namespace {

// Leaves the item alone: the name stays and it is not handed on.
NameParts leaveAlone(NameParts parts, const QString &name)
{
    parts.Name = name;
    parts.HandOver = false;
    return parts;
}

// The three strings, each removed from the result of the one before.
NameParts removeStrings(NameParts parts, const RemoveSettings &s)
{
    QString name = parts.Name;
    bool found = false;
    const unsigned all = s.OnlyLeftest ? ReplaceFirst : ReplaceAll;
    for (const QString &t : {s.String1, s.String2, s.String3}) {
        if (t.isEmpty())
            continue;
        if (s.CaseSensitive) {
            if (positionOf(t, name) > 0) {
                name = replaceText(name, t, QString(), all);
                found = true;
            }
        } else if (positionOf(lowerAscii(t), lowerAscii(name)) > 0) {
            name = replaceText(name, t, QString(), all | ReplaceIgnoreCase);
            found = true;
        }
    }
    if (!found)
        return leaveAlone(parts, parts.Name);
    parts.Name = name;
    return parts;
}

// 1-based position of the last non-overlapping occurrence of t in s, searching from the left;
// 0 when there is none.
qsizetype lastPositionOf(const QString &t, const QString &s)
{
    qsizetype last = 0;
    for (qsizetype at = s.indexOf(t); !t.isEmpty() && at >= 0; at = s.indexOf(t, at + t.size()))
        last = at + 1;
    return last;
}

NameParts removeBetween(NameParts parts, const RemoveSettings &s)
{
    const QString &name = parts.Name;
    const qsizetype n = name.size();
    const QString &s1 = s.BetweenFirst;
    const QString &s2 = s.BetweenSecond;
    const bool both = s.RemoveBothStrings;

    if (s.BetweenStart == 1) { // from the head to the first second string
        const qsizetype p = positionOf(s2, name);
        if (p == 0)
            return leaveAlone(parts, name);
        parts.Name = both ? substring(name, p + s2.size(), n) : substring(name, p, n);
        return parts;
    }
    if (s.BetweenEnd == 1) { // from the last first string to the end
        const qsizetype p = lastPositionOf(s1, name);
        if (p == 0)
            return leaveAlone(parts, name);
        parts.Name = both ? substring(name, 1, p - 1) : substring(name, 1, p + s1.size() - 1);
        return parts;
    }

    // Pairs of the two strings, from left to right.
    QString rest = name;
    QString kept;
    QString tail;
    bool paired = false;
    const bool sameStrings = s1 == s2;
    qsizetype i = positionOf(s1, rest);
    while (i > 0) {
        if (paired && sameStrings && !both)
            i += s1.size();
        const QString built = kept + substring(rest, 1, i - 1);
        rest = substring(rest, i + s1.size(), rest.size());
        const qsizetype j = positionOf(s2, rest);
        if (j == 0)
            break;
        if (both) {
            kept = built;
            tail = substring(rest, j + s2.size(), rest.size());
        } else {
            kept = built + s1;
            tail = substring(rest, j, rest.size());
        }
        rest = tail;
        paired = true;
        // With one string for both ends and the strings kept, the closing string is not
        // taken again as the next opening one.
        i = sameStrings && !both ? positionOf(s1, substring(rest, s1.size() + 1, rest.size()))
                                 : positionOf(s1, rest);
    }
    if (kept.isEmpty() && tail.isEmpty())
        return leaveAlone(parts, name);
    parts.Name = kept + tail;
    return parts;
}

NameParts removeAllNumbers(NameParts parts)
{
    if (parts.Name.size() < 2)
        return leaveAlone(parts, parts.Name);
    QString name;
    for (QChar c : parts.Name)
        if (!isAsciiDigit(c))
            name += c;
    if (name.size() == parts.Name.size())
        return leaveAlone(parts, parts.Name);
    parts.Name = collapseSpaces(trimBlanks(name));
    return parts;
}

// The part selected in the current-name display, found in the name at the same distance from
// the head, or from the end, as in the display; removed, or kept alone.
NameParts mousePart(NameParts parts, const CurrentNameSettings &display, bool fromEnd, bool keep)
{
    const QString &name = parts.Name;
    const qsizetype n = name.size();
    const qsizetype s = display.SelStart;
    const qsizetype l = display.SelLength;
    qsizetype a;
    qsizetype b;
    if (!fromEnd) {
        a = s;
        b = s + l + 1;
    } else {
        const qsizetype t = display.Text.size() - s - l; // characters after the selection
        b = n - t + 1;
        a = b - l - 1;
    }
    QString result;
    if (!keep) {
        result = substring(name, 1, a) + substring(name, b, n);
    } else if (!fromEnd) {
        result = substring(name, a + 1, l);
    } else {
        const qsizetype k = b - l > 0 ? b - l : 1;
        result = substring(name, k, b - k);
    }
    if (result == parts.Reference)
        return leaveAlone(parts, name);
    parts.Name = result;
    return parts;
}

// Only the occurrences of the two strings stay, in their order in the name.
NameParts keepStrings(NameParts parts, const RemoveSettings &s)
{
    const unsigned all = s.KeepOnlyLeftest ? ReplaceFirst : ReplaceAll;
    QString name = parts.Name;
    if (!s.KeepString1.isEmpty())
        name = replaceText(name, s.KeepString1, QString(MarkKeep1), all);
    if (!s.KeepString2.isEmpty())
        name = replaceText(name, s.KeepString2, QString(MarkKeep2), all);
    if (!name.contains(MarkKeep1) && !name.contains(MarkKeep2))
        return leaveAlone(parts, parts.Name);
    QString result;
    for (QChar c : name) {
        if (c == MarkKeep1)
            result += s.KeepString1;
        else if (c == MarkKeep2)
            result += s.KeepString2;
    }
    if (result == parts.Reference)
        return leaveAlone(parts, parts.Name);
    parts.Name = result;
    return parts;
}

bool isPlain(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c);
}

// Whether a character (one UTF-16 unit, or a surrogate pair) stays when symbols are cleaned.
bool symbolStays(QStringView c, const RemoveSettings &s)
{
    if (c.size() == 1) {
        const char16_t u = c.at(0).unicode();
        if (u == u' ' || isPlain(c.at(0)))
            return true;
        if ((u == u'-' && s.KeepHyphen) || ((u == u'(' || u == u')') && s.KeepParentheses) ||
            (u == u'_' && s.KeepUnderscore) || ((u == u'[' || u == u']') && s.KeepBrackets))
            return true;
    }
    return s.KeepOtherSymbols && s.OtherSymbols.contains(c);
}

NameParts cleanSymbols(NameParts parts, const RemoveSettings &s)
{
    const QString &name = parts.Name;
    if (name.size() < 2)
        return leaveAlone(parts, name);
    qsizetype first = 0;
    while (first < name.size() && isPlain(name.at(first)))
        ++first;
    if (first == name.size())
        return leaveAlone(parts, name);

    // Every erased character becomes one mark; a surrogate pair is one character.
    QString marked = name.left(first);
    for (qsizetype i = first; i < name.size();) {
        const qsizetype width =
            name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QStringView c = QStringView(name).mid(i, width);
        if (symbolStays(c, s))
            marked += c;
        else
            marked += MarkErased;
        i += width;
    }
    if (s.AlsoEraseString)
        marked = replaceText(marked, s.EraseString, QString(MarkErased), ReplaceAll);
    if (!marked.contains(MarkErased))
        return leaveAlone(parts, name);
    marked.replace(MarkErased, s.ErasedToSpace ? QStringLiteral(" ") : QString());
    parts.Name = collapseSpaces(trimBlanks(marked));
    return parts;
}

} // namespace

NameParts RemoveRule(NameParts parts, const NameItem &, const RunSettings &settings, EngineState &)
{
    const RemoveSettings &s = settings.Remove;
    using Mode = RemoveSettings::Mode;
    using Anything = RemoveSettings::AnythingMode;
    using Keep = RemoveSettings::KeepMode;
    switch (s.RemoveMode) {
    case Mode::Strings:
        return removeStrings(parts, s);
    case Mode::Anything:
        if (s.Anything == Anything::Between)
            return removeBetween(parts, s);
        if (s.Anything == Anything::AllNumbers)
            return removeAllNumbers(parts);
        return mousePart(parts, settings.CurrentName, s.MouseFromEnd, false);
    case Mode::Keep:
        if (s.Keep == Keep::MousePart)
            return mousePart(parts, settings.CurrentName, s.KeepFromEnd, true);
        return keepStrings(parts, s);
    case Mode::CleanSymbols:
        return cleanSymbols(parts, s);
    }
    return parts;
}
