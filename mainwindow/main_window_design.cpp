// The main window's menus, Files dialog, built-in pictures and language labels.
#include "main_window_design.h"

#include "ui_main_window.h"

#include "file_list_model.h"
#include "file_list_view.h"
#include "language_table.h"
#include "status_bar.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

QAction *item(QMenu *menu, const char *name, const QString &caption)
{
    // The action's object name is its designed name, so it can be looked up by name like the
    // form's controls; the menu owns the action.
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

QList<OperationControls> MenuOperationControls(const Ui::TForm4 &ui, const ListMenus &m)
{
    // The six rows follow the operations' menu order, and each pairs an operation with its toolbar
    // button and its item in the "another session" submenu, so captions and handlers can be
    // applied to both in one loop.
    return {{Operation::Remove, ui.SpeedButton1, m.Remove2},
            {Operation::Replace, ui.SpeedButton2, m.Replace1},
            {Operation::Insert, ui.SpeedButton6, m.Insert1},
            {Operation::Change, ui.SpeedButton7, m.Change1},
            {Operation::Extension, ui.SpeedButton8, m.Extension1},
            {Operation::SaveFolder, ui.SpeedButton9, m.Save1}};
}

void PrepareMainWindowControls(Ui::TForm4 &ui)
{
    FileListView *list = ui.ListView1;
    const QFontMetrics metrics = list->fontMetrics();
    // The date and size columns take the larger of their design width and the width of a sample
    // text plus 12 pixels. For example, if "0000/00/00 00:00:00" measures 130 pixels, the date
    // column becomes 142; if it measures 100, it stays at 120.
    const int widths[] = {
        412, std::max(120, metrics.horizontalAdvance(QStringLiteral("0000/00/00 00:00:00")) + 12),
        std::max(65, metrics.horizontalAdvance(QStringLiteral("1023.9 KB")) + 12), 45};
    for (int c = 0; c < 4; ++c)
        list->setColumnWidth(c, widths[c]);
    ui.StatusBar1->setPanelWidths({190, 50});
    // Without a completer, typing in the folder box does not pop up path suggestions.
    ui.ComboBox1->setCompleter(nullptr);
    // Drops on the box's edit field are refused there, so the window's own drag and drop handlers
    // receive them.
    ui.ComboBox1->lineEdit()->setAcceptDrops(false);
    ui.RichEdit1->setPlainText(BuiltInTextLines().join(u'\n'));
    // The check-all box and the empty-folder panel are raised so they stay drawn above the list
    // they overlap.
    ui.CheckBox2->raise();
    ui.Panel20->raise();
}

QTimer *CreateTimer(QObject *window, const char *name, int interval)
{
    // The window becomes the timer's parent and deletes it with itself; the timer is not started
    // here.
    auto *timer = new QTimer(window);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    return timer;
}

void PlaceListOverlays(Ui::TForm4 &ui)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1280×800 size is assumed, which gives the design offset below.
    const QSize size = screen ? screen->geometry().size() : QSize(1280, 800);
    // The check box's left offset is 7 pixels scaled by how the screen's aspect differs from
    // 1280×800. At 1280×800 it is 7; at 1920×1080 it is 7·(1080·1280)/(1920·800) = 6.3, rounded to
    // 6.
    const double left = 7.0 * (size.height() * 1280.0) / (size.width() * 800.0);
    const QWidget *panel = ui.Panel2;
    QWidget *empty = ui.Panel20;
    ui.CheckBox2->move(int(std::nearbyint(left)), ui.ListView1->y() + 5);
    // The panel is centred in Panel2. For example, a 200×50 panel in a 400×300 Panel2 goes to
    // (100, 125).
    empty->move((panel->width() - empty->width()) / 2, (panel->height() - empty->height()) / 2);
}

QString MainWindowCaption(bool filesMode, int rows)
{
    // A files-mode list with rows gets a caption built from two language texts.
    if (filesMode && rows > 0)
        return QStringLiteral("Torvane - ") + GetLangText(204) + u' ' + GetLangText(10);
    // An empty files-mode list shows the plain name; folder mode always adds its own language
    // text, whatever the row count.
    return filesMode ? QStringLiteral("Torvane") : QStringLiteral("Torvane - ") + GetLangText(308);
}

