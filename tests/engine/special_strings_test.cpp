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

class SpecialStrings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetMainState();
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + u'/';
    }

    QString makeFile(const QString &name, qint64 size)
    {
        QFile f(root + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
        return f.fileName();
    }

    QTemporaryDir dir;
    QString root;
};

SpecialStringSettings defaults()
{
    return SpecialStringSettings();
}

} // namespace

TEST(SpecialStringNumbers, CountDigitsAndZeroPad)
{
    const struct
    {
        int n, width;
        const char *padded;
        int digits;
    } rows[] = {
        {7, 3, "007", 1}, {7, 1, "7", 1},   {7, 0, "7", 1},       {10, 1, "10", 2},   {1234, 2, "1234", 4},
        {0, 2, "00", 1},  {99, 2, "99", 2}, {100, 5, "00100", 3}, {-5, 3, "-005", 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.n);
        EXPECT_EQ(ZeroPadNumber(row.n, row.width), QString::fromLatin1(row.padded));
        EXPECT_EQ(CountDigits(row.n), row.digits);
    }
    resetEngineState();
    engineState().NumberPadWidth = 4;
    EXPECT_EQ(ZeroPadNumber(12), QStringLiteral("0012"));
}

// Each row expands one text for a number of items in a row, from the given counters; the
// expected texts are those of the successive items.
TEST_F(SpecialStrings, OrderedNumbersLettersAndFolderName)
{
    SpecialStringSettings upper = defaults();
    upper.UppercaseLetters = true;
    SpecialStringSettings off = defaults();
    off.UseSymbols = false;
    const struct
    {
        const char *text;
        SpecialStringSettings settings;
        int number;
        int letter;
        const char *path;
        std::vector<const char *> expected;
    } rows[] = {
        {"IMG_$$$", defaults(), 7, 'a', "/p/a.jpg", {"IMG_007", "IMG_008", "IMG_009"}},
        {"$", defaults(), 8, 'a', "/p/a.jpg", {"8", "9", "10"}},
        {"a$b$$$c", defaults(), 5, 'a', "/p/a.jpg", {"a5b005c", "a6b006c"}},
        {"a@$@b", defaults(), 1, 'a', "/p/a.jpg", {"a$b", "a$b"}},
        {"@$@$$", defaults(), 3, 'a', "/p/a.jpg", {"$03", "$04"}},
        {"x{a}", defaults(), 1, 'y', "/p/a.jpg", {"xy", "xz", "xa", "xb"}},
        {"{A}{a}", upper, 1, 'Y', "/p/a.jpg", {"ZY", "BA"}}, // two forms: two letters per item
        {"{a}-{a}", defaults(), 1, 'a', "/p/a.jpg", {"a-a", "b-b"}},
        {"%%", defaults(), 1, 'a', "/Photos/Trip/a.jpg", {"Trip"}},
        {"[%%]", defaults(), 1, 'a', "/a.jpg", {"[]"}}, // an item in the root
        {"%%_$", defaults(), 1, 'a', "/Photos/Trip/a.jpg", {"Trip_1"}},
        // Characters of the folder name are not special strings themselves.
        {"%%", defaults(), 1, 'a', "/p/50%5%off @@ ##/a.jpg", {"50%5%off @@ ##"}},
        {"%%", defaults(), 1, 'a', "/p/what?/a.jpg", {"what?"}},
        {"a $ {a} %% %6% @@ ##", off, 4, 'a', "/p/a.jpg", {"a $ {a} %% %6% @@ ##"}},
        {"100%", defaults(), 1, 'a', "/p/a.jpg", {"100%"}},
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
}

TEST_F(SpecialStrings, CountersAdvanceOncePerExpandedText)
{
    const SpecialStringSettings settings = defaults();
    EngineState state;
    ResetSequenceCounters(state, settings);
    EXPECT_EQ(state.SequenceNumber, 1);
    EXPECT_EQ(state.SequenceLetter, 'a');
    // Two texts with "$" for one item: the head first, then the end, then the next item.
    const QString path = QStringLiteral("/p/a.jpg");
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("$$"), path, settings, state), QStringLiteral("01"));
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("-$$"), path, settings, state), QStringLiteral("-02"));
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("$$"), path, settings, state), QStringLiteral("03"));
    EXPECT_EQ(state.NumberPadWidth, 2);
    // A text without "$" leaves the number; one without a letter form leaves the letter.
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("plain"), path, settings, state), QStringLiteral("plain"));
    EXPECT_EQ(state.SequenceNumber, 4);
    EXPECT_EQ(state.SequenceLetter, 'a');

    // A batch starts the counters again; the letter case follows the UPPERCASE box.
    SpecialStringSettings upper = settings;
    upper.UppercaseLetters = true;
    upper.StartNumber = 50;
    ResetSequenceCounters(state, upper);
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("{A}$"), path, upper, state), QStringLiteral("A50"));
    // The program starts with the letter 'a'.
    resetEngineState();
    EXPECT_EQ(engineState().SequenceLetter, 'a');
}

