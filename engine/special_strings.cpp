// Expansion of special strings for one item.
#include "special_strings.h"

#include <algorithm>

#include "engine_state.h"
#include "file_system.h"
#include "file_texts.h"
#include "name_text.h"
#include "open_folder.h"

#include <climits>
#include <cstdint>
#include <ctime>

int CountDigits(int n)
{
    int digits = 1;
    for (long long v = n; v >= 10; v /= 10)
        ++digits;
    return digits;
}

QString ZeroPadNumber(int n, int width)
{
    QString digits = QString::number(qAbs(qint64(n)));
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), u'0'));
    return n < 0 ? u'-' + digits : digits;
}

bool parseInteger(const QString &text, int &value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i == text.size())
        return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text.at(i)))
            return false;
        if (v <= INT_MAX)
            v = v * 10 + (text.at(i).unicode() - u'0');
    }
    if (v > INT_MAX)
        v = INT_MAX;
    value = int(negative ? -v : v);
    return true;
}

namespace {

// A small seeded generator (splitmix64): the same seed gives the same sequence.
class SmallRandom
{
public:
    explicit SmallRandom(int seed) : m_state(std::uint64_t(std::uint32_t(seed))) {}
    std::uint32_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return std::uint32_t((z ^ (z >> 31)) >> 32);
    }

private:
    std::uint64_t m_state;
};

} // namespace

QString RandomString(int n, const SpecialStringSettings &settings, int &seed)
{
    seed = int(unsigned(seed) + 1u);
    if (n <= 0 || !(settings.RandomDigits || settings.RandomUpper || settings.RandomLower))
        return QString();
    SmallRandom random(seed);
    QString result;
    result.reserve(n);
    while (result.size() < n) {
        // A draw for a class that is not allowed adds nothing.
        switch (random.next() % 3) {
        case 0:
            if (settings.RandomDigits)
                result += QChar(char16_t(u'0' + random.next() % 10));
            break;
        case 1:
            if (settings.RandomUpper)
                result += QChar(char16_t(u'A' + random.next() % 26));
            break;
        default:
            if (settings.RandomLower)
                result += QChar(char16_t(u'a' + random.next() % 26));
            break;
        }
    }
    return result;
}

namespace {

// The next ordered letter: after the last letter of the chosen case comes the first again.
int nextLetter(int letter, bool uppercase)
{
    if (uppercase)
        return letter >= 'Z' ? 'A' : letter + 1;
    return letter >= 'z' ? 'a' : letter + 1;
}

// The item's information, read in the folder the walk holds open where it has one.
bool itemInfo(const NameItem &item, EntryInfo &info)
{
    if (item.Dir && !item.Name.isEmpty())
        return entryInfoIn(*item.Dir, item.Name, info);
    return entryInfo(item.path(), info);
}

// The item's last-write date as YYYYMMDD in local time; "nofiletime" when it is missing.
QString fileDateText(const NameItem &item, EngineState &state)
{
    EntryInfo info;
    if (!itemInfo(item, info))
        return QStringLiteral("nofiletime");
    const time_t secs = time_t(info.modifiedSecs);
    struct tm local;
    if (!localtime_r(&secs, &local))
        return QStringLiteral("nofiletime");
    state.NumberPadWidth = 2;
    return QString::number(local.tm_year + 1900) + ZeroPadNumber(local.tm_mon + 1, state.NumberPadWidth) +
           ZeroPadNumber(local.tm_mday, state.NumberPadWidth);
}

} // namespace

QString SpecialSizeText(qint64 bytes, const QLocale &locale)
{
    return SizeText(bytes, SizeTextForm{.byteUnit = "Bytes", .unitGap = ""}, locale);
}

QString FolderNameOfItem(const QString &itemPath)
{
    QString folder = ExtractFilePath(itemPath);
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return ExtractFileName(folder);
}

QString ExpandSpecialStrings(const QString &text, const QString &itemPath,
                             const SpecialStringSettings &settings, EngineState &state)
{
    return ExpandSpecialStrings(text, NameItem{itemPath}, settings, state);
}

QString ExpandSpecialStrings(const QString &text, const NameItem &item, const SpecialStringSettings &settings,
                             EngineState &state)
{
    if (!settings.UseSymbols)
        return text;
    // Most texts hold no special string at all: they are taken as they are.
    const auto special = [](QChar c) {
        return c == u'{' || c == u'$' || c == u'%' || c == u'@' || c == u'#';
    };
    if (std::none_of(text.begin(), text.end(), special))
        return text;
    QString t = text;

    // Ordered letters: each form takes the current letter and advances it.
    for (const QString &form : {QStringLiteral("{a}"), QStringLiteral("{A}")}) {
        if (t.contains(form)) {
            t.replace(form, QString(QChar(char16_t(state.SequenceLetter))));
            state.SequenceLetter = nextLetter(state.SequenceLetter, settings.UppercaseLetters);
        }
    }

    // Ordered numbers: every run of "$" gets the same number, padded to the run's length;
    // "@$@" is a literal "$". The number advances once per text.
    if (t.contains(u'$')) {
        t.replace(QStringLiteral("@$@"), QString(MarkDollar));
        for (qsizetype at = t.indexOf(u'$'); at >= 0; at = t.indexOf(u'$')) {
            qsizetype run = 1;
            while (at + run < t.size() && t.at(at + run) == u'$')
                ++run;
            state.NumberPadWidth = int(run);
            t.replace(at, run, ZeroPadNumber(state.SequenceNumber, state.NumberPadWidth));
        }
        if (state.SequenceNumber < INT_MAX) // the largest number stays; it never wraps
            ++state.SequenceNumber;
        t.replace(MarkDollar, u'$');
    }

    // The folder name goes in last, so characters of the name are never taken for special
    // strings themselves.
    const bool hasFolderName = t.contains(QStringLiteral("%%"));
    if (hasFolderName)
        t.replace(QStringLiteral("%%"), QString(MarkFolder));

    // Random strings: a count of one or two characters that is an integer between two "%";
    // anything else between them stays as written.
    for (qsizetype first = t.indexOf(u'%'); first >= 0; first = t.indexOf(u'%')) {
        qsizetype start = first + 1;
        while (start < t.size() && t.at(start) == u'%')
            ++start;
        const qsizetype close = t.indexOf(u'%', start);
        if (close < 0)
            break;
        const QString num = t.mid(start, close - start);
        int count = 0;
        const QString replacement = num.size() < 3 && parseInteger(num, count)
                                        ? RandomString(count, settings, state.RandomSeed)
                                        : MarkPercent + num + MarkPercent;
        const QString pair = u'%' + num + u'%';
        t.replace(t.indexOf(pair), pair.size(), replacement);
    }
    t.replace(MarkPercent, u'%');

    if (t.contains(QStringLiteral("@@")))
        t.replace(QStringLiteral("@@"), fileDateText(item, state));

    if (t.contains(QStringLiteral("##"))) {
        EntryInfo info;
        t.replace(QStringLiteral("##"), itemInfo(item, info) ? SpecialSizeText(info.size, QLocale::system())
                                                             : QStringLiteral("nofilesize"));
    }

    if (hasFolderName)
        t.replace(MarkFolder, FolderNameOfItem(item.path()));
    return t;
}
