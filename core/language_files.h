// Choosing the language file to load.
#pragma once

#include <QString>
#include <QStringList>

// Walks the language files in the program's "Languages/" folder in name order and leaves
// the first one whose header (its first eight lines) matches in LanguageLines: by display
// name (a "Language=" line containing name) or by language identifier (a "LangID=" line
// whose first identifier is idText). Exactly one of name and idText is non-empty.
bool ListLanguageFiles(const QString &name, const QString &idText);

// Loads the language table into LanguageLines: the file named LanguageName, or, without a
// name, the file for the system's language; the built-in table when none matches. False when
// the named language's file is missing.
bool LoadLanguageLines();
