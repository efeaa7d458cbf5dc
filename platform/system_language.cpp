// Locale to language identifier table.
#include "system_language.h"

#include <QByteArray>

namespace {

struct Entry
{
    QLocale::Language language;
    QLocale::Territory territory; // AnyTerritory: the language's primary identifier
    int id;
};

// Territory-specific identifiers first; the AnyTerritory row of a language is its default.
const Entry kTable[] = {
    {QLocale::English, QLocale::UnitedStates, 1033},
    {QLocale::English, QLocale::UnitedKingdom, 2057},
    {QLocale::English, QLocale::Australia, 3081},
    {QLocale::English, QLocale::Canada, 4105},
    {QLocale::English, QLocale::NewZealand, 5129},
    {QLocale::English, QLocale::Ireland, 6153},
    {QLocale::English, QLocale::India, 16393},
    {QLocale::English, QLocale::AnyTerritory, 1033},
    {QLocale::Chinese, QLocale::China, 2052},
    {QLocale::Chinese, QLocale::Taiwan, 1028},
    {QLocale::Chinese, QLocale::HongKong, 3076},
    {QLocale::Chinese, QLocale::Singapore, 4100},
    {QLocale::Chinese, QLocale::Macau, 5124},
    {QLocale::Chinese, QLocale::AnyTerritory, 2052},
    {QLocale::German, QLocale::Germany, 1031},
    {QLocale::German, QLocale::Switzerland, 2055},
    {QLocale::German, QLocale::Austria, 3079},
    {QLocale::German, QLocale::Luxembourg, 4103},
    {QLocale::German, QLocale::AnyTerritory, 1031},
    {QLocale::French, QLocale::France, 1036},
    {QLocale::French, QLocale::Belgium, 2060},
    {QLocale::French, QLocale::Canada, 3084},
    {QLocale::French, QLocale::Switzerland, 4108},
    {QLocale::French, QLocale::AnyTerritory, 1036},
    {QLocale::Spanish, QLocale::Spain, 3082},
    {QLocale::Spanish, QLocale::Mexico, 2058},
    {QLocale::Spanish, QLocale::AnyTerritory, 3082},
    {QLocale::Portuguese, QLocale::Brazil, 1046},
    {QLocale::Portuguese, QLocale::Portugal, 2070},
    {QLocale::Portuguese, QLocale::AnyTerritory, 2070},
    {QLocale::Italian, QLocale::AnyTerritory, 1040},
    {QLocale::Dutch, QLocale::Belgium, 2067},
    {QLocale::Dutch, QLocale::AnyTerritory, 1043},
    {QLocale::Japanese, QLocale::AnyTerritory, 1041},
    {QLocale::Korean, QLocale::AnyTerritory, 1042},
    {QLocale::Russian, QLocale::AnyTerritory, 1049},
    {QLocale::Polish, QLocale::AnyTerritory, 1045},
    {QLocale::Czech, QLocale::AnyTerritory, 1029},
    {QLocale::Danish, QLocale::AnyTerritory, 1030},
    {QLocale::Greek, QLocale::AnyTerritory, 1032},
    {QLocale::Finnish, QLocale::AnyTerritory, 1035},
    {QLocale::Hebrew, QLocale::AnyTerritory, 1037},
    {QLocale::Hungarian, QLocale::AnyTerritory, 1038},
    {QLocale::NorwegianBokmal, QLocale::AnyTerritory, 1044},
    {QLocale::Swedish, QLocale::AnyTerritory, 1053},
    {QLocale::Turkish, QLocale::AnyTerritory, 1055},
    {QLocale::Ukrainian, QLocale::AnyTerritory, 1058},
    {QLocale::Arabic, QLocale::SaudiArabia, 1025},
    {QLocale::Arabic, QLocale::AnyTerritory, 1025},
    {QLocale::Thai, QLocale::AnyTerritory, 1054},
    {QLocale::Vietnamese, QLocale::AnyTerritory, 1066},
    {QLocale::Indonesian, QLocale::AnyTerritory, 1057},
    {QLocale::Romanian, QLocale::AnyTerritory, 1048},
    {QLocale::Slovak, QLocale::AnyTerritory, 1051},
    {QLocale::Bulgarian, QLocale::AnyTerritory, 1026},
    {QLocale::Croatian, QLocale::AnyTerritory, 1050},
    {QLocale::Slovenian, QLocale::AnyTerritory, 1060},
    {QLocale::Lithuanian, QLocale::AnyTerritory, 1063},
    {QLocale::Latvian, QLocale::AnyTerritory, 1062},
    {QLocale::Estonian, QLocale::AnyTerritory, 1061},
    {QLocale::Catalan, QLocale::AnyTerritory, 1027},
    {QLocale::Persian, QLocale::AnyTerritory, 1065},
    {QLocale::Hindi, QLocale::AnyTerritory, 1081},
};

} // namespace

// Every locale gets an identifier: the result is never 0.
int languageIdForLocale(const QLocale &locale)
{
    // Simplified Chinese outside the PRC table rows is told apart by its script.
    QLocale::Territory territory = locale.territory();
    // A Chinese locale without a territory is sent to a territory row by its script: traditional
    // script picks Taiwan (1028), any other script China (2052).
    if (locale.language() == QLocale::Chinese && territory == QLocale::AnyTerritory)
        territory = locale.script() == QLocale::TraditionalChineseScript ? QLocale::Taiwan : QLocale::China;
    int fallback = 0;
    // Every row of the locale's language is scanned. A row with the exact territory returns at
    // once, and the language's AnyTerritory row is kept as the answer in case none does. So German
    // in Austria gives 3079, German in a territory without its own row gives 1031, and Japanese in
    // Japan gives 1041.
    for (const Entry &e : kTable) {
        if (e.language != locale.language())
            continue;
        if (e.territory == territory)
            return e.id;
        if (e.territory == QLocale::AnyTerritory)
            fallback = e.id;
    }
    // A language with no row at all, Welsh say, leaves fallback at 0 and gets English (United
    // States).
    return fallback != 0 ? fallback : 1033;
}

int systemLanguageId()
{
    // The first variable that is set and not empty wins, in the order in which the C library lets
    // them override one another; a later one is not read even when the first names a locale this
    // table lacks.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        QByteArray value = qgetenv(name);
        if (value.isEmpty())
            continue;
        // "de_DE.UTF-8@euro" -> "de_DE"
        const qsizetype cut = value.indexOf('.');
        // The encoding is cut first, so an '@' modifier after it goes with it; for "sr_RS@latin",
        // which has no '.', the cut at '@' leaves "sr_RS".
        if (cut >= 0)
            value.truncate(cut);
        const qsizetype at = value.indexOf('@');
        if (at >= 0)
            value.truncate(at);
        // The C and POSIX locales, and "C.UTF-8" after the cut, name no language and count as
        // English (United States).
        if (value == "C" || value == "POSIX")
            return 1033;
        // Qt takes the underscore form such as "de_DE"; a name it cannot parse gives the C locale,
        // whose language has no row, so the result is 1033.
        return languageIdForLocale(QLocale(QString::fromLatin1(value)));
    }
    // No variable set, or all of them empty: the same default as languageIdForLocale.
    return 1033;
}
