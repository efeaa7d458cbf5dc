// Language texts: the table lookup, the language files and the main window's labels.
#include "main_window.h"

#include "ui_main_window.h"

#include "editor_window.h"
#include "file_list_model.h"
#include "file_system.h"
#include "language.h"
#include "language_table.h"
#include "main_state.h"
#include "name_text.h"
#include "options_window.h"
#include "program_windows.h"
#include "system_language.h"
#include "text_file.h"

#include <QFile>

// Each readable file's lines are stored in LanguageLines before its header is checked. After a
// false return, LanguageLines therefore holds the last readable file's lines, and LoadLanguage
// replaces them with the built-in lines. A folder that is missing or cannot be opened gives false
// before any file is read.
bool ListLanguageFiles(const QString &name, const QString &idText)
{
    MainState &s = mainState();
    const QString folder = s.ProgramFolder + QStringLiteral("Languages/");
    FolderReader reader;
    if (!folderExists(folder) || !reader.open(folder))
        return false;
    EntryInfo entry;
    while (reader.next(entry)) {
        if (entry.isFolder)
            continue;
        QStringList lines;
        if (!readTextLines(folder + entry.name, lines))
            continue; // an unreadable file is no candidate
        s.LanguageLines = lines;
        // Only the header is searched: at most the first eight lines, or all lines of a shorter
        // file.
        const int n = std::min<int>(8, int(lines.size()));
        for (int i = 0; i < n; ++i) {
            const QString &line = lines.at(i);
            if (!idText.isEmpty() && line.contains(QLatin1String("LangID="))) {
                // Appending ';' makes the identifier count only when it follows '=' directly and
                // ends at ';' or at the line's end. For idText "1033", "LangID=1033;2057" becomes
                // "LangID=1033;2057;", which holds "=1033;" and matches. "LangID=2057;1033" holds
                // only ";1033;" and does not match.
                if ((line + u';').contains(u'=' + idText + u';'))
                    return true;
            }
            if (!name.isEmpty() && line.contains(QLatin1String("Language="))) {
                // This is a plain substring test on the whole line, so name "Eng" also matches
                // "Language=English".
                if (line.contains(name))
                    return true;
            }
        }
    }
    return false;
}

// With no language chosen, the file is picked by the system's language identifier; otherwise it is
// picked by the chosen display name. If no file matches, the built-in texts are used. Only a named
// language that is not found is reported in the status bar. Timer5 later passes the texts on to
// the other windows, except in an editor-only session.
void TForm4::LoadLanguage()
{
    MainState &s = mainState();
    if (s.LanguageName.isEmpty()) {
        if (!ListLanguageFiles(QString(), QString::number(systemLanguageId())))
            s.LanguageLines = BuiltInTextLines();
    } else if (!ListLanguageFiles(s.LanguageName, QString())) {
        s.LanguageLines = BuiltInTextLines();
        ui->StatusBar1->setPanelText(0, s.LanguageName + QStringLiteral(" Language file is lost!"));
    }
    ApplyLanguageToMainWindow();
    if (!s.EditorOnlySession)
        Timer5->start();
}

void TForm4::ApplyLanguageToMainWindow()
{
    auto t = [](int n) { return GetLangText(n); };
    auto spaces = [](int n) { return QString(n, u' '); };
    Ui::TForm4 &u = *ui;
    u.SpeedButton1->setText(t(0));
    u.SpeedButton2->setText(t(1));
    u.SpeedButton6->setText(t(2));
    u.SpeedButton7->setText(t(3));
    u.SpeedButton8->setText(t(4));
    u.SpeedButton9->setText(t(5));
    u.SpeedButton10->setText(t(6));
    u.SpeedButton11->setText(t(7));
    u.SpeedButton3->setText(t(9));
    u.SpeedButton4->setText(t(10));
    u.SpeedButton14->setText(t(11));
    u.SpeedButton30->setText(t(12));
    u.SpeedButton5->setText(t(14));
    u.Panel20->setText(t(91));
    // The padding blanks and the key name are part of the text itself, so the shortcut shows after
    // the caption within one string.
    Edit17->setText(t(204) + spaces(20) + QStringLiteral("F2"));
    Remove1->setText(t(373) + spaces(23) + QStringLiteral("Del"));
    Clear1->setText(t(372));
    Refresh1->setText(t(265) + spaces(21) + QStringLiteral("F5"));
    Copy1->setText(t(267) + spaces(9) + QStringLiteral("Ctrl+C"));
    Open1->setText(t(268));
    Openfolder1->setText(t(269));
    Add1->setText(t(270));
    anothersession1->setTitle(t(271));
    SelectAll1->setText(t(309) + spaces(19) + QStringLiteral("Ctrl+A"));
    Inverseselect1->setText(t(310));
    // These menu items copy the operation buttons' texts, so they must be set after those buttons
    // got theirs above.
    Remove2->setText(u.SpeedButton1->text());
    Replace1->setText(u.SpeedButton2->text());
    Insert1->setText(u.SpeedButton6->text());
    Change1->setText(u.SpeedButton7->text());
    Extension1->setText(u.SpeedButton8->text());
    Save1->setText(u.SpeedButton9->text());
    u.CheckBox1->setText(t(325));
    QToolButton *operationButtons[] = {u.SpeedButton1, u.SpeedButton2, u.SpeedButton6, u.SpeedButton7,
                                       u.SpeedButton8, u.SpeedButton9, u.SpeedButton10};
    // Texts 256 to 262 go to the seven operation buttons in the array's order.
    for (int i = 0; i < 7; ++i)
        operationButtons[i]->setToolTip(t(256 + i));
    Sortbyname1->setText(t(266));
    u.SpeedButton3->setToolTip(t(329));
    u.SpeedButton4->setToolTip(t(330));
    u.SpeedButton14->setToolTip(t(331));
    u.SpeedButton30->setToolTip(t(332));
    u.SpeedButton11->setToolTip(t(335));
    u.SpeedButton15->setToolTip(t(366));
    u.SpeedButton16->setToolTip(t(405));
    u.SpeedButton17->setText(t(391));
    u.SpeedButton17->setToolTip(t(367));
    Pictures1->setText(t(320));
    Documents1->setText(t(321));
    Music1->setText(t(15));
    Desktop1->setText(t(16));
    Createnewfolder1->setText(t(369));
    DeleteFile1->setText(t(370));
    Property1->setText(t(385));
    CheckAll1->setText(t(387));
    UncheckAll1->setText(t(388));
    u.CheckBox2->setToolTip(t(392));
    QAction *checkItems[] = {Inversecheck1, OnlyCheckthese1, OnlyUncheckthese1, CheckThese1, UncheckThese1};
    // Texts 408 to 412 go to the five check actions in the array's order.
    for (int i = 0; i < 5; ++i)
        checkItems[i]->setText(t(408 + i));
    ListModel->setColumnCaption(0, spaces(8) + t(403));
    ListModel->setColumnCaption(1, t(193));
    ListModel->setColumnCaption(2, t(195));
    ListModel->setColumnCaption(3, t(406));
    OpenDialog1.title = t(20);
}

void TForm4::Timer5Timer()
{
    // The timer is stopped first, so each start of Timer5 updates the other windows only once.
    Timer5->stop();
    // Only windows that already exist get the new texts.
    if (forms().Form1)
        forms().Form1->ApplyLanguage();
    if (forms().Form7)
        forms().Form7->ApplyOptionsTexts();
}
