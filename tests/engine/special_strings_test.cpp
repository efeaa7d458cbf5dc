// Special strings: ordered numbers and letters, random strings, folder name, file date and
// size, and how the counters advance.
#include "engine_state.h"
#include "main_state.h"
#include "special_strings.h"

#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

SpecialStringSettings with(void (*change)(SpecialStringSettings &))
{
    SpecialStringSettings s;
    change(s);
    return s;
}

bool onlyOf(const QString &s, char16_t first, char16_t last)
{
    return std::all_of(s.begin(), s.end(), [&](QChar c) { return c >= first && c <= last; });
}

} // namespace

TEST(SpecialStrings, ZeroPadAndCountDigits)
{
    EXPECT_EQ(ZeroPadNumber(7, 3), QStringLiteral("007"));
    EXPECT_EQ(ZeroPadNumber(1234, 2), QStringLiteral("1234")); // longer numbers are not cut
    EXPECT_EQ(ZeroPadNumber(0, 0), QStringLiteral("0"));
    EXPECT_EQ(ZeroPadNumber(12, 4), QStringLiteral("0012"));
    EXPECT_EQ(CountDigits(0), 1);
    EXPECT_EQ(CountDigits(-5), 1);
    EXPECT_EQ(CountDigits(10), 2);
    EXPECT_EQ(CountDigits(10000), 5);
}

// Each row expands one text for successive items from the given counters.
TEST(SpecialStrings, OrderedNumbersLettersAndFolderName)
{
    const SpecialStringSettings plain;
    const SpecialStringSettings upper = with([](SpecialStringSettings &s) { s.UppercaseLetters = true; });
    const SpecialStringSettings off = with([](SpecialStringSettings &s) { s.UseSymbols = false; });
    const struct
    {
        const char *text;
        SpecialStringSettings settings;
        int number, letter;
        const char *path;
        std::vector<const char *> expected;
    } rows[] = {
        // clang-format off
        {"IMG_$$$", plain, 7, 'a', "/p/a.jpg", {"IMG_007", "IMG_008", "IMG_009"}},
        {"$", plain, 8, 'a', "/p/a.jpg", {"8", "9", "10"}},
        {"$", plain, INT_MAX, 'a', "/p/a.jpg", {"2147483647", "2147483647"}}, // never wraps
        {"a$b$$$c", plain, 5, 'a', "/p/a.jpg", {"a5b005c", "a6b006c"}},
        {"a@$@b", plain, 1, 'a', "/p/a.jpg", {"a$b", "a$b"}}, // the number still advances (see below)
        {"@$@$$", plain, 3, 'a', "/p/a.jpg", {"$03", "$04"}},
        {"x{a}", plain, 1, 'y', "/p/a.jpg", {"xy", "xz", "xa", "xb"}},
        {"{A}{a}", upper, 1, 'Y', "/p/a.jpg", {"ZY", "BA"}}, // two forms: two letters per item
        {"{a}-{a}", plain, 1, 'a', "/p/a.jpg", {"a-a", "b-b"}},
        {"%%", plain, 1, 'a', "/Photos/Trip/a.jpg", {"Trip"}},
        {"[%%]", plain, 1, 'a', "/a.jpg", {"[]"}},
        {"%%_$", plain, 1, 'a', "/Photos/Trip/a.jpg", {"Trip_1"}},
        // Characters of the folder name are never special strings themselves.
        {"%%", plain, 1, 'a', "/p/50%5%off @@ ## $/a.jpg", {"50%5%off @@ ## $"}},
        {"%%", plain, 1, 'a', "/p/what?/a.jpg", {"what?"}},
        {"a $ {a} %% %6% @@ ##", off, 4, 'a', "/p/a.jpg", {"a $ {a} %% %6% @@ ##"}},
        // clang-format on
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EngineState state;
        state.SequenceNumber = row.number;
        state.SequenceLetter = row.letter;
        for (const char *expected : row.expected)
            EXPECT_EQ(ExpandSpecialStrings(QString::fromUtf8(row.text), QString::fromUtf8(row.path),
                                           row.settings, state),
                      QString::fromUtf8(expected));
    }

    // Two texts with "$" for one item advance the number twice; "@$@" alone advances it too.
    EngineState state;
    ResetSequenceCounters(state, plain);
    const QString path = QStringLiteral("/p/a.jpg");
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("$$-"), path, plain, state), QStringLiteral("01-"));
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("-$$"), path, plain, state), QStringLiteral("-02"));
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("@$@"), path, plain, state), QStringLiteral("$"));
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("plain"), path, plain, state), QStringLiteral("plain"));
    EXPECT_EQ(state.SequenceNumber, 4);
    EXPECT_EQ(state.SequenceLetter, 'a');
    // A batch starts again at the start number, with the letter in the case chosen.
    SpecialStringSettings start50 = upper;
    start50.StartNumber = 50;
    ResetSequenceCounters(state, start50);
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("{A}$"), path, start50, state), QStringLiteral("A50"));
    start50.StartNumber = INT_MAX; // out of the up-down's range 0..10000: kept within it
    ResetSequenceCounters(state, start50);
    EXPECT_EQ(state.SequenceNumber, 10000);
    resetEngineState();
    EXPECT_EQ(engineState().SequenceLetter, 'a');
}