ListMenus CreateListMenus(QWidget *window)
{
    ListMenus m;
    m.PopupMenu2 = new QMenu(window);
    m.PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QMenu *p = m.PopupMenu2;
    m.Edit17 = item(p, "Edit17", QStringLiteral("Rename                    F2"));
    m.anothersession1 = p->addMenu(QStringLiteral("Rename in another session"));
    m.anothersession1->setObjectName(QStringLiteral("anothersession1"));
    m.Remove2 = item(m.anothersession1, "Remove2", QStringLiteral("Remove"));
    m.Replace1 = item(m.anothersession1, "Replace1", QStringLiteral("Replace"));
    m.Insert1 = item(m.anothersession1, "Insert1", QStringLiteral("Insert"));
    m.Change1 = item(m.anothersession1, "Change1", QStringLiteral("Change"));
    m.Extension1 = item(m.anothersession1, "Extension1", QStringLiteral("Extension"));
    m.Save1 = item(m.anothersession1, "Save1", QStringLiteral("Save"));
    m.Remove1 = item(p, "Remove1", QStringLiteral("Remove From  List     Del"));
    m.Refresh1 = item(p, "Refresh1", QStringLiteral("Refresh                     F5"));
    m.Sortbyname1 = item(p, "Sortbyname1", QStringLiteral("Sort by name"));
    p->addSeparator();
    m.CheckAll1 = item(p, "CheckAll1", QStringLiteral("Check All"));
    m.UncheckAll1 = item(p, "UncheckAll1", QStringLiteral("Uncheck All"));
    m.Inversecheck1 = item(p, "Inversecheck1", QStringLiteral("Inverse All check status"));
    m.OnlyCheckthese1 = item(p, "OnlyCheckthese1", QStringLiteral("Only Check selected"));
    m.OnlyUncheckthese1 = item(p, "OnlyUncheckthese1", QStringLiteral("Only Uncheck selected"));
    m.CheckThese1 = item(p, "CheckThese1", QStringLiteral("Check selected"));
    m.UncheckThese1 = item(p, "UncheckThese1", QStringLiteral("Uncheck selected"));
    m.SelectAll1 = item(p, "SelectAll1", QStringLiteral("Select All                   Ctrl+A"));
    m.Inverseselect1 = item(p, "Inverseselect1", QStringLiteral("Inverse select"));
    // The list shows check boxes by design; the selection items stand in for the check items
    // only without them.
    m.SelectAll1->setVisible(false);
    // This hides the selection items by default; ShowCheckItems later shows either these or the
    // check items, never both.
    m.Inverseselect1->setVisible(false);
    p->addSeparator();
    m.Open1 = item(p, "Open1", QStringLiteral("Open"));
    m.Openfolder1 = item(p, "Openfolder1", QStringLiteral("Open path"));
    m.Copy1 = item(p, "Copy1", QStringLiteral("Copy filename         Ctrl+C"));
    m.Createnewfolder1 = item(p, "Createnewfolder1", QStringLiteral("Create new folder"));
    m.Property1 = item(p, "Property1", QStringLiteral("Show file property"));
    m.DeleteFile1 = item(p, "DeleteFile1", QStringLiteral("Delete files to Recyclebin"));
    p->addSeparator();
    m.Clear1 = item(p, "Clear1", QStringLiteral("Clear"));
    m.Add1 = item(p, "Add1", QStringLiteral("Add More"));

    m.PopupMenu3 = new QMenu(window);
    m.PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    m.Music1 = item(m.PopupMenu3, "Music1", QStringLiteral("My Music"));
    // The tags 1 to 4 are stored as action data, so the handler of the menu's triggered signal can
    // tell the items apart without comparing pointers.
    m.Music1->setData(1);
    m.Pictures1 = item(m.PopupMenu3, "Pictures1", QStringLiteral("My Pictures"));
    m.Pictures1->setData(2);
    m.Desktop1 = item(m.PopupMenu3, "Desktop1", QStringLiteral("Desktop"));
    m.Desktop1->setData(3);
    m.Documents1 = item(m.PopupMenu3, "Documents1", QStringLiteral("My Documents"));
    m.Documents1->setData(4);
    // N5 is a separator, yet it carries tag 5 and a name like the other items.
    m.N5 = m.PopupMenu3->addSeparator();
    m.N5->setObjectName(QStringLiteral("N5"));
    m.N5->setData(5);
    return m;
}

