// Expansion of special strings for one item.
#include "special_strings.h"

#include <algorithm>

#include "engine_state.h"
#include "file_system.h"
#include "file_texts.h"
#include "name_text.h"
#include "open_folder.h"

#include <array>
#include <climits>
#include <cstdint>
#include <ctime>
#include <iterator>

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

namespace {

// What the steps of one expansion share.
struct Expansion
{
    const NameItem &item;
    const SpecialStringSettings &settings;
    EngineState &state;
    bool folderNameAside = false;
};

// When the Special string chooser inserts a row's text for its kind.
enum class Offered : unsigned char {
    Always,
    AsRun,       // repeated to the width the chooser asks for
    InLowerCase, // while ordered letters are in lower case
    InUpperCase, // while ordered letters are in upper case
};

struct SpecialString;
using ExpandStep = void (*)(const SpecialString &row, QString &text, Expansion &expansion);

// One special string: what the user types, what the chooser inserts for it, and how the
// expander replaces it. Every form the row stands for holds its text's first character, which
// is plain ASCII.
struct SpecialString
{
    QLatin1String text;
    SpecialKind kind;
    Offered offered;
    ExpandStep expand;
    ExpandStep finish; // after every row's expand step; nullptr for none
};

// Ordered letters: each form takes the current letter and advances it.
void expandLetter(const SpecialString &row, QString &t, Expansion &e)
{
    if (t.contains(row.text)) {
        t.replace(row.text, QString(QChar(char16_t(e.state.SequenceLetter))));
        e.state.SequenceLetter = nextLetter(e.state.SequenceLetter, e.settings.UppercaseLetters);
    }
}

// Ordered numbers: every run of "$" gets the same number, padded to the run's length; "@$@" is
// a literal "$". The number advances once per text.
void expandNumbers(const SpecialString &, QString &t, Expansion &e)
{
    if (!t.contains(u'$'))
        return;
    t.replace(QStringLiteral("@$@"), QString(MarkDollar));
    for (qsizetype at = t.indexOf(u'$'); at >= 0; at = t.indexOf(u'$')) {
        qsizetype run = 1;
        while (at + run < t.size() && t.at(at + run) == u'$')
            ++run;
        e.state.NumberPadWidth = int(run);
        t.replace(at, run, ZeroPadNumber(e.state.SequenceNumber, e.state.NumberPadWidth));
    }
    if (e.state.SequenceNumber < INT_MAX) // the largest number stays; it never wraps
        ++e.state.SequenceNumber;
    t.replace(MarkDollar, u'$');
}

// The folder name goes in last, so characters of the name are never taken for special
// strings themselves; till then its string is put aside.
void putFolderNameAside(const SpecialString &row, QString &t, Expansion &e)
{
    e.folderNameAside = t.contains(row.text);
    if (e.folderNameAside)
        t.replace(row.text, QString(MarkFolder));
}

void putFolderNameIn(const SpecialString &, QString &t, Expansion &e)
{
    if (e.folderNameAside)
        t.replace(MarkFolder, FolderNameOfItem(e.item.path()));
}

// The next count between two "%" from `from` on, in a text whose folder names are put aside
// (so no two signs stand side by side): where its two signs stand; false when there is none.
bool nextRandomCount(const QString &t, qsizetype from, qsizetype &open, qsizetype &close)
{
    open = t.indexOf(u'%', from);
    close = open < 0 ? -1 : t.indexOf(u'%', open + 1);
    return close >= 0;
}

// Random strings: a count of one or two characters that is an integer between two "%";
// anything else between them stays as written.
void expandRandomStrings(const SpecialString &, QString &t, Expansion &e)
{
    qsizetype open = 0, close = 0;
    for (qsizetype from = 0; nextRandomCount(t, from, open, close);) {
        const QString num = t.mid(open + 1, close - open - 1);
        int count = 0;
        const QString replacement = num.size() < 3 && parseInteger(num, count)
                                        ? RandomString(count, e.settings, e.state.RandomSeed)
                                        : MarkPercent + num + MarkPercent;
        t.replace(open, close + 1 - open, replacement);
        from = open + replacement.size();
    }
    t.replace(MarkPercent, u'%');
}

void expandFileDate(const SpecialString &row, QString &t, Expansion &e)
{
    if (t.contains(row.text))
        t.replace(row.text, fileDateText(e.item, e.state));
}

void expandFileSize(const SpecialString &row, QString &t, Expansion &e)
{
    if (t.contains(row.text)) {
        EntryInfo info;
        t.replace(row.text, itemInfo(e.item, info) ? SpecialSizeText(info.size, QLocale::system())
                                                   : QStringLiteral("nofilesize"));
    }
}

// Every special string, in the order the expander replaces them: a new one is a row here, with
// its text, the chooser's kind that offers it and its expand step (and a finish step when it
// must go in after all the others).
constexpr SpecialString kSpecialStrings[] = {
    {QLatin1String("{a}"), SpecialKind::OrderedLetter, Offered::InLowerCase, expandLetter, nullptr},
    {QLatin1String("{A}"), SpecialKind::OrderedLetter, Offered::InUpperCase, expandLetter, nullptr},
    {QLatin1String("$"), SpecialKind::OrderedNumber, Offered::AsRun, expandNumbers, nullptr},
    {QLatin1String("%%"), SpecialKind::FolderName, Offered::Always, putFolderNameAside, putFolderNameIn},
    {QLatin1String("%6%"), SpecialKind::RandomString, Offered::Always, expandRandomStrings, nullptr},
    {QLatin1String("@@"), SpecialKind::FileDate, Offered::Always, expandFileDate, nullptr},
    {QLatin1String("##"), SpecialKind::FileSize, Offered::Always, expandFileSize, nullptr},
};

// The characters that lead the special strings: a text holding none of them holds none.
constexpr std::array<bool, 128> kLeads = [] {
    std::array<bool, 128> leads{};
    for (const SpecialString &row : kSpecialStrings)
        leads.at(row.text.front().unicode()) = true;
    return leads;
}();

const SpecialString &rowOf(SpecialKind kind)
{
    return *std::find_if(std::begin(kSpecialStrings), std::end(kSpecialStrings),
                         [kind](const SpecialString &row) { return row.kind == kind; });
}

} // namespace

