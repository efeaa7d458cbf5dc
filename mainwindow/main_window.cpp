// The main window's construction, start paths, periodic timer, placement and close.
#include "main_window.h"

#include "ui_main_window.h"
#include "ui_options_window.h"

#include "desktop_integration.h"
#include "editor_window.h"
#include "file_list_model.h"
#include "file_system.h"
#include "folder_probe.h"
#include "hint_timing.h"
#include "language.h"
#include "language_table.h"
#include "main_state.h"
#include "options_window.h"
#include "preview_window.h"
#include "program_windows.h"
#include "quickstart_window.h"
#include "registry_store.h"
#include "save_failure.h"
#include "start_up.h"
#include "string_symbols_window.h"
#include "text_file.h"
#include "timer_util.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QUrl>

#include <cmath>

namespace {

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1280, 800);
}

} // namespace

TForm4::TForm4(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm4>())
{
    MainState &s = mainState();

    // The design.
    ui->setupUi(this);
    ListModel = new FileListModel(this);
    ui->ListView1->setModel(ListModel);
    ListModel->setPathResolver([](const ListRow &row) {
        const MainState &st = mainState();
        return st.FilesMode ? row.caption : st.ShownFolder + row.caption;
    });
    // The design widths, widened where this font needs more room for a column's texts.
    const QFontMetrics metrics = ui->ListView1->fontMetrics();
    const int widths[] = {412, std::max(120, metrics.horizontalAdvance(QStringLiteral("0000/00/00 00:00:00")) + 12),
                          std::max(65, metrics.horizontalAdvance(QStringLiteral("1023.9 KB")) + 12), 45};
    for (int c = 0; c < 4; ++c)
        ui->ListView1->setColumnWidth(c, widths[c]);
    ui->StatusBar1->setPanelWidths({190, 50});
    ui->ComboBox1->setCompleter(nullptr);
    // Paths dropped anywhere on the window go to the drop handler, the folder box included.
    ui->ComboBox1->lineEdit()->setAcceptDrops(false);
    ui->ComboBox1->installEventFilter(this);
    ui->ComboBox1->lineEdit()->installEventFilter(this);
    ui->ComboBox1->view()->installEventFilter(this);
    ui->RichEdit1->setPlainText(BuiltInTextLines().join(u'\n'));
    ui->CheckBox2->raise();
    ui->Panel20->raise();
    createTimers();
    createMenus();
    setBuiltInPictures();
    // The design placement: Left 299, Top 172, client area 729 x 537.
    move(299, 172);
    resize(729, 537);

    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TForm4::CheckBox1Click);
    connect(ui->CheckBox2, &QCheckBox::toggled, this, &TForm4::CheckBox2Click);
    connect(ui->SpeedButton3, &QToolButton::clicked, this, &TForm4::SpeedButton3Click);
    connect(ui->SpeedButton4, &QToolButton::clicked, this, &TForm4::SpeedButton4Click);
    connect(ui->SpeedButton11, &QToolButton::clicked, this, &TForm4::SpeedButton11Click);
    connect(ui->SpeedButton13, &QToolButton::clicked, this, &TForm4::SpeedButton13Click);
    connect(ui->SpeedButton14, &QToolButton::clicked, this, &TForm4::SpeedButton14Click);
    connect(ui->SpeedButton15, &QToolButton::clicked, this, &TForm4::SpeedButton15Click);
    connect(ui->SpeedButton16, &QToolButton::clicked, this, &TForm4::SpeedButton16Click);
    connect(ui->SpeedButton30, &QToolButton::clicked, this, &TForm4::SpeedButton30Click);
    ui->SpeedButton17->installEventFilter(this);
    connect(ui->ComboBox1, &QComboBox::activated, this, &TForm4::ComboBox1Select);
    connect(ui->ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { m_folderItemIndex = -1; });
    connect(ListModel, &FileListModel::checkToggled, this, &TForm4::ListView1Click);
    connect(ui->ListView1, &FileListView::keyDown, this, &TForm4::ListView1KeyDown);
    connect(ui->ListView1, &FileListView::clickedAnywhere, this, &TForm4::ListView1Click);
    connect(ui->ListView1, &QAbstractItemView::doubleClicked, this, &TForm4::ListView1DblClick);
    connect(ui->ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TForm4::ListView1SelectItem);
    connect(ui->ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TForm4::ListView1ColumnClick);
    connect(ui->ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu2Popup();
        PopupMenu2->popup(ui->ListView1->viewport()->mapToGlobal(pos));
    });

    // The message map: F1 clicks Help.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TForm4::SpeedButton13Click);

    // Registry, program and data folders, the "Undos" folder.
    RegistryStore registry;
    const StartFolders folders = ResolveStartFolders(registry, s.RegistryKeyPath, s.ProgramFile);
    s.ProgramFolder = folders.ProgramFolder;
    s.DataFolder = folders.DataFolder;
    s.DataFolderDerived = folders.Derived;

    // The settings file and what it says of this window.
    s.SettingsIni = std::make_unique<IniFile>(s.DataFolder + QStringLiteral("Settings.ini"));
    readPlacement();

    // The start path.
    chooseStartPath();

    // Dropped files are accepted.
    setAcceptDrops(true);

    // Icon set and language.
    LoadIconSet();
    LoadLanguage();

    // Hints show at once and hide after five seconds.
    setHintTiming(0, 5000);
}

