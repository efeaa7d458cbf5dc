// The language text table: lookup by number, choosing and loading a language file.
#pragma once

#include <QString>
#include <QStringList>

// Walks the language files in the program's "Languages/" folder in name order and leaves
// the first one whose header (its first eight lines) matches in LanguageLines: by display
// name (a "Language=" line containing name) or by language identifier (a "LangID=" line
// whose first identifier is idText). Exactly one of name and idText is non-empty.
bool ListLanguageFiles(const QString &name, const QString &idText);