void UpdateListMenu(const ListMenus &m, bool filesMode, int rows, int selected, bool checkBoxes)
{
    // In files mode, adding is always offered and creating a folder never is; Refresh needs at
    // least one row.
    if (filesMode) {
        m.Add1->setEnabled(true);
        m.Createnewfolder1->setEnabled(false);
        m.Refresh1->setEnabled(rows > 0);
    } else {
        m.Refresh1->setEnabled(true);
        m.Createnewfolder1->setEnabled(true);
        m.Add1->setEnabled(false);
        // In folder mode, Refresh and new folder are always on and Add is off.
        m.Remove1->setEnabled(false);
    }
    const bool any = selected > 0;
    // These run after the mode's settings, so for Remove1 the selection count decides in both
    // modes.
    for (QAction *item : {m.DeleteFile1, m.SelectAll1, m.Inverseselect1, m.Property1, m.Remove1})
        item->setEnabled(any);
    m.anothersession1->setEnabled(any);
    // Without check boxes, the per-selection check items are left as ShowCheckItems set them,
    // which is hidden.
    if (checkBoxes) {
        for (QAction *item : {m.OnlyCheckthese1, m.OnlyUncheckthese1, m.CheckThese1, m.UncheckThese1})
            item->setVisible(any);
    }
    for (QAction *item : {m.Copy1, m.Open1, m.Openfolder1, m.Edit17})
        item->setEnabled(selected == 1);
    for (QAction *item : {m.CheckAll1, m.UncheckAll1, m.Clear1})
        item->setEnabled(rows > 0);
}

void ShowCheckItems(const ListMenus &m, bool checkBoxes)
{
    for (QAction *item : {m.CheckAll1, m.UncheckAll1, m.Inversecheck1, m.OnlyCheckthese1, m.OnlyUncheckthese1,
                          m.CheckThese1, m.UncheckThese1})
        item->setVisible(checkBoxes);
    // Exactly one of the two groups is visible: the check items with check boxes, the selection
    // items without.
    m.SelectAll1->setVisible(!checkBoxes);
    m.Inverseselect1->setVisible(!checkBoxes);
}

OpenFilesRequest FilesDialogDesign()
{
    OpenFilesRequest dialog;
    dialog.title = QStringLiteral("Select files ");
    dialog.defaultSuffix = QStringLiteral("*.*");
    dialog.showHidden = true;
    // Each entry pairs a display name with its patterns; the loop below appends them to two
    // parallel lists, so an index in filterNames picks the same index in filterPatterns.
    const std::pair<const char *, const char *> filters[] = {
        {"All files (*.*)", "*"},
        {"Photo(*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff;*.png)", "*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff;*.png"},
        {"JPG;JPEG(*.jpg;*.jpeg)", "*.jpg;*.jpeg"},
        {"BITMAP(*.bmp)", "*.bmp"},
        {"TIF;TIFF(*.tif;*.tiff)", "*.tif;*.tiff"},
        {"GIF(*.gif)", "*.gif"},
        {"Document(*.txt;*.doc;*.xl*;*.ppt;*.pdf;*.htm;*.html;*.mht)",
         "*.txt;*.doc;*.xl*;*.ppt;*.pdf;*.htm;*.html;*.mht"},
        {"WORD(*.doc)", "*.doc"},
        {"PDF(*.pdf)", "*.pdf"},
        {"EXCEL(*.xl*)", "*.xl*"},
        {"Powerpoint(*.ppt)", "*.ppt"},
        {"Text(*.txt)", "*.txt"},
        {"Webpage(*.htm;*.html;*.mht)", "*.htm;*.html;*.mht"},
        {"Audio(*.mp3;*.wav;*.wma;*.mid)", "*.mp3;*.wav;*.wma"},
        {"Mp3(*.mp3)", "*.mp3"},
        {"Video(*.avi;*.wmv;*.rm;*.rmvb;*.mpg;*.mpeg;*.mov;*.mp4;*.asf;*.mkv)",
         "*.avi;*.wmv;*.rm;*.rmvb;*.mpg;*.mpeg;*.mov;*.mp4;*.asf;*.mkv"},
        {"Windows Media(*.avi;*.asf;*.wmv)", "*.avi;*.asf;*.wmv;"},
        {"Real Media(*.rm;*.rmvb)", "*.rm;*.rmvb"},
        {"Movie(*.mpg;*.mpeg;*.mov)", "*.mpg;*.mpeg;*.mov"},
        {"Flash(*.flv;*.swf)", "*.flv;*.swf"},
    };
    for (const auto &[name, patterns] : filters) {
        dialog.filterNames.append(QString::fromLatin1(name));
        dialog.filterPatterns.append(QString::fromLatin1(patterns));
    }
    return dialog;
}

