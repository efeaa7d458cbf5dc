// Choosing the language file to load from the program's "Languages/" folder.
#include "language_files.h"

#include "file_system.h"
#include "language_table.h"
#include "main_state.h"
#include "system_language.h"
#include "text_file.h"

bool LanguageHeaderMatches(const QStringList &header, const QString &name, const QString &idText)
{
    const int n = std::min<int>(8, int(header.size()));
    for (int i = 0; i < n; ++i) {
        const QString &line = header.at(i);
        if (!idText.isEmpty() && line.contains(QLatin1String("LangID="))) {
            if ((line + u';').contains(u'=' + idText + u';'))
                return true;
        }
        if (!name.isEmpty()) {
            // The value of the line's "Language=", as the Options window lists it.
            const qsizetype at = line.indexOf(QLatin1String("Language="));
            if (at >= 0 && QStringView(line).mid(at + 9) == name)
                return true;
        }
    }
    return false;
}

bool ListLanguageFiles(const QString &name, const QString &idText)
{
    MainState &s = mainState();
    const QString folder = s.ProgramFolder + QStringLiteral("Languages/");
    FolderReader reader;
    if (!folderExists(folder) || !reader.open(folder))
        return false;
    EntryInfo entry;
    while (reader.next(entry)) {
        if (entry.isFolder)
            continue;
        // Only the header is read to choose; the whole file only once it is chosen.
        QStringList header;
        if (!readFirstTextLines(folder + entry.name, 8, header))
            continue; // an unreadable file is no candidate
        if (!LanguageHeaderMatches(header, name, idText))
            continue;
        QStringList lines;
        if (!readTextLines(folder + entry.name, lines))
            continue;
        s.LanguageLines = lines;
        return true;
    }
    return false;
}

bool LoadLanguageLines()
{
    MainState &s = mainState();
    if (s.LanguageName.isEmpty()) {
        if (!ListLanguageFiles(QString(), QString::number(systemLanguageId())))
            s.LanguageLines = BuiltInTextLines();
        return true;
    }
    if (ListLanguageFiles(s.LanguageName, QString()))
        return true;
    s.LanguageLines = BuiltInTextLines();
    return false;
}