TForm4::~TForm4() = default;

void TForm4::createTimers()
{
    auto make = [this](const char *name, int interval, void (TForm4::*handler)()) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, handler);
        return timer;
    };
    Timer1 = make("Timer1", 1000, &TForm4::Timer1Timer);
    Timer2 = make("Timer2", 200, &TForm4::Timer2Timer);
    // Finishes a second-instance start; its work is wired by the launcher.
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(100);
    Timer3->setSingleShot(true);
    Timer4 = make("Timer4", 10, &TForm4::Timer4Timer);
    Timer5 = make("Timer5", 1000, &TForm4::Timer5Timer);
    m_pendingTimer = new QTimer(this);
    m_pendingTimer->setInterval(10);
    connect(m_pendingTimer, &QTimer::timeout, this, &TForm4::RunPendingCommand);
}

void TForm4::createMenus()
{
    auto item = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Edit17 = item(PopupMenu2, "Edit17", QStringLiteral("Rename                    F2"));
    anothersession1 = PopupMenu2->addMenu(QStringLiteral("Rename in another session"));
    anothersession1->setObjectName(QStringLiteral("anothersession1"));
    Remove2 = item(anothersession1, "Remove2", QStringLiteral("Remove"));
    Replace1 = item(anothersession1, "Replace1", QStringLiteral("Replace"));
    Insert1 = item(anothersession1, "Insert1", QStringLiteral("Insert"));
    Change1 = item(anothersession1, "Change1", QStringLiteral("Change"));
    Extension1 = item(anothersession1, "Extension1", QStringLiteral("Extension"));
    Save1 = item(anothersession1, "Save1", QStringLiteral("Save"));
    Remove1 = item(PopupMenu2, "Remove1", QStringLiteral("Remove From  List     Del"));
    Refresh1 = item(PopupMenu2, "Refresh1", QStringLiteral("Refresh                     F5"));
    Sortbyname1 = item(PopupMenu2, "Sortbyname1", QStringLiteral("Sort by name"));
    PopupMenu2->addSeparator();
    CheckAll1 = item(PopupMenu2, "CheckAll1", QStringLiteral("Check All"));
    UncheckAll1 = item(PopupMenu2, "UncheckAll1", QStringLiteral("Uncheck All"));
    Inversecheck1 = item(PopupMenu2, "Inversecheck1", QStringLiteral("Inverse All check status"));
    OnlyCheckthese1 = item(PopupMenu2, "OnlyCheckthese1", QStringLiteral("Only Check selected"));
    OnlyUncheckthese1 = item(PopupMenu2, "OnlyUncheckthese1", QStringLiteral("Only Uncheck selected"));
    CheckThese1 = item(PopupMenu2, "CheckThese1", QStringLiteral("Check selected"));
    UncheckThese1 = item(PopupMenu2, "UncheckThese1", QStringLiteral("Uncheck selected"));
    SelectAll1 = item(PopupMenu2, "SelectAll1", QStringLiteral("Select All                   Ctrl+A"));
    Inverseselect1 = item(PopupMenu2, "Inverseselect1", QStringLiteral("Inverse select"));
    // The list shows check boxes by design; the selection items stand in for the check items
    // only without them.
    SelectAll1->setVisible(false);
    Inverseselect1->setVisible(false);
    PopupMenu2->addSeparator();
    Open1 = item(PopupMenu2, "Open1", QStringLiteral("Open"));
    Openfolder1 = item(PopupMenu2, "Openfolder1", QStringLiteral("Open path"));
    Copy1 = item(PopupMenu2, "Copy1", QStringLiteral("Copy filename         Ctrl+C"));
    Createnewfolder1 = item(PopupMenu2, "Createnewfolder1", QStringLiteral("Create new folder"));
    Property1 = item(PopupMenu2, "Property1", QStringLiteral("Show file property"));
    DeleteFile1 = item(PopupMenu2, "DeleteFile1", QStringLiteral("Delete files to Recyclebin"));
    PopupMenu2->addSeparator();
    Clear1 = item(PopupMenu2, "Clear1", QStringLiteral("Clear"));
    Add1 = item(PopupMenu2, "Add1", QStringLiteral("Add More"));

    connect(Remove1, &QAction::triggered, this, &TForm4::SpeedButton14Click);
    connect(Refresh1, &QAction::triggered, this, &TForm4::Refresh1Click);
    connect(Sortbyname1, &QAction::triggered, this, &TForm4::Sortbyname1Click);
    connect(CheckAll1, &QAction::triggered, this, &TForm4::CheckAll1Click);
    connect(UncheckAll1, &QAction::triggered, this, &TForm4::UncheckAll1Click);
    connect(Inversecheck1, &QAction::triggered, this, &TForm4::Inversecheck1Click);
    connect(OnlyCheckthese1, &QAction::triggered, this, &TForm4::OnlyCheckthese1Click);
    connect(OnlyUncheckthese1, &QAction::triggered, this, &TForm4::OnlyUncheckthese1Click);
    connect(CheckThese1, &QAction::triggered, this, &TForm4::CheckThese1Click);
    connect(UncheckThese1, &QAction::triggered, this, &TForm4::UncheckThese1Click);
    connect(SelectAll1, &QAction::triggered, this, &TForm4::SelectAll1Click);
    connect(Inverseselect1, &QAction::triggered, this, &TForm4::Inverseselect1Click);
    connect(Clear1, &QAction::triggered, this, &TForm4::Clear1Click);
    connect(Add1, &QAction::triggered, this, &TForm4::Add1Click);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Music1 = item(PopupMenu3, "Music1", QStringLiteral("My Music"));
    Music1->setData(1);
    Pictures1 = item(PopupMenu3, "Pictures1", QStringLiteral("My Pictures"));
    Pictures1->setData(2);
    Desktop1 = item(PopupMenu3, "Desktop1", QStringLiteral("Desktop"));
    Desktop1->setData(3);
    Documents1 = item(PopupMenu3, "Documents1", QStringLiteral("My Documents"));
    Documents1->setData(4);
    N5 = PopupMenu3->addSeparator();
    N5->setObjectName(QStringLiteral("N5"));
    N5->setData(5);
    connect(PopupMenu3, &QMenu::triggered, this, &TForm4::FolderClick);

    OpenDialog1.title = QStringLiteral("Select files ");
    OpenDialog1.defaultSuffix = QStringLiteral("*.*");
    OpenDialog1.showHidden = true;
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
        OpenDialog1.filterNames.append(QString::fromLatin1(name));
        OpenDialog1.filterPatterns.append(QString::fromLatin1(patterns));
    }
}

