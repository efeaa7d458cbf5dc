// The file-manager helper: registration of its class, and the hand-over of chosen items.
#include "shell_command.h"

#include "file_system.h"
#include "operations.h"
#include "registry_store.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace shell {

namespace {

QString classKey()
{
    return kClassParentKey + u'\\' + kClassId;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The path bytes of a local file URI ("file:///..." or "file://localhost/..."). A query, a
// fragment, another host or a broken escape make it no local file.
bool decodeFileUri(const QByteArray &uri, QByteArray &path)
{
    const QByteArray scheme("file://");
    if (!uri.startsWith(scheme) && uri.left(scheme.size()).toLower() != scheme)
        return false;
    const QByteArray rest = uri.mid(scheme.size());
    const qsizetype slash = rest.indexOf('/');
    if (slash < 0)
        return false;
    const QByteArray host = rest.left(slash).toLower();
    if (!host.isEmpty() && host != "localhost")
        return false;
    const QByteArray encoded = rest.mid(slash);
    if (encoded.contains('?') || encoded.contains('#'))
        return false;
    path.clear();
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        if (c != '%') {
            path.append(c);
            continue;
        }
        if (i + 2 >= encoded.size())
            return false;
        const int high = hexDigit(encoded.at(i + 1));
        const int low = hexDigit(encoded.at(i + 2));
        if (high < 0 || low < 0)
            return false;
        path.append(char(high * 16 + low));
        i += 2;
    }
    return true;
}

int registerClass(Context &c)
{
    RegistryStore &r = *c.registry;
    const bool ok = r.openKey(kClassParentKey, true) && r.openKey(classKey(), true) &&
                    r.writeString(kDefaultValue, QStringLiteral("Torvane")) &&
                    r.openKey(classKey() + QStringLiteral("\\LocalServer32"), true) &&
                    r.writeString(kDefaultValue, c.ownPath);
    r.closeKey();
    if (!ok) {
        c.messages.append(QStringLiteral("the registry store cannot be written"));
        return Refused;
    }
    return Done;
}

int unregisterClass(Context &c)
{
    RegistryStore &r = *c.registry;
    const bool ok = r.openKey(kClassParentKey, true) && (!r.hasSubKey(kClassId) || r.deleteSubKey(kClassId));
    r.closeKey();
    if (!ok) {
        c.messages.append(QStringLiteral("the registry store cannot be written"));
        return Refused;
    }
    return Done;
}

// The program and its data folder as the program recorded them. The program takes its data
// folder from "DataDir" only while "InstallDir" is recorded too.
bool programFolders(Context &c, QString &program, QString &dataFolder)
{
    RegistryStore &r = *c.registry;
    QString installDir;
    const bool recorded = r.openKey(kProductKey, false) &&
                          r.readString(QStringLiteral("Programpath"), program) &&
                          r.readString(QStringLiteral("DataDir"), dataFolder) &&
                          r.readString(QStringLiteral("InstallDir"), installDir);
    r.closeKey();
    if (!recorded || program.isEmpty() || dataFolder.isEmpty()) {
        c.messages.append(QStringLiteral("the program's folders are not recorded; turn the file manager menu "
                                         "on in the program's Options"));
        return false;
    }
    const QFileInfo programInfo(program);
    if (!programInfo.isFile() || !programInfo.isExecutable()) {
        c.messages.append(QStringLiteral("the program %1 cannot be found").arg(program));
        return false;
    }
    if (!dataFolder.endsWith(u'/'))
        dataFolder += u'/';
    if (!QFileInfo(dataFolder).isDir()) {
        c.messages.append(QStringLiteral("the data folder %1 does not exist").arg(dataFolder));
        return false;
    }
    return true;
}

void usage(Context &c)
{
    c.messages.append(QStringLiteral("usage: %1 register | unregister | [%2] <word> <item>...")
                          .arg(kHelperName, kUrisFlag));
    QStringList words;
    for (const OperationRow &row : OperationRows()) {
        if (row.fromFileManager)
            words.append(QString::fromLatin1(row.word));
    }
    c.messages.append(QStringLiteral("words: ") + words.join(u' '));
}

// The operation the word names, when a file manager may start it.
std::optional<Operation> startedOperation(const QByteArray &word)
{
    const Operation operation = OperationOfWord(QString::fromUtf8(word));
    if (!OperationRowOf(operation).fromFileManager)
        return std::nullopt;
    return operation;
}

} // namespace

bool itemFromArgument(const QByteArray &argument, bool isUri, const QString &currentFolder, QString &path,
                      QString &why)
{
    QByteArray raw = argument;
    if (isUri && !decodeFileUri(argument, raw)) {
        why = QStringLiteral("not a local file URI");
        return false;
    }
    if (raw.isEmpty() || raw.contains('\0')) {
        why = QStringLiteral("not a file name");
        return false;
    }
    // Every byte is kept, also of a name that is not valid UTF-8: the hand-over file gives
    // them back.
    const QString text = decodeSystemName(raw);
    // One line of the hand-over file is one item.
    if (text.contains(u'\n') || text.contains(u'\r')) {
        why = QStringLiteral("the name holds a line break");
        return false;
    }
    path = QDir::cleanPath(text.startsWith(u'/') ? text : currentFolder + u'/' + text);
    return true;
}

int run(const QList<QByteArray> &arguments, Context &c)
{
    if (arguments.size() == 1 && arguments.first() == kRegister.toLatin1())
        return registerClass(c);
    if (arguments.size() == 1 && arguments.first() == kUnregister.toLatin1())
        return unregisterClass(c);

    qsizetype at = 0;
    const bool uris = !arguments.isEmpty() && arguments.first() == kUrisFlag.toLatin1();
    if (uris)
        at = 1;
    const std::optional<Operation> operation =
        at < arguments.size() ? startedOperation(arguments.at(at)) : std::nullopt;
    if (!operation) {
        usage(c);
        return Usage;
    }

    // Every item is checked before anything is written: a refused one hands over nothing.
    QStringList paths;
    for (qsizetype i = at + 1; i < arguments.size(); ++i) {
        QString path, why;
        if (!itemFromArgument(arguments.at(i), uris, c.currentFolder, path, why)) {
            c.messages.append(QStringLiteral("item %1 refused: %2").arg(i - at).arg(why));
            return Refused;
        }
        paths.append(path);
    }
    if (paths.isEmpty()) {
        c.messages.append(QStringLiteral("no item was chosen"));
        return Refused;
    }

    QString program, dataFolder;
    if (!programFolders(c, program, dataFolder))
        return Refused;
    // Written beside and renamed into place, so the program never reads half a list.
    const QString handOver = dataFolder + kHandOverName;
    if (!writeTextLines(handOver, paths)) {
        c.messages.append(QStringLiteral("the hand-over file %1 cannot be written").arg(handOver));
        return Refused;
    }
    if (!c.startProgram(program, {OperationWord(HandedOverOperation(*operation, paths))})) {
        QFile::remove(handOver);
        c.messages.append(QStringLiteral("the program %1 cannot be started").arg(program));
        return Refused;
    }
    return Done;
}

} // namespace shell
