// Choosing the language file to load.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Hands the first `lines` lines of each file in the program's "Languages/" folder, with the
// file's path, to `visit`, in the folder's order; unreadable files are passed over. Only those
// lines are read, however large a file is. The walk ends when `visit` returns true.
void ForEachLanguageHeader(int lines,
                           const std::function<bool(const QString &path, const QStringList &header)> &visit);

// Whether two language display names are the same once the blanks around each are left out:
// the settings file gives a name back trimmed, while a file's "Language=" line and the
// Options window's row made from it may carry blanks.
bool SameLanguageName(const QString &a, const QString &b);

// Whether a language file's header (its first eight lines) names the language: by display
// name (a line whose "Language=" value is name, see SameLanguageName) or by language
// identifier (a "LangID=" line whose first identifier is idText). An empty name or idText is
// not looked for.
bool LanguageHeaderMatches(const QStringList &header, const QString &name, const QString &idText);

// Walks the language files in the program's "Languages/" folder in name order and leaves
// the first one whose header matches (see LanguageHeaderMatches) in LanguageLines. Only the
// first lines of each file are read to choose, so a large file costs no more than a small
// one; LanguageLines is left as it was when none matches. Exactly one of name and idText is
// non-empty.
bool ListLanguageFiles(const QString &name, const QString &idText);

// Loads the language table into LanguageLines: the file named LanguageName, or, without a
// name, the file for the system's language; the built-in table when none matches. False when
// the named language's file is missing.
bool LoadLanguageLines();