void TForm4::setBuiltInPictures()
{
    QStyle *st = style();
    const std::pair<QToolButton *, QStyle::StandardPixmap> pictures[] = {
        {ui->SpeedButton3, QStyle::SP_DirOpenIcon},
        {ui->SpeedButton4, QStyle::SP_FileIcon},
        {ui->SpeedButton1, QStyle::SP_DialogDiscardButton},
        {ui->SpeedButton2, QStyle::SP_BrowserReload},
        {ui->SpeedButton6, QStyle::SP_FileDialogNewFolder},
        {ui->SpeedButton7, QStyle::SP_FileDialogDetailedView},
        {ui->SpeedButton8, QStyle::SP_FileDialogContentsView},
        {ui->SpeedButton9, QStyle::SP_DialogSaveButton},
        {ui->SpeedButton10, QStyle::SP_ArrowBack},
        {ui->SpeedButton14, QStyle::SP_DialogCancelButton},
        {ui->SpeedButton30, QStyle::SP_FileDialogListView},
        {ui->SpeedButton13, QStyle::SP_DialogHelpButton},
        {ui->SpeedButton5, QStyle::SP_MessageBoxInformation},
        {ui->SpeedButton11, QStyle::SP_DialogCloseButton},
        {ui->SpeedButton15, QStyle::SP_FileDialogToParent},
        {ui->SpeedButton16, QStyle::SP_ArrowLeft},
        {ui->SpeedButton17, QStyle::SP_DirHomeIcon},
    };
    for (const auto &[button, pixmap] : pictures)
        button->setIcon(st->standardIcon(pixmap));
}

