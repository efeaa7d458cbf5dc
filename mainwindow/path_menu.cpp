// The Path menu's places and the Shortcut Cleaner.
#include "path_menu.h"

#include "file_system.h"
#include "file_texts.h"
#include "language_table.h"
#include "main_state.h"
#include "safe_rename.h"
#include "user_folders.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QStorageInfo>

namespace {

// A volume counts only when it is valid and ready, its file system type is none of the listed
// ones, and its root lies under /media/, /mnt/ or /run/media/; a ready disk mounted elsewhere,
// such as /data, is left out.
bool isUserVolume(const QStorageInfo &volume)
{
    if (!volume.isValid() || !volume.isReady())
        return false;
    const QByteArray type = volume.fileSystemType();
    static const char *const pseudo[] = {
        "tmpfs",   "devtmpfs", "proc",      "sysfs",    "cgroup",      "cgroup2",    "overlay", "squashfs",
        "autofs",  "devpts",   "mqueue",    "debugfs",  "tracefs",     "securityfs", "pstore",  "bpf",
        "fusectl", "configfs", "hugetlbfs", "efivarfs", "binfmt_misc", "nsfs",       "ramfs",   "rpc_pipefs"};
    for (const char *p : pseudo) {
        if (type == p)
            return false;
    }
    const QString root = volume.rootPath();
    return root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/")) ||
           root.startsWith(QLatin1String("/run/media/"));
}

} // namespace

QStringList UserVolumes()
{
    QStringList volumes;
    // The home folder and the root always come first. The contains check keeps a mounted volume
    // whose root equals one of them, or an earlier entry, from being listed twice.
    volumes << QDir::homePath() << QStringLiteral("/");
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (isUserVolume(volume) && !volumes.contains(volume.rootPath()))
            volumes << volume.rootPath();
    }
    return volumes;
}

// Each item carries its tag in the action's data, and the separators get tags too, so every action
// in the menu has a value to read.
void AddPathMenuItems(QMenu *menu)
{
    auto add = [menu](const QString &caption, int tag) {
        QAction *action = menu->addAction(caption);
        action->setData(tag);
        return action;
    };
    for (const QString &volume : UserVolumes())
        add(volume, 0)->setProperty("folder", volume);
    menu->addSeparator()->setData(97);
    add(GetLangText(181), 98);
    menu->addSeparator()->setData(99);
    // The item shows only when the settings hold a non-empty Lastfolder. PathMenuFolder reads the
    // key again at click time, so a key emptied meanwhile yields "".
    if (!SettingsIni().readString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), QString()).isEmpty())
        add(GetLangText(415), 100);
}

// The volume argument is used only for tag 0; every tag without a case, 97 to 99 included, gives
// an empty string.
QString PathMenuFolder(int tag, const QString &volume)
{
    switch (tag) {
    case 1:
        return specialFolderPath(SpecialFolder::Music);
    case 2:
        return specialFolderPath(SpecialFolder::Pictures);
    case 3:
        return specialFolderPath(SpecialFolder::Desktop);
    case 4:
        return specialFolderPath(SpecialFolder::Documents);
    case 0:
        return volume;
    case 100:
        return SettingsIni().readString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), QString());
    default:
        return QString();
    }
}

void CleanDesktopShortcuts()
{
    const QString desktop = specialFolderPath(SpecialFolder::Desktop);
    FolderReader reader;
    // Without a desktop path, an existing desktop folder or a readable listing, nothing is
    // renamed.
    if (desktop.isEmpty() || !folderExists(desktop) || !reader.open(desktop))
        return;
    EntryInfo entry;
    while (reader.next(entry)) {
        if (entry.isFolder)
            continue;
        // The dots a name begins with belong to it: ".lnk" is no shortcut and ".x.lnk" keeps
        // its name.
        const qsizetype dot = ExtensionDot(entry.name);
        if (dot < 0 || entry.name.mid(dot).toLower() != QLatin1String(".lnk"))
            continue;
        // "Editor.exe.lnk" -> "Editor.lnk": one more extension is cut before ".lnk".
        QString base = entry.name.left(dot);
        // For example, with "Editor.exe.lnk" the ".lnk" dot gives the base "Editor.exe", the inner
        // dot cuts it to "Editor", and the target is "Editor.lnk". "Editor.lnk" has no inner dot,
        // so its base stays "Editor".
        const qsizetype inner = ExtensionDot(base);
        if (inner >= 0)
            base.truncate(inner);
        // The result is not checked; the loop goes on with the next entry either way.
        renameNoReplace(desktop + entry.name, desktop + base + entry.name.mid(dot));
    }
}