TEST(SpecialStrings, RandomStrings)
{
    const SpecialStringSettings all;
    EngineState state;
    state.RandomSeed = 41;
    const QString six = ExpandSpecialStrings(QStringLiteral("x%6%y"), QString(), all, state);
    EXPECT_EQ(state.RandomSeed, 42); // seeded once per random string
    ASSERT_EQ(six.size(), 8);
    EXPECT_TRUE(six.mid(1, 6).toLatin1().toStdString().find_first_not_of(
                    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos);
    state.RandomSeed = 41; // the same seed gives the same string, the next one another
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("x%6%y"), QString(), all, state), six);
    EXPECT_NE(ExpandSpecialStrings(QStringLiteral("x%6%y"), QString(), all, state), six);

    const struct
    {
        const char *text, *stays; // stays: "" when the count expands
        int length;
    } rows[] = {
        // clang-format off
        {"%99%", "", 99}, {"%+5%", "", 5}, {"%0%", "", 0}, {"%-3%", "", 0}, {"%1%%2%", "%1p2%", 5},
        {"%100%", "%100%", 5}, {"%abc%", "%abc%", 5}, // three characters stay as written
        {"%ab%", "%ab%", 4}, {"% 5%", "% 5%", 4},     // not an integer: stays, and the expander ends
        {"a%b", "a%b", 3}, {"100%", "100%", 4},
        // clang-format on
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QString expanded =
            ExpandSpecialStrings(QString::fromUtf8(row.text), QStringLiteral("/p/a"), all, state);
        EXPECT_EQ(expanded.size(), row.length);
        EXPECT_EQ(expanded, *row.stays ? QString::fromUtf8(row.stays) : QString(expanded).remove(u'%'));
    }

    int seed = 7;
    const auto digits = with([](SpecialStringSettings &s) { s.RandomUpper = s.RandomLower = false; });
    const auto upper = with([](SpecialStringSettings &s) { s.RandomDigits = s.RandomLower = false; });
    const auto none =
        with([](SpecialStringSettings &s) { s.RandomDigits = s.RandomUpper = s.RandomLower = false; });
    EXPECT_TRUE(onlyOf(RandomString(40, digits, seed), u'0', u'9'));
    EXPECT_TRUE(onlyOf(RandomString(40, upper, seed), u'A', u'Z'));
    EXPECT_EQ(seed, 9);
    const QString mixed = RandomString(300, all, seed);
    EXPECT_FALSE(onlyOf(mixed, u'0', u'9') || onlyOf(mixed, u'A', u'Z') || onlyOf(mixed, u'a', u'z'));
    EXPECT_EQ(RandomString(-4, all, seed), QString());
    EXPECT_EQ(RandomString(5, none, seed), QString()); // no class allowed: nothing, no endless loop
}

TEST(SpecialStrings, FileDateAndSize)
{
    const struct
    {
        qint64 bytes;
        const char *text;
    } sizes[] = {
        // clang-format off
        {0, "0Bytes"}, {1023, "1023Bytes"}, {1024, "1KB"}, {1280, "1.2KB"}, {1792, "1.8KB"}, // ties to even
        {1048575, "1024KB"}, {1048576, "1MB"}, {1073741824, "1GB"}, {1207959552, "1.12GB"},
        {Q_INT64_C(4831838208), "4.5GB"},
        // clang-format on
    };
    for (const auto &row : sizes)
        EXPECT_EQ(SpecialSizeText(row.bytes, QLocale::c()), QString::fromLatin1(row.text)) << row.bytes;
    EXPECT_EQ(SpecialSizeText(1536, QLocale(QLocale::German)), QStringLiteral("1,5KB"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.path() + QStringLiteral("/a.jpg");
    const QString small = dir.path() + QStringLiteral("/b.txt");
    for (const auto &[path, size] : {std::pair(file, 1536), std::pair(small, 500)}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    }
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QByteArray oldTz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "UTC-10"); // ten hours ahead of UTC
    tzset();
    // 2011-05-13 20:00 UTC is the 14th in the local time.
    struct timespec times[2] = {{1305316800, 0}, {1305316800, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);

    const SpecialStringSettings settings;
    EngineState state;
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("@@_##"), file, settings, state),
              QStringLiteral("20110514_1.5KB"));
    EXPECT_EQ(state.NumberPadWidth, 2); // the date leaves its padding width set
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("##"), small, settings, state), QStringLiteral("500Bytes"));
    EXPECT_EQ(
        ExpandSpecialStrings(QStringLiteral("##"), dir.path() + QStringLiteral("/sub"), settings, state),
        QStringLiteral("0Bytes")); // a folder's size is 0
    state.NumberPadWidth = 5;
    EXPECT_EQ(
        ExpandSpecialStrings(QStringLiteral("@@ ##"), dir.path() + QStringLiteral("/gone"), settings, state),
        QStringLiteral("nofiletime nofilesize"));
    EXPECT_EQ(state.NumberPadWidth, 5);

    if (hadTz)
        qputenv("TZ", oldTz);
    else
        qunsetenv("TZ");
    tzset();
}