void TForm4::readPlacement()
{
    MainState &s = mainState();
    // Without a settings file (first run) the window keeps its design placement: design
    // size, centred on the desktop.
    if (!QFileInfo::exists(SettingsIni().fileName())) {
        const QSize screen = screenSize();
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
        return;
    }
    s.LanguageName = SettingsIni().readString(QStringLiteral("Option"), QStringLiteral("Language"), QString());
    if (SettingsIni().readBool(QStringLiteral("Form"), QStringLiteral("Maximize"), false)) {
        s.StartMaximized = true;
    } else {
        const int left = SettingsIni().readInteger(QStringLiteral("Form"), QStringLiteral("Left"), 299);
        s.SavedMainTop = SettingsIni().readInteger(QStringLiteral("Form"), QStringLiteral("Top"), 172);
        int top = y();
        if (screenSize().height() > s.SavedMainTop)
            top = s.SavedMainTop;
        else
            s.SavedMainTop = y();
        move(left, top);
        resize(SettingsIni().readInteger(QStringLiteral("Form"), QStringLiteral("Width"), 626),
               SettingsIni().readInteger(QStringLiteral("Form"), QStringLiteral("Height"), 513));
    }
    s.RealtimePreviewOn = SettingsIni().readBool(QStringLiteral("Form"), QStringLiteral("Autopreview"), true);
}

QString TForm4::argument(int i) const
{
    return mainState().Arguments.value(i);
}

