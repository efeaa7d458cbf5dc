// Choosing the language file to load from the program's "Languages/" folder.
#include "language_files.h"

#include "file_system.h"
#include "language_table.h"
#include "main_state.h"
#include "system_language.h"
#include "text_file.h"

bool SameLanguageName(const QString &a, const QString &b)
{
    // Only blanks around the names are ignored; letter case still counts.
    return QStringView(a).trimmed() == QStringView(b).trimmed();
}

bool LanguageHeaderMatches(const QStringList &header, const QString &name, const QString &idText)
{
    // At most eight lines are looked at, even when the header holds more.
    const int n = std::min<int>(8, int(header.size()));
    for (int i = 0; i < n; ++i) {
        const QString &line = header.at(i);
        if (!idText.isEmpty() && line.contains(QLatin1String("LangID="))) {
            // The added ";" lets the identifier end the line, and the "=" makes it the first one:
            // "LangID=2052;1033" matches "2052" but not "1033", and "LangID=20522" does not match
            // "2052".
            if ((line + u';').contains(u'=' + idText + u';'))
                return true;
        }
        if (!name.isEmpty()) {
            // The value of the line's "Language=", as the Options window lists it.
            const qsizetype at = line.indexOf(QLatin1String("Language="));
            // Nine is the length of "Language=", so "Language= English " matches "English".
            if (at >= 0 && SameLanguageName(line.mid(at + 9), name))
                return true;
        }
    }
    return false;
}

void ForEachLanguageHeader(int lines,
                           const std::function<bool(const QString &path, const QStringList &header)> &visit)
{
    const QString folder = mainState().ProgramFolder + QStringLiteral("Languages/");
    FolderReader reader;
    // Without the folder, visit is never called, and the caller sees no match.
    if (!folderExists(folder) || !reader.open(folder))
        return;
    EntryInfo entry;
    while (reader.next(entry)) {
        if (entry.isFolder)
            continue;
        QStringList header;
        if (!readFirstTextLines(folder + entry.name, lines, header))
            continue; // an unreadable file is no candidate
        if (visit(folder + entry.name, header))
            return;
    }
}

bool ListLanguageFiles(const QString &name, const QString &idText)
{
    // Only the header is read to choose; the whole file only once it is chosen.
    bool found = false;
    ForEachLanguageHeader(8, [&](const QString &path, const QStringList &header) {
        QStringList lines;
        // A header that matches but whose whole file fails to read returns false, so the walk goes
        // on to the next file.
        if (!LanguageHeaderMatches(header, name, idText) || !readTextLines(path, lines, kLanguageFileLimit))
            return false;
        mainState().LanguageLines = lines;
        found = true;
        return true;
    });
    return found;
}

bool LoadLanguageLines()
{
    MainState &s = mainState();
    // Without a chosen name the file is found by the system's language identifier, and falling
    // back to the built-in table still counts as success, since no named file was asked for.
    if (s.LanguageName.isEmpty()) {
        if (!ListLanguageFiles(QString(), QString::number(systemLanguageId())))
            s.LanguageLines = BuiltInTextLines();
        return true;
    }
    if (ListLanguageFiles(s.LanguageName, QString()))
        return true;
    // The named file was not found: the built-in table is used, and false reports the missing
    // file.
    s.LanguageLines = BuiltInTextLines();
    return false;
}
