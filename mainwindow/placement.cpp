// Reading and writing the main window's placement and folder history.
#include "placement.h"

#include "ini_file.h"
#include "options.h"
#include "text_file.h"

namespace {

const QString kForm = QStringLiteral("Form");

QString folderKey(int i)
{
    return QStringLiteral("Folder") + QString::number(i);
}

} // namespace

StartPlacement ReadStartPlacement(const IniFile &ini, int screenHeight, int designTop)
{
    StartPlacement p;
    p.language = ini.readString(OptionSection(), QStringLiteral("Language"), QString());
    if (ini.readBool(kForm, QStringLiteral("Maximize"), false)) {
        p.maximized = true;
    } else {
        const int left = ini.readInteger(kForm, QStringLiteral("Left"), 299);
        p.savedTop = ini.readInteger(kForm, QStringLiteral("Top"), 172);
        int top = designTop;
        if (screenHeight > p.savedTop)
            top = p.savedTop;
        else
            p.savedTop = designTop;
        p.geometry = QRect(left, top, ini.readInteger(kForm, QStringLiteral("Width"), 626),
                           ini.readInteger(kForm, QStringLiteral("Height"), 513));
    }
    p.realtimePreview = ini.readBool(kForm, QStringLiteral("Autopreview"), true);
    return p;
}

void WritePlacement(IniFile &ini, bool maximized, const QRect &normal, int top)
{
    ini.writeBool(kForm, QStringLiteral("Maximize"), maximized);
    ini.writeInteger(kForm, QStringLiteral("Top"), top);
    ini.writeInteger(kForm, QStringLiteral("Left"), normal.x());
    ini.writeInteger(kForm, QStringLiteral("Height"), normal.height());
    ini.writeInteger(kForm, QStringLiteral("Width"), normal.width());
}

void WriteFolderHistory(IniFile &ini, const QString &lastFolder, const QStringList &folders, int count)
{
    if (!lastFolder.isEmpty())
        ini.writeString(kForm, QStringLiteral("Lastfolder"), lastFolder);
    // A folder whose name holds a line break cannot be stored: the history skips it.
    QStringList stored = folders;
    stored.removeIf([](const QString &folder) { return !fitsOnOneLine(folder); });
    const int n = std::min(int(stored.size()), count);
    for (int i = 0; i < n; ++i)
        ini.writeString(kForm, folderKey(i), stored.at(i));
    for (int i = n; ini.valueExists(kForm, folderKey(i)); ++i)
        ini.deleteKey(kForm, folderKey(i));
}

QStringList ReadFolderHistory(const IniFile &ini, int count)
{
    QStringList folders;
    for (int i = 0; i < count && ini.valueExists(kForm, folderKey(i)); ++i) {
        const QString folder = ini.readString(kForm, folderKey(i), QString());
        if (!folder.isEmpty())
            folders.append(folder);
    }
    return folders;
}
