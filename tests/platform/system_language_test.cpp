// The system language as a numeric language identifier.
#include "system_language.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets or unsets the locale variables for one case and puts the old values back afterwards.
class LocaleEnvironment
{
public:
    // Records each of the four variables that is set, leaving the slot empty for one that is
    // unset, so that set-to-empty and unset can be told apart when they are put back.
    LocaleEnvironment()
    {
        for (int i = 0; i < 4; ++i) {
            if (qEnvironmentVariableIsSet(kNames[i]))
                m_saved[i] = qgetenv(kNames[i]);
        }
    }
    // A saved value is put back, and an empty slot unsets the variable, so a variable that a case
    // set but that was unset before is removed again.
    ~LocaleEnvironment()
    {
        for (int i = 0; i < 4; ++i)
            set(kNames[i], m_saved[i] ? m_saved[i]->constData() : nullptr);
    }
    // A null value unsets the variable; any other value, the empty string included, is set, which
    // the cases use to test an empty variable apart from an unset one.
    static void set(const char *name, const char *value)
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

private:
    // The order of these names gives the slot in m_saved that each one uses.
    static constexpr const char *kNames[4] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    std::optional<QByteArray> m_saved[4];
};

} // namespace

TEST(SystemLanguage, LocalesMapToTheirLanguageIdentifiers)
{
    const struct
    {
        const char *locale;
        int id;
    } cases[] = {
        {"en_US", 1033},
        {"en_GB", 2057},
        {"en_AU", 3081},
        {"en_ZA", 1033}, // English of a country without
                         // its own row: English
        {"de_DE", 1031},
        {"de_AT", 3079},
        {"de_CH", 2055},
        {"de_BE", 1031},
        {"zh_CN", 2052},
        {"zh_TW", 1028},
        {"zh_HK", 3076},
        {"zh_SG", 4100},
        {"zh_Hant", 1028},
        {"zh_Hans", 2052},
        {"fr_FR", 1036},
        {"fr_CA", 3084},
        {"es_ES", 3082},
        {"es_MX", 2058},
        {"es_AR", 3082},
        {"pt_BR", 1046},
        {"pt_PT", 2070},
        {"ja_JP", 1041},
        {"ko_KR", 1042},
        {"ru_RU", 1049},
        {"nb_NO", 1044},
        {"cy_GB", 1033}, // a language without a row falls back to English (United States)
        {"C", 1033},
    };
    // Each name is parsed by QLocale, so "zh_Hant" and "zh_Hans" carry a script rather than a
    // territory, and the expected ids show that the script alone picks the Chinese variant.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(languageIdForLocale(QLocale(QString::fromLatin1(c.locale))), c.id);
    }
    EXPECT_EQ(languageIdForLocale(QLocale::c()), 1033);
    // Traditional script with no territory is expected to give the same id as "zh_TW".
    EXPECT_EQ(languageIdForLocale(
                  QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::AnyTerritory)),
              1028);
}

TEST(SystemLanguage, TheMessageLocaleComesFromLcAllThenLcMessagesThenLang)
{
    const struct
    {
        const char *lcAll, *lcMessages, *lang; // nullptr: unset
        int id;
    } cases[] = {
        {nullptr, nullptr, nullptr, 1033},
        {nullptr, nullptr, "de_DE.UTF-8", 1031},
        {nullptr, nullptr, "zh_CN.UTF-8", 2052},
        {nullptr, nullptr, "zh_TW.UTF-8", 1028},
        {nullptr, nullptr, "en_GB.UTF-8", 2057},
        {nullptr, nullptr, "de_DE@euro", 1031},
        {nullptr, nullptr, "de_DE.ISO-8859-15@euro", 1031},
        {nullptr, nullptr, "zh_CN.GB18030", 2052},
        {nullptr, nullptr, "de", 1031},
        {nullptr, nullptr, "C", 1033},
        {nullptr, nullptr, "POSIX", 1033},
        {nullptr, nullptr, "C.UTF-8", 1033},
        {nullptr, "zh_CN.UTF-8", "de_DE.UTF-8", 2052},
        {"de_DE.UTF-8", "zh_CN.UTF-8", "en_GB.UTF-8", 1031},
        {"C.UTF-8", nullptr, "de_DE.UTF-8", 1033},
        {"C", "zh_CN.UTF-8", "de_DE.UTF-8", 1033},
        {"", "zh_TW.UTF-8", "de_DE.UTF-8", 1028}, // an empty variable counts as unset
        {"", "", "de_DE.UTF-8", 1031},
        {nullptr, "", "", 1033},
    };
    // The cases run in order, but none depends on the one before it, because each builds its whole
    // environment afresh.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "<unset>") + " LC_MESSAGES=" +
                     (c.lcMessages ? c.lcMessages : "<unset>") + " LANG=" + (c.lang ? c.lang : "<unset>"));
        // It is made inside the loop body, so its destructor restores the environment at the end
        // of every case, not only after the last one.
        LocaleEnvironment env;
        LocaleEnvironment::set("LC_ALL", c.lcAll);
        LocaleEnvironment::set("LC_MESSAGES", c.lcMessages);
        LocaleEnvironment::set("LANG", c.lang);
        // LANGUAGE is cleared in every case, so only the three variables in the row decide the
        // result.
        LocaleEnvironment::set("LANGUAGE", nullptr);
        EXPECT_EQ(systemLanguageId(), c.id);
    }
}
