// The file managers' context-menu entries and the desktop shortcut's text.
#include "shell_entries.h"

#include "file_system.h"
#include "file_texts.h"
#include "operations.h"
#include "shell_command.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace {

const QString kKdeFolder = QStringLiteral("kio/servicemenus/");
const QString kNemoFolder = QStringLiteral("nemo/actions/");
const QString kScriptsFolder = QStringLiteral("nautilus/scripts/Torvane/");
const QString kSubmenu = QStringLiteral("Torvane");
const QString kIcon = QStringLiteral("torvane");
// The second line of every script the program writes; only such scripts are ever removed.
const QByteArray kScriptMark("# Torvane context menu entry");

// The two sets: for files the save names the chosen items, for folders a folder's names
// (the helper decides again by what is chosen).
struct EntrySet
{
    const char *name;
    const char *kdeMimeTypes;
    const char *nemoExtensions;
    Operation save;
};
const EntrySet kSets[] = {
    {"files", "all/allfiles;", "nodirs;", Operation::SaveChosen},
    {"folders", "inode/directory;", "dir;", Operation::SaveFolder},
};

// The operation of each entry, in menu order; Save is the set's own save.
QList<Operation> entryOperations(const EntrySet &set)
{
    QList<Operation> operations = MenuOperations();
    for (Operation &operation : operations) {
        if (operation == Operation::SaveFolder)
            operation = set.save;
    }
    return operations;
}

int entryCount()
{
    return int(MenuOperations().size());
}

QString wordOf(const EntrySet &set, int item)
{
    return OperationWord(entryOperations(set).at(item));
}

QString kdeFile(const EntrySet &set)
{
    return kKdeFolder + QStringLiteral("torvane-%1.desktop").arg(QLatin1String(set.name));
}

// Numbered so that the file manager, which orders actions by file name, keeps menu order.
QString nemoFile(const EntrySet &set, int item, const QString &word)
{
    return kNemoFolder + QStringLiteral("torvane-%1-%2-%3.nemo_action")
                             .arg(QLatin1String(set.name))
                             .arg(item + 1)
                             .arg(word);
}

// The helper's path inside double quotes of a command line that the file manager splits
// like a shell without expanding anything.
QString doubleQuoted(const QString &argument)
{
    QString quoted(u'"');
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

QString singleQuoted(const QString &argument)
{
    QString quoted = argument;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// A script's file name from its label: no "/", no line break, not hidden, never empty.
QString scriptName(const QString &label, const QString &word)
{
    QString name = label;
    name.replace(u'/', u'-');
    name.replace(u'\n', u' ');
    name.replace(u'\r', u' ');
    name = name.trimmed();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.isEmpty() ? word : name;
}

QByteArray kdeServiceMenu(const EntrySet &set, const QString &helper, const QStringList &labels)
{
    // The file manager orders a service menu's actions by their identifiers: numbered, they
    // keep the menu order.
    QStringList ids;
    for (int item = 0; item < entryCount(); ++item)
        ids.append(QString::number(item + 1) + u'-' + wordOf(set, item));
    QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Service\n"
                       "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
                       "MimeType=%1\n"
                       "X-KDE-Protocols=file\n"
                       "X-KDE-Submenu=%2\n"
                       "Icon=%3\n"
                       "Actions=%4;\n")
            .arg(QLatin1String(set.kdeMimeTypes), DesktopStringValue(kSubmenu), kIcon, ids.join(u';'));
    for (int item = 0; item < entryCount(); ++item) {
        text += QStringLiteral("\n[Desktop Action %1]\n"
                               "Name=%2\n"
                               "Icon=%3\n"
                               "Exec=%4 %5 %F\n")
                    .arg(ids.at(item), DesktopStringValue(labels.at(item)), kIcon,
                         DesktopExecArgument(helper), wordOf(set, item));
    }
    return text.toUtf8();
}

QByteArray nemoAction(const EntrySet &set, const QString &helper, const QString &label, const QString &word)
{
    // The items arrive as URIs, which hold no blank, quote or backslash; each is put in
    // double quotes.
    return QStringLiteral("[Nemo Action]\n"
                          "Active=true\n"
                          "Name=%1\n"
                          "Comment=%2\n"
                          "Exec=%3 %4 %5 %U\n"
                          "Icon-Name=%6\n"
                          "Selection=notnone\n"
                          "Extensions=%7\n"
                          "Quote=double\n")
        .arg(DesktopStringValue(kSubmenu + QStringLiteral(": ") + label), DesktopStringValue(kSubmenu),
             DesktopStringValue(doubleQuoted(helper)), shell::kUrisFlag, word, kIcon,
             QLatin1String(set.nemoExtensions))
        .toUtf8();
}

// The selection arrives in the environment as URIs, one a line; a URI holds no line break,
// so splitting at line ends alone, with file name patterns off, gives the items unchanged.
QByteArray script(const QString &helper, const QString &word)
{
    return QByteArray("#!/bin/sh\n") + kScriptMark +
           QStringLiteral(": hands the chosen items to the renamer.\n"
                          "IFS='\n'\n"
                          "set -f\n"
                          "exec %1 %2 %3 $NAUTILUS_SCRIPT_SELECTED_URIS\n")
               .arg(singleQuoted(helper), shell::kUrisFlag, word)
               .toUtf8();
}

bool isOurScript(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(256);
    const qsizetype end = head.indexOf('\n');
    return end >= 0 && head.mid(end + 1).startsWith(kScriptMark);
}

// Removes the program's scripts whose names are not kept; false with the one that stayed.
bool removeScripts(const QString &folder, const QStringList &keep, QString &failed)
{
    const QDir dir(folder);
    if (!dir.exists())
        return true;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString file = folder + name;
        if (keep.contains(name) || !isOurScript(file))
            continue;
        if (!QFile::remove(file)) {
            failed = file;
            return false;
        }
    }
    return true;
}

} // namespace