TEST_F(SpecialStrings, RandomStrings)
{
    const SpecialStringSettings settings = defaults();
    EngineState state;
    mainState().RandomSeed = 41;
    const QString six = ExpandSpecialStrings(QStringLiteral("x%6%y"), QString(), settings, state);
    EXPECT_EQ(mainState().RandomSeed, 42); // seeded once per random string
    ASSERT_EQ(six.size(), 8);
    EXPECT_TRUE(six.startsWith(u'x') && six.endsWith(u'y'));
    for (QChar c : six.mid(1, 6))
        EXPECT_TRUE(c.isDigit() || (c.unicode() < 128 && c.isLetter())) << int(c.unicode());
    // The same seed gives the same string; the next seed another.
    mainState().RandomSeed = 41;
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("x%6%y"), QString(), settings, state), six);
    EXPECT_NE(ExpandSpecialStrings(QStringLiteral("x%6%y"), QString(), settings, state), six);

    const struct
    {
        const char *text;
        const char *stays; // "" when the count expands
        int length;
    } rows[] = {
        {"%99%", "", 99},       {"%+5%", "", 5},     {"%0%", "", 0},           {"%-3%", "", 0},
        {"%100%", "%100%", 5},                       // three characters stay as written
        {"%abc%", "%abc%", 5},  {"%ab%", "%ab%", 4}, // not an integer: stays, the expander does not loop
        {"% 5%", "% 5%", 4},    {"a%b", "a%b", 3},   {"%ab%%7%", "%abp7%", 6}, // "%%" is the folder name "p",
                                                                               // taken first
        {"%1%%2%", "%1p2%", 5},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QString expanded =
            ExpandSpecialStrings(QString::fromUtf8(row.text), QStringLiteral("/p/a.jpg"), settings, state);
        if (*row.stays) {
            EXPECT_EQ(expanded, QString::fromUtf8(row.stays));
        } else {
            EXPECT_FALSE(expanded.contains(u'%'));
        }
        EXPECT_EQ(expanded.size(), row.length) << expanded.toStdString();
    }
}

TEST(RandomStringGenerator, ClassesCountsAndSeed)
{
    SpecialStringSettings digits;
    digits.RandomUpper = digits.RandomLower = false;
    SpecialStringSettings upper;
    upper.RandomDigits = upper.RandomLower = false;
    SpecialStringSettings none;
    none.RandomDigits = none.RandomUpper = none.RandomLower = false;
    int seed = 7;
    const QString d = RandomString(40, digits, seed);
    EXPECT_EQ(seed, 8);
    EXPECT_EQ(d.size(), 40);
    EXPECT_TRUE(std::all_of(d.begin(), d.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        << d.toStdString();
    const QString u = RandomString(40, upper, seed);
    EXPECT_TRUE(std::all_of(u.begin(), u.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; }))
        << u.toStdString();
    // A long string of all classes holds each of them.
    const QString all = RandomString(300, SpecialStringSettings(), seed);
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }));
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](QChar c) { return c >= u'a' && c <= u'z'; }));
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; }));
    EXPECT_EQ(RandomString(0, digits, seed), QString());
    EXPECT_EQ(RandomString(-4, digits, seed), QString());
    EXPECT_EQ(RandomString(5, none, seed), QString()); // no class allowed: nothing, no endless loop
    int wrap = INT_MAX;
    EXPECT_EQ(RandomString(3, digits, wrap).size(), 3);
}

TEST(SpecialSizeText, UnitsAndRounding)
{
    const QLocale c = QLocale::c();
    const struct
    {
        qint64 bytes;
        const char *text;
    } rows[] = {
        {0, "0Bytes"},
        {500, "500Bytes"},
        {1023, "1023Bytes"},
        {1024, "1KB"},
        {1536, "1.5KB"},
        {1280, "1.2KB"}, // 1.25: a tie rounds to the even tenth
        {1792, "1.8KB"}, // 1.75
        {1048575, "1024KB"},
        {1048576, "1MB"},
        {1073741823, "1024MB"},
        {1073741824, "1GB"},
        {1207959552, "1.12GB"}, // 1.125: two decimals, tie to even
        {Q_INT64_C(4294967296) + Q_INT64_C(536870912), "4.5GB"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(SpecialSizeText(row.bytes, c), QString::fromLatin1(row.text));
    }
    EXPECT_EQ(SpecialSizeText(1536, QLocale(QLocale::German)), QStringLiteral("1,5KB"));
}

TEST_F(SpecialStrings, FileDateAndSize)
{
    const QByteArray oldTz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "UTC-10"); // ten hours ahead of UTC
    tzset();

    const QString file = makeFile(QStringLiteral("a.jpg"), 1536);
    const QString small = makeFile(QStringLiteral("b.txt"), 500);
    QDir(root).mkdir(QStringLiteral("sub"));
    // 2011-05-13 20:00 UTC is the 14th in the local time.
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = 1305316800;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);

    const SpecialStringSettings settings = defaults();
    EngineState state;
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("@@_##"), file, settings, state),
              QStringLiteral("20110514_1.5KB"));
    EXPECT_EQ(state.NumberPadWidth, 2); // the date leaves its padding width set
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("##"), small, settings, state), QStringLiteral("500Bytes"));
    // A folder's size is 0.
    EXPECT_EQ(ExpandSpecialStrings(QStringLiteral("##"), root + QStringLiteral("sub"), settings, state),
              QStringLiteral("0Bytes"));
    state.NumberPadWidth = 5;
    EXPECT_EQ(
        ExpandSpecialStrings(QStringLiteral("@@ ## @@"), root + QStringLiteral("gone.jpg"), settings, state),
        QStringLiteral("nofiletime nofilesize nofiletime"));
    EXPECT_EQ(state.NumberPadWidth, 5);

    if (hadTz)
        qputenv("TZ", oldTz);
    else
        qunsetenv("TZ");
    tzset();
}
