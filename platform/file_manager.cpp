// Calls of org.freedesktop.FileManager1 on the session bus, answered asynchronously.
#include "file_manager.h"

#include "file_system.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>

#include <functional>

namespace {

// An activatable file manager may take a few seconds to start.
constexpr int kCallTimeoutMs = 10000;

// toEncoded gives the URL percent-encoded, so its bytes are plain ASCII and Latin-1 reads them
// unchanged.
QString itemUri(const QString &path)
{
    return QString::fromLatin1(localFileUrl(path).toEncoded());
}

// Calls method(uris, startupId) on the file manager; fallback runs when no file manager
// answers the call.
void askFileManager(const QString &method, const QString &path, const std::function<void()> &fallback)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        fallback();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), method);
    // The second argument is the startup id, which is passed empty.
    call << QStringList{itemUri(path)} << QString();
    // The fallback is captured by value, so it outlives this call. Any error reply runs it,
    // including a timeout or no service owning the name. The watcher then deletes itself.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [fallback](QDBusPendingCallWatcher *w) {
        if (w->isError())
            fallback();
        w->deleteLater();
    });
}

} // namespace

void ShowItemInFolder(const QString &path)
{
    askFileManager(QStringLiteral("ShowItems"), path, [path] {
        // A path without "/" has no folder part, so the root folder is opened instead.
        QString folder = ExtractFilePath(path);
        if (folder.isEmpty())
            folder = QStringLiteral("/");
        QDesktopServices::openUrl(localFileUrl(folder));
    });
}

void ShowItemProperties(const QString &path)
{
    askFileManager(QStringLiteral("ShowItemProperties"), path, [] {});
}

void OpenWithDefaultProgram(const QString &path)
{
    QDesktopServices::openUrl(localFileUrl(path));
}

QUrl localFileUrl(const QString &path)
{
    // Every byte except "/" is percent-encoded, so the URL stays valid in strict mode whatever
    // bytes the name holds.
    return QUrl::fromEncoded("file://" + systemPath(path).toPercentEncoding("/"), QUrl::StrictMode);
}
