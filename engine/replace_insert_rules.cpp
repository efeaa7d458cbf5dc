// The Replace and Insert rules. The typed text is expanded for the item only where it is put
// into the name, so items left alone do not advance the counters.
#include "name_rules.h"

#include "name_text.h"
#include "special_strings.h"

namespace {

NameParts leaveAlone(NameParts parts)
{
    parts.HandOver = false;
    return parts;
}

} // namespace

NameParts ReplaceRule(NameParts parts, const NameItem &item, const RunSettings &settings,
                      EngineState &counters)
{
    const ReplaceSettings &s = settings.Replace;
    auto expand = [&] { return ExpandSpecialStrings(s.NewString, item, settings.SpecialStrings, counters); };
    const QString &name = parts.Name;

    if (!s.ByMouse) {
        if (!containsText(name, s.OldString, !s.CaseSensitive))
            return leaveAlone(parts);
        unsigned flags = s.OnlyLeftest ? ReplaceFirst : ReplaceAll;
        if (!s.CaseSensitive)
            flags |= ReplaceIgnoreCase;
        parts.Name = replaceText(name, s.OldString, expand(), flags);
        return parts;
    }

    // The characters a + 1 to b - 1 are replaced: counted from the head, or at the same
    // distance from the end as the selection in the display.
    const CurrentNameSettings &display = settings.CurrentName;
    const qsizetype n = name.size();
    qsizetype a;
    qsizetype b;
    if (!s.FromEnd) {
        a = display.SelStart;
        b = display.SelStart + display.SelLength + 1;
    } else {
        const qsizetype t = display.Text.size() - display.SelStart - display.SelLength;
        b = n - t + 1;
        a = b - display.SelLength - 1;
    }
    if (n < a)
        return leaveAlone(parts);
    parts.Name = substring(name, 1, a) + expand() + substring(name, b, n);
    return parts;
}

NameParts InsertRule(NameParts parts, const NameItem &item, const RunSettings &settings,
                     EngineState &counters)
{
    const InsertSettings &s = settings.Insert;
    auto expand = [&](const QString &text) {
        return ExpandSpecialStrings(text, item, settings.SpecialStrings, counters);
    };

    if (!s.ToString) {
        // Cursor, head and end, in this order, each on the result of the one before.
        if (s.AtCursor) {
            const qsizetype c = settings.CurrentName.InsertCursorPos;
            const qsizetype at =
                s.CursorFromEnd ? parts.Name.size() - (settings.CurrentName.Text.size() - c) : c;
            parts.Name = insertText(parts.Name, expand(s.CursorText), at);
        }
        if (s.AtHead)
            parts.Name = expand(s.HeadText) + parts.Name;
        if (s.AtEnd)
            parts.Name = parts.Name + expand(s.EndText);
        return parts;
    }

    const QString &e = s.Existing;
    switch (s.Position) {
    case InsertSettings::Where::Before:
        if (positionOf(e, parts.Name) == 0)
            return leaveAlone(parts);
        parts.Name = replaceText(parts.Name, e, expand(s.Text) + e, ReplaceAll);
        break;
    case InsertSettings::Where::Behind:
        if (positionOf(e, parts.Name) == 0)
            return leaveAlone(parts);
        parts.Name = replaceText(parts.Name, e, e + expand(s.Text), ReplaceAll);
        break;
    case InsertSettings::Where::Between:
        if (positionOf(e + s.Second, parts.Name) == 0)
            return leaveAlone(parts);
        parts.Name = replaceText(parts.Name, e + s.Second, e + expand(s.Text) + s.Second, ReplaceAll);
        break;
    }
    return parts;
}