void SetBuiltInPictures(Ui::TForm4 &ui, const QStyle *style)
{
    using U = Ui::TForm4;
    // A table of pointers to members of the form, so one loop can reach each button through
    // ui.*button.
    const std::pair<QToolButton * U::*, QStyle::StandardPixmap> pictures[] = {
        {&U::SpeedButton3, QStyle::SP_DirOpenIcon},
        {&U::SpeedButton4, QStyle::SP_FileIcon},
        {&U::SpeedButton1, QStyle::SP_DialogDiscardButton},
        {&U::SpeedButton2, QStyle::SP_BrowserReload},
        {&U::SpeedButton6, QStyle::SP_FileDialogNewFolder},
        {&U::SpeedButton7, QStyle::SP_FileDialogDetailedView},
        {&U::SpeedButton8, QStyle::SP_FileDialogContentsView},
        {&U::SpeedButton9, QStyle::SP_DialogSaveButton},
        {&U::SpeedButton10, QStyle::SP_ArrowBack},
        {&U::SpeedButton14, QStyle::SP_DialogCancelButton},
        {&U::SpeedButton30, QStyle::SP_FileDialogListView},
        {&U::SpeedButton13, QStyle::SP_DialogHelpButton},
        {&U::SpeedButton5, QStyle::SP_MessageBoxInformation},
        {&U::SpeedButton11, QStyle::SP_DialogCloseButton},
        {&U::SpeedButton15, QStyle::SP_FileDialogToParent},
        {&U::SpeedButton16, QStyle::SP_ArrowLeft},
        {&U::SpeedButton17, QStyle::SP_DirHomeIcon},
    };
    for (const auto &[button, pixmap] : pictures)
        (ui.*button)->setIcon(style->standardIcon(pixmap));
}

// The width a tool button needs to show its caption whole: the text and the frame the style
// draws it in, with a pixel to spare on each side.
static int captionWidth(const QToolButton *button)
{
    // The frame is counted on both sides. For example, a 60-pixel text with a 2-pixel frame needs
    // 60 + 4 + 2 = 66 pixels.
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    // Ampersands mark mnemonics and are not drawn, so they are removed before the text is
    // measured.
    const int text = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&'));
    return text + 2 * frame + 2;
}

// Every captioned button of the window at least as wide as its caption needs, and never
// narrower than its design: a longer translation widens its button, and the layout widens the
// window by no more than that.
static void fitButtonsToCaptions(QWidget *window)
{
    // On the first call, a button's minimum width from the form is stored in this property. Every
    // later call then starts from the design width, not from a width that an earlier, longer
    // caption has set.
    static const char kDesignWidth[] = "designMinimumWidth";
    for (QToolButton *button : window->findChildren<QToolButton *>()) {
        // Buttons without a caption keep whatever width they have.
        if (button->text().isEmpty())
            continue;
        QVariant design = button->property(kDesignWidth);
        if (!design.isValid()) {
            design = button->minimumWidth();
            button->setProperty(kDesignWidth, design);
        }
        // A button with a design width of 75 and a 90-pixel caption gets 90. After a switch to a
        // 60-pixel caption it returns to 75, not 90, because the stored design width is used
        // again.
        button->setMinimumWidth(std::max(design.toInt(), captionWidth(button)));
    }
}

// The Type column wide enough for its title and for the type of folder rows (the Folder
// button's caption), as it is after a change of language.
static void fitTypeColumn(Ui::TForm4 &ui)
{
    QTableView *list = ui.ListView1;
    const QHeaderView *header = list->horizontalHeader();
    // The title is read from the model, so it must already be the new language's caption set in
    // ApplyMainWindowTexts.
    const QString title = list->model()->headerData(3, Qt::Horizontal).toString();
    const int needed = std::max(header->fontMetrics().horizontalAdvance(title),
                                list->fontMetrics().horizontalAdvance(ui.SpeedButton3->text())) +
                       12;
    // The column only widens here and never shrinks below its current width, even when a shorter
    // language is chosen.
    list->setColumnWidth(3, std::max(list->columnWidth(3), needed));
}

