// Catches the addresses the program hands to the desktop (web pages, help pages, folders), so
// that no test opens a browser or a file manager.
#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Takes over the "file", "http" and "https" addresses for as long as it lives.
    UrlCatcher()
    {
        for (const char *scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        for (const char *scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // The addresses opened since the last call, local files as their paths.
    QStringList take() { return std::exchange(m_opened, {}); }

public slots:
    void open(const QUrl &url) { m_opened.append(url.isLocalFile() ? url.toLocalFile() : url.toString()); }

private:
    QStringList m_opened;
};
