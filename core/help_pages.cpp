// The help pages beside the program and the product's web pages.
#include "help_pages.h"

#include "main_state.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

const char *const kSiteAddress = "https://kestrelmoor.example/torvane/";
const int kChinesePrc = 2052;

} // namespace

QString WebPageAddress(const QString &page, int languageId)
{
    QString address = QString::fromLatin1(kSiteAddress);
    // Only that identifier adds "cn/"; every other language gets the site's main pages.
    if (languageId == kChinesePrc)
        address += QStringLiteral("cn/");
    return address + page + QStringLiteral(".html");
}

QString HelpPagePath(const QString &page)
{
    // The page is used as given, with no extension added, and the path is right only when
    // ProgramFolder ends with a separator.
    return mainState().ProgramFolder + QStringLiteral("help/") + page;
}

void OpenHelpPage(const QString &page)
{
    const QString path = HelpPagePath(page);
    // A missing path, or one naming a folder, opens nothing.
    if (!QFileInfo(path).isFile())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