void ApplyMainWindowTexts(Ui::TForm4 &ui, QWidget *window, const ListMenus &m, FileListModel *model,
                          OpenFilesRequest &filesDialog)
{
    // Each number picks a text from the language table.
    auto t = [](int n) { return GetLangText(n); };
    auto spaces = [](int n) { return QString(n, u' '); };

    // The toolbar buttons' captions and hints (-1 where a button keeps its design's).
    using U = Ui::TForm4;
    const std::tuple<QToolButton * U::*, int, int> buttons[] = {
        {&U::SpeedButton10, 6, 262},   {&U::SpeedButton11, 7, 335},  {&U::SpeedButton3, 9, 329},
        {&U::SpeedButton4, 10, 330},   {&U::SpeedButton14, 11, 331}, {&U::SpeedButton30, 12, 332},
        {&U::SpeedButton5, 14, -1},    {&U::SpeedButton15, -1, 366}, {&U::SpeedButton16, -1, 405},
        {&U::SpeedButton17, 391, 367},
    };
    for (const auto &[button, caption, hint] : buttons) {
        // A negative number in the table leaves that caption or hint as it is.
        if (caption >= 0)
            (ui.*button)->setText(t(caption));
        if (hint >= 0)
            (ui.*button)->setToolTip(t(hint));
    }
    // The operations' buttons; their "another session" items repeat the buttons' captions.
    for (const OperationControls &c : MenuOperationControls(ui, m)) {
        const OperationRow &row = OperationRowOf(c.operation);
        // Each operation's caption and hint come from its OperationRow, and the session item
        // repeats the caption, so the button and the menu item always read the same.
        c.button->setText(t(row.caption));
        c.button->setToolTip(t(row.hint));
        c.sessionItem->setText(t(row.caption));
    }
    ui.Panel20->setText(t(91));
    ui.CheckBox1->setText(t(325));
    ui.CheckBox2->setToolTip(t(392));

    // Spaces pad the caption so the shortcut text lines up at the right of the menu. The shortcut
    // is only text: no key is bound here.
    m.Edit17->setText(t(204) + spaces(20) + QStringLiteral("F2"));
    m.Remove1->setText(t(373) + spaces(23) + QStringLiteral("Del"));
    m.Clear1->setText(t(372));
    m.Refresh1->setText(t(265) + spaces(21) + QStringLiteral("F5"));
    m.Copy1->setText(t(267) + spaces(9) + QStringLiteral("Ctrl+C"));
    m.Open1->setText(t(268));
    m.Openfolder1->setText(t(269));
    m.Add1->setText(t(270));
    m.anothersession1->setTitle(t(271));
    m.SelectAll1->setText(t(309) + spaces(19) + QStringLiteral("Ctrl+A"));
    m.Inverseselect1->setText(t(310));
    m.Sortbyname1->setText(t(266));
    m.Pictures1->setText(t(320));
    m.Documents1->setText(t(321));
    m.Music1->setText(t(15));
    m.Desktop1->setText(t(16));
    m.Createnewfolder1->setText(t(369));
    m.DeleteFile1->setText(t(370));
    m.Property1->setText(t(385));
    m.CheckAll1->setText(t(387));
    m.UncheckAll1->setText(t(388));
    QAction *checkItems[] = {m.Inversecheck1, m.OnlyCheckthese1, m.OnlyUncheckthese1, m.CheckThese1,
                             m.UncheckThese1};
    // The five check items take consecutive text numbers starting at 408, in the array's order, so
    // reordering the array changes their labels.
    for (int i = 0; i < 5; ++i)
        checkItems[i]->setText(t(408 + i));
    // Eight leading spaces move the first column's caption right, clear of the check-all box that
    // lies over the header's left end.
    model->setColumnCaption(0, spaces(8) + t(403));
    model->setColumnCaption(1, t(193));
    model->setColumnCaption(2, t(195));
    model->setColumnCaption(3, t(406));
    filesDialog.title = t(20);
    // The widths are fitted last because they depend on the captions just set. fitTypeColumn reads
    // both the column title set above and SpeedButton3's caption set in the button loop.
    fitButtonsToCaptions(window);
    fitTypeColumn(ui);
}