void TForm4::chooseStartPath()
{
    MainState &s = mainState();
    if (argument(1).isEmpty()) {
        // Plain start.
        show();
        s.CurrentOperation = QStringLiteral("Browsefile");
        Timer2->start();
        return;
    }

    const QString handOver =
        (s.DataFolderDerived ? s.ProgramFolder : s.DataFolder) + QStringLiteral("fn000.tmp");
    if (!QFileInfo::exists(handOver)) {
        // Path arguments.
        s.StartedWithArguments = true;
        show();
        s.CurrentOperation = QStringLiteral("Browsefile");
        Timer2->start();
        return;
    }

    // Second-instance start: the operation word and the hand-over file.
    s.CurrentOperation = argument(1);
    readTextLines(handOver, s.EditItemList);
    QFile::remove(handOver);
    if (!s.EditItemList.isEmpty())
        s.SampleItemPath = s.EditItemList.at(0);
    else
        Timer1->start();

    if (s.EditItemList.size() == 1 && folderExists(s.EditItemList.at(0))) {
        s.EditFolder = s.EditItemList.at(0);
        s.EditItemList.clear();
        s.SampleItemPath = ProbeFolder(s.EditFolder, 1);
        if (s.FolderProbeEmpty) {
            if (s.CurrentOperation == QLatin1String("Savealls") ||
                s.CurrentOperation == QLatin1String("Changexten")) {
                showMessage(QStringLiteral("There is no file in this folder."), GetLangText(295),
                            BoxIcon::Information);
                Timer1->start();
            } else if (showMessage(
                           QStringLiteral("There is no file in this folder, do you want to edit this folder name?"),
                           GetLangText(299), BoxIcon::Question, BoxButtons::YesNo,
                           BoxAnswer::Yes) == BoxAnswer::Yes) {
                s.EditScope = 3;
            } else {
                Timer1->start();
            }
        }
    }

    if (s.CurrentOperation != QLatin1String("Savesomes")) {
        s.EditorOnlySession = true;
        if (s.StartMaximized)
            show();
        else
            m_parked = true; // kept out of sight instead of below the screen
    } else {
        s.FilesMode = true;
        show();
        Timer2->start();
    }
    Timer3->start();
}

void TForm4::Timer1Timer()
{
    Timer1->stop();
    close();
}

void TForm4::Timer2Timer()
{
    MainState &s = mainState();
    if (s.FirstTimerTick) {
        LoadOptions();
        if (!s.EditorOnlySession && !s.RenameJustDone) {
            auto absolute = [](const QString &path) { return QDir::cleanPath(QDir::current().absoluteFilePath(path)); };
            if (s.StartedWithArguments && !argument(2).isEmpty()) {
                for (int i = 1; !argument(i).isEmpty(); ++i)
                    AddListItem(absolute(argument(i)), QString(), QString(), QString());
            } else if (s.StartedWithArguments) {
                const QString path = absolute(argument(1));
                if (folderExists(path))
                    RequestEnumeration(path, true);
                else
                    AddListItem(path, QString(), QString(), QString());
            } else if (forms().Form7->ui->CheckBox16->isChecked() &&
                       s.CurrentOperation != QLatin1String("Savesomes")) {
                // The last folder; a start that shows handed-over paths keeps them instead.
                const QString last =
                    SettingsIni().readString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), QString());
                if (folderExists(last))
                    RequestEnumeration(last, true);
            }
        }
        s.FirstTimerTick = false;
        if (s.CurrentOperation == QLatin1String("Savesomes")) {
            for (const QString &path : s.EditItemList)
                AddListItem(path, QString(), QString(), QString());
        }
        Timer2->setInterval(1000);
    }

    ui->SpeedButton10->setEnabled(
        QFileInfo::exists(s.DataFolder + QStringLiteral("Undos/") + QStringLiteral("rollback.rbk")));

    QString caption;
    if (s.FilesMode && ListModel->count() > 0)
        caption = QStringLiteral("Torvane - ") + GetLangText(204) + u' ' + GetLangText(10);
    else if (s.FilesMode)
        caption = QStringLiteral("Torvane");
    else
        caption = QStringLiteral("Torvane - ") + GetLangText(308);
    setWindowTitle(caption);

    if (!ui->ListView1->hasSelectedRows())
        ui->SpeedButton14->setEnabled(false);

    TForm12 *guide = forms().Form12;
    if (guide && !guide->GuideShownOnce) {
        if (ListModel->count() > 0)
            guide->close();
        else if (forms().Form7->ui->CheckBox11->isChecked() && s.GuideAllowed)
            guide->show();
    }
}

void TForm4::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm4::FormShow()
{
    if (mainState().StartMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm4::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm4::FormResize()
{
    // The folder box fills its panel beside the Upper directory button (by layout); the
    // check-all box lies over the left end of the list's header.
    const QSize screen = screenSize();
    const double left = 7.0 * (screen.height() * 1280.0) / (screen.width() * 800.0);
    ui->CheckBox2->move(int(std::nearbyint(left)), ui->ListView1->y() + 5);
    ui->Panel20->move((ui->Panel2->width() - ui->Panel20->width()) / 2,
                      (ui->Panel2->height() - ui->Panel20->height()) / 2);
}

void TForm4::CheckBox1Click()
{
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, ui->CheckBox1->isChecked());
    if (wasVisible)
        show(); // changing window flags hides the window
}

void TForm4::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    event->accept();
    QCoreApplication::quit();
}