QString DesktopStringValue(const QString &value)
{
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u' ' && i == 0)
            escaped += QStringLiteral("\\s");
        else
            escaped += c;
    }
    return escaped;
}

QString DesktopExecArgument(const QString &argument)
{
    QString quoted = doubleQuoted(argument);
    quoted.replace(u'%', QStringLiteral("%%"));
    return DesktopStringValue(quoted);
}

bool BuildShellEntries(const QString &helper, const QStringList &labels, QList<ShellEntry> &entries,
                       QString &why)
{
    entries.clear();
    if (helper.contains(u'\n') || helper.contains(u'\r')) {
        why = QStringLiteral("the path holds a line break");
        return false;
    }
    if (helper.contains(u'%')) {
        why = QStringLiteral("the path holds a \"%\"");
        return false;
    }
    for (const EntrySet &set : kSets) {
        entries.append({kdeFile(set), kdeServiceMenu(set, helper, labels), true});
        for (int item = 0; item < entryCount(); ++item) {
            const QString word = wordOf(set, item);
            entries.append(
                {nemoFile(set, item, word), nemoAction(set, helper, labels.at(item), word), false});
        }
    }
    for (int item = 0; item < entryCount(); ++item) {
        const QString word = wordOf(kSets[0], item);
        entries.append({kScriptsFolder + scriptName(labels.at(item), word), script(helper, word), true});
    }
    return true;
}

bool WriteShellEntries(const QString &dataHome, const QList<ShellEntry> &entries, QString &failed)
{
    QStringList scripts;
    for (const ShellEntry &entry : entries) {
        if (entry.path.startsWith(kScriptsFolder))
            scripts.append(entry.path.mid(kScriptsFolder.size()));
    }
    if (!removeScripts(dataHome + kScriptsFolder, scripts, failed))
        return false;
    for (const ShellEntry &entry : entries) {
        const QString file = dataHome + entry.path;
        if (!QDir().mkpath(ExtractFilePath(file)) || !ReplaceFile(file, entry.contents, entry.executable)) {
            failed = file;
            return false;
        }
    }
    return true;
}

bool RemoveShellEntries(const QString &dataHome, QString &failed)
{
    QStringList files;
    for (const EntrySet &set : kSets) {
        files.append(kdeFile(set));
        for (int item = 0; item < entryCount(); ++item)
            files.append(nemoFile(set, item, wordOf(set, item)));
    }
    for (const QString &relative : std::as_const(files)) {
        const QString file = dataHome + relative;
        if (QFileInfo(file).isSymLink() || QFileInfo::exists(file)) {
            if (!QFile::remove(file)) {
                failed = file;
                return false;
            }
        }
    }
    if (!removeScripts(dataHome + kScriptsFolder, {}, failed))
        return false;
    QDir().rmdir(dataHome + kScriptsFolder); // only when nothing else is left in it
    return true;
}

QByteArray DesktopShortcutText(const QString &program)
{
    if (program.contains(u'\n') || program.contains(u'\r'))
        return QByteArray();
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Torvane\n"
                          "Comment=Torvane Shortcut\n"
                          "Exec=%1\n")
        .arg(DesktopExecArgument(program))
        .toUtf8();
}

bool ReplaceFile(const QString &path, const QByteArray &contents, bool executable)
{
    QTemporaryFile temp(ExtractFilePath(path) + u'.' + ExtractFileName(path) + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return false;
    if (temp.write(contents) != contents.size() || !temp.flush() || ::fsync(temp.handle()) != 0)
        return false;
    QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (executable)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (!temp.setPermissions(permissions))
        return false;
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    temp.setAutoRemove(false);
    return true;
}
