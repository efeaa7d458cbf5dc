// Choosing the language file to load from the program's "Languages/" folder.
#include "language_files.h"

#include "file_system.h"
#include "language_table.h"
#include "main_state.h"
#include "system_language.h"
#include "text_file.h"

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
        QStringList lines;
        if (!readTextLines(folder + entry.name, lines))
            continue; // an unreadable file is no candidate
        s.LanguageLines = lines;
        const int n = std::min<int>(8, int(lines.size()));
        for (int i = 0; i < n; ++i) {
            const QString &line = lines.at(i);
            if (!idText.isEmpty() && line.contains(QLatin1String("LangID="))) {
                if ((line + u';').contains(u'=' + idText + u';'))
                    return true;
            }
            if (!name.isEmpty() && line.contains(QLatin1String("Language="))) {
                if (line.contains(name))
                    return true;
            }
        }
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
