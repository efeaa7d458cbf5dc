// The system's default language as a numeric language identifier (1033 English (United
// States), 2052 Chinese (PRC), ...), the form language files name the language they serve.
#pragma once

#include <QLocale>

int languageIdForLocale(const QLocale &locale);
// From the user's message locale (LC_ALL, LC_MESSAGES, LANG); 1033 when none is set.
int systemLanguageId();
