// Catches the addresses the program hands to the desktop (web pages, help pages, folders), so
// that no test opens a browser or a file manager.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Takes over the "file", "http" and "https" addresses for as long as it lives.
    UrlCatcher();
    ~UrlCatcher() override;

    // The addresses opened since the last call, local files as their paths.
    QStringList take();

public slots:
    void open(const QUrl &url);

private:
    QList<QUrl> m_urls;
};