void TForm4::FormClose()
{
    MainState &s = mainState();
    if (!IsShownOrParked()) {
        RegisterExplorerAtClose(forms().Form7->ui->CheckBox7->isChecked());
        return;
    }

    const QString form = QStringLiteral("Form");
    IniFile &ini = SettingsIni();
    const SettingsSaveScope save;
    ini.writeBool(form, QStringLiteral("Maximize"), isMaximized());
    // A window parked out of sight is recorded below the screen, so the next start takes
    // the design Top.
    const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
    const int top = m_parked ? screenSize().height() + 200 : normal.y();
    ini.writeInteger(form, QStringLiteral("Top"), top);
    ini.writeInteger(form, QStringLiteral("Left"), normal.x());
    ini.writeInteger(form, QStringLiteral("Height"), normal.height());
    ini.writeInteger(form, QStringLiteral("Width"), normal.width());

    // The folder box holds the stored history only once the options were loaded; a session
    // that ends before that must not overwrite the history with an empty box.
    if (!s.OptionsLoaded)
        return;
    if (!ui->ComboBox1->currentText().isEmpty())
        ini.writeString(form, QStringLiteral("Lastfolder"), ui->ComboBox1->currentText());

    // A folder whose name holds a line break cannot be stored: the history skips it.
    QStringList folders;
    for (int i = 0; i < ui->ComboBox1->count(); ++i)
        folders.append(ui->ComboBox1->itemText(i));
    folders.removeIf([](const QString &folder) { return !fitsOnOneLine(folder); });
    const int n = std::min(int(folders.size()), forms().Form7->ui->UpDown3->position());
    for (int i = 0; i < n; ++i)
        ini.writeString(form, QStringLiteral("Folder") + QString::number(i), folders.at(i));
    for (int i = n; ini.valueExists(form, QStringLiteral("Folder") + QString::number(i)); ++i)
        ini.deleteKey(form, QStringLiteral("Folder") + QString::number(i));
}

void TForm4::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm4::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(QDir::cleanPath(url.toLocalFile()));
    }
    event->acceptProposedAction();
    if (!paths.isEmpty())
        WMDropFiles(paths);
}

void TForm4::SpeedButton30Click()
{
    forms().Form7->exec();
}

void TForm4::SpeedButton11Click()
{
    close();
}

void TForm4::SpeedButton13Click()
{
    // The help page of the window in front.
    QString page = QStringLiteral("How to use.htm");
    if (forms().Form3 && forms().Form3->isVisible())
        page = QStringLiteral("Special string.htm");
    else if (forms().Form6 && forms().Form6->isVisible())
        page = QStringLiteral("Preview.htm");
    else if (forms().Form7 && forms().Form7->isVisible())
        page = QStringLiteral("Options.htm");
    QDesktopServices::openUrl(QUrl::fromLocalFile(mainState().ProgramFolder + QStringLiteral("help/") + page));
}

bool TForm4::eventFilter(QObject *watched, QEvent *event)
{
    QComboBox *box = ui->ComboBox1;
    if ((watched == box || watched == box->lineEdit()) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        key->ignore();
        ComboBox1KeyDown(key);
        if (key->isAccepted())
            return true;
    } else if (watched == box->view()) {
        if (event->type() == QEvent::Show) {
            ComboBox1DropDown();
        } else if (event->type() == QEvent::Hide) {
            // After a pick, the choice is handled before the close-up looks at it.
            QTimer::singleShot(0, this, &TForm4::ComboBox1CloseUp);
        }
    } else if (watched == ui->SpeedButton17 && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (ui->SpeedButton17->rect().contains(mouse->position().toPoint()))
            SpeedButton17MouseUp(mouse->position().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}
