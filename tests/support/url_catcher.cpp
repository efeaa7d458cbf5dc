// The desktop's address handlers, replaced for a test.
#include "url_catcher.h"

#include <QDesktopServices>

namespace {

// The schemes taken over for as long as a catcher lives.
const char *const kSchemes[] = {"file", "http", "https"};

} // namespace

UrlCatcher::UrlCatcher()
{
    // Each scheme is routed to this object's slot named "open", called by name through Qt's
    // meta-object system.
    for (const char *scheme : kSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

UrlCatcher::~UrlCatcher()
{
    // The handlers are removed so that the desktop's default handling returns.
    for (const char *scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

QStringList UrlCatcher::take()
{
    QStringList opened;
    // Local files come out as paths, and the list is cleared so that the next call returns only
    // newer addresses.
    for (const QUrl &url : std::as_const(m_urls))
        opened.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
    m_urls.clear();
    return opened;
}

void UrlCatcher::open(const QUrl &url)
{
    m_urls.append(url);
}
