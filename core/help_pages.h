// The program's help: the HTML pages in the "help/" folder beside the program, and the pages
// of the product's web site. Both open in the user's browser.
#pragma once

#include <QString>

// The address of a page of the product's web site: the site's address, "cn/" on a system
// whose language is Chinese (PRC, language id 2052), the page name and ".html".
QString WebPageAddress(const QString &page, int languageId);

// The help page's file: ProgramFolder + "help/" + page.
QString HelpPagePath(const QString &page);
// Opens the help page in the browser. A page that is missing opens nothing, rather than a
// browser window with an error.
void OpenHelpPage(const QString &page);