QString ExpandSpecialStrings(const QString &text, const NameItem &item, const SpecialStringSettings &settings,
                             EngineState &state)
{
    if (!settings.UseSymbols)
        return text;
    // Most texts hold no special string at all: they are taken as they are.
    const auto lead = [](QChar c) { return c.unicode() < kLeads.size() && kLeads[c.unicode()]; };
    if (std::none_of(text.begin(), text.end(), lead))
        return text;
    QString t = text;
    Expansion expansion{item, settings, state};
    for (const SpecialString &row : kSpecialStrings)
        row.expand(row, t, expansion);
    for (const SpecialString &row : kSpecialStrings) {
        if (row.finish)
            row.finish(row, t, expansion);
    }
    return t;
}

QString SpecialStringToken(int kind, int runWidth, bool uppercaseLetters)
{
    for (const SpecialString &row : kSpecialStrings) {
        if (int(row.kind) != kind || (row.offered == Offered::InLowerCase && uppercaseLetters) ||
            (row.offered == Offered::InUpperCase && !uppercaseLetters))
            continue;
        const QString text = row.text;
        return row.offered == Offered::AsRun ? text.repeated(runWidth) : text;
    }
    return QString();
}

QStringList RandomCountTexts(const QString &text)
{
    QString t = text;
    const SpecialString &folderName = rowOf(SpecialKind::FolderName);
    t.replace(folderName.text, QString(MarkFolder));
    QStringList counts;
    qsizetype open = 0, close = 0;
    for (qsizetype from = 0; nextRandomCount(t, from, open, close); from = close + 1)
        counts.append(t.mid(open + 1, close - open - 1));
    return counts;
}
