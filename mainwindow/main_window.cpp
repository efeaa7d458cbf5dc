// The main window's handlers: they read the controls, call the units that do the work
// (listing, sort, Back history, start path, placement, menus) and write the results back.
#include "main_window.h"

#include "ui_main_window.h"

#include "desktop_integration.h"
#include "editor_window.h"
#include "file_list_model.h"
#include "file_system.h"
#include "help_pages.h"
#include "hint_timing.h"
#include "icon_sets.h"
#include "language_files.h"
#include "language_table.h"
#include "listing_state.h"
#include "main_state.h"
#include "options.h"
#include "options_window.h"
#include "path_menu.h"
#include "placement.h"
#include "preview_window.h"
#include "program_windows.h"
#include "quickstart_window.h"
#include "rename_journal.h"
#include "save_failure.h"
#include "start_folders.h"
#include "start_path.h"
#include "string_symbols_window.h"
#include "system_language.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

// The areas of the screens there are now.
static QList<QRect> screenAreas()
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    return screens;
}

static QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the size falls back to 1280 x 800 for centring and placement.
    return screen ? screen->geometry().size() : QSize(1280, 800);
}

TForm4::TForm4(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    auto *model = new FileListModel(this);
    ui->ListView1->setModel(model);
    // In files mode a row's caption is its full path. Otherwise the caption is a name joined to
    // ShownFolder, which is read at each call, so later folder changes apply to every row.
    model->setPathResolver([](const ListRow &row) {
        const MainState &st = mainState();
        return st.FilesMode ? row.caption : st.ShownFolder + row.caption;
    });
    PrepareMainWindowControls(*ui);
    // The folder box, its edit line, its drop-down list and SpeedButton17 send their events
    // through eventFilter first.
    for (QObject *watched : std::initializer_list<QObject *>{ui->ComboBox1, ui->ComboBox1->lineEdit(),
                                                             ui->ComboBox1->view(), ui->SpeedButton17})
        watched->installEventFilter(this);
    // Timer1 stops itself and closes the window when it fires.
    Timer1 = CreateTimer(this, "Timer1", 1000);
    // Timer2 starts at 200 ms. Its first tick loads the options and the start rows, then it slows
    // to 1000 ms.
    Timer2 = CreateTimer(this, "Timer2", 200);
    Timer3 = CreateTimer(this, "Timer3", 100); // finishes a second program's start
    Timer3->setSingleShot(true);
    // Timer4's 10 ms ticks drive the navigator's listing.
    Timer4 = CreateTimer(this, "Timer4", 10);
    // Timer5 stops itself at its first tick, which passes the language and icon set on to the
    // other windows.
    Timer5 = CreateTimer(this, "Timer5", 1000);
    // An unnamed 10 ms timer connected to RunPendingCommand; it is handed to the navigator
    // together with Timer4 and Timer2.
    QTimer *pending = CreateTimer(this, "", 10);
    connect(pending, &QTimer::timeout, this, &TForm4::RunPendingCommand);
    // The panel and the navigator get pointers to controls and to the model; the model's Qt parent
    // is this window, which deletes it.
    m_list = std::make_unique<FileListPanel>(FileListPanel::Controls{ui->ListView1, ui->CheckBox2,
                                                                     ui->Panel20, ui->StatusBar1,
                                                                     ui->SpeedButton14, ui->SpeedButton3},
                                             model);
    m_folderBox = std::make_unique<FolderBox>(ui->ComboBox1);
    m_navigator = std::make_unique<Navigator>(Navigator::Controls{ui->SpeedButton16, Timer4, pending, Timer2},
                                              *m_folderBox, *m_list);
    m_menus = CreateListMenus(this);
    m_openDialog = FilesDialogDesign();
    SetBuiltInPictures(*ui, style());
    // The design placement: Left 299, Top 172, client area 729 x 537.
    move(299, 172);
    resize(729, 537);
    connectHandlers();

    // Program and data folders, the settings file, and what it says of this window.
    UseStartFolders();
    // The renames of a run that was killed before its journal was saved become the undo file.
    const QString undoFolder = UndoFolderOf(mainState().DataFolder);
    renameJournal().setUndoFolder(undoFolder);
    // A failed rewrite of the recovered journal is reported with the undo file's path, and the
    // start goes on.
    if (RecoverRenameJournal(undoFolder).writeFailed)
        ShowSaveFailure(UndoFilePath(undoFolder));
    // Placement comes before the start path, which may show the window, and before
    // widenForCaptions, which works from the placed size.
    placeAtStart();
    chooseStartPath();
    setAcceptDrops(true);
    // The language first, so that a box about the icon set's pictures speaks it.
    LoadLanguage();
    LoadIconSet();
    widenForCaptions();
    // Hints show at once and hide after five seconds.
    setHintTiming(0, 5000);
}

TForm4::~TForm4() = default;

void TForm4::connectHandlers()
{
    using B = QToolButton;
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TForm4::CheckBox1Click);
    connect(ui->CheckBox2, &QCheckBox::toggled, this, &TForm4::CheckBox2Click);
    connect(ui->SpeedButton3, &B::clicked, this, &TForm4::SpeedButton3Click);
    connect(ui->SpeedButton4, &B::clicked, this, &TForm4::SpeedButton4Click);
    connect(ui->SpeedButton1, &B::clicked, this, &TForm4::SpeedButton1Click);
    connect(ui->SpeedButton2, &B::clicked, this, &TForm4::SpeedButton2Click);
    connect(ui->SpeedButton6, &B::clicked, this, &TForm4::SpeedButton6Click);
    connect(ui->SpeedButton7, &B::clicked, this, &TForm4::SpeedButton7Click);
    connect(ui->SpeedButton8, &B::clicked, this, &TForm4::SpeedButton8Click);
    connect(ui->SpeedButton9, &B::clicked, this, &TForm4::SpeedButton9Click);
    connect(ui->SpeedButton10, &B::clicked, this, &TForm4::SpeedButton10Click);
    connect(ui->SpeedButton5, &B::clicked, this, &TForm4::SpeedButton5Click);
    connect(ui->SpeedButton11, &B::clicked, this, &TForm4::SpeedButton11Click);
    connect(ui->SpeedButton13, &B::clicked, this, &TForm4::SpeedButton13Click);
    connect(ui->SpeedButton14, &B::clicked, this, &TForm4::SpeedButton14Click);
    connect(ui->SpeedButton15, &B::clicked, this, &TForm4::SpeedButton15Click);
    connect(ui->SpeedButton16, &B::clicked, this, &TForm4::SpeedButton16Click);
    connect(ui->SpeedButton30, &B::clicked, this, &TForm4::SpeedButton30Click);
    connect(ui->ComboBox1, &QComboBox::activated, this, &TForm4::ComboBox1Select);
    // Typing in the edit line is reported to the folder box; picks from the list arrive through
    // activated.
    connect(ui->ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { m_folderBox->typed(); });
    connect(&m_list->model(), &FileListModel::checkToggled, this, &TForm4::ListView1Click);
    connect(ui->ListView1, &FileListView::keyDown, this, &TForm4::ListView1KeyDown);
    connect(ui->ListView1, &FileListView::clickedAnywhere, this, &TForm4::ListView1Click);
    connect(ui->ListView1, &QAbstractItemView::doubleClicked, this, &TForm4::ListView1DblClick);
    connect(ui->ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TForm4::ListView1SelectItem);
    connect(ui->ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TForm4::ListView1ColumnClick);
    // The menu's items are enabled for the current rows and selection before the menu pops up at
    // the click.
    connect(ui->ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu2Popup();
        m_menus.PopupMenu2->popup(ui->ListView1->viewport()->mapToGlobal(pos));
    });
    const ListMenus &m = m_menus;
    // Menu actions paired with their handlers and connected in one loop. Remove1 and the Delete
    // key both end in SpeedButton14Click.
    const std::pair<QAction *, void (TForm4::*)()> items[] = {
        {m.Remove1, &TForm4::SpeedButton14Click},
        {m.Refresh1, &TForm4::Refresh1Click},
        {m.Sortbyname1, &TForm4::Sortbyname1Click},
        {m.CheckAll1, &TForm4::CheckAll1Click},
        {m.UncheckAll1, &TForm4::UncheckAll1Click},
        {m.Inversecheck1, &TForm4::Inversecheck1Click},
        {m.OnlyCheckthese1, &TForm4::OnlyCheckthese1Click},
        {m.OnlyUncheckthese1, &TForm4::OnlyUncheckthese1Click},
        {m.CheckThese1, &TForm4::CheckThese1Click},
        {m.UncheckThese1, &TForm4::UncheckThese1Click},
        {m.SelectAll1, &TForm4::SelectAll1Click},
        {m.Inverseselect1, &TForm4::Inverseselect1Click},
        {m.Clear1, &TForm4::Clear1Click},
        {m.Add1, &TForm4::Add1Click},
        {m.Edit17, &TForm4::Edit17Click},
        {m.Copy1, &TForm4::Copy1Click},
        {m.Open1, &TForm4::Open1Click},
        {m.Openfolder1, &TForm4::Openfolder1Click},
        {m.Property1, &TForm4::Property1Click},
        {m.Createnewfolder1, &TForm4::Createnewfolder1Click},
        {m.DeleteFile1, &TForm4::DeleteFile1Click},
        {m.Remove2, &TForm4::Remove2Click},
        {m.Replace1, &TForm4::Replace1Click},
        {m.Insert1, &TForm4::Insert1Click},
        {m.Change1, &TForm4::Change1Click},
        {m.Extension1, &TForm4::Extension1Click},
        {m.Save1, &TForm4::Save1Click},
    };
    for (const auto &[action, handler] : items)
        connect(action, &QAction::triggered, this, handler);
    connect(m.PopupMenu3, &QMenu::triggered, this, &TForm4::FolderClick);
    connect(Timer1, &QTimer::timeout, this, &TForm4::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm4::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &TForm4::Timer3Timer);
    connect(Timer4, &QTimer::timeout, this, &TForm4::Timer4Timer);
    connect(Timer5, &QTimer::timeout, this, &TForm4::Timer5Timer);
    // The message map: F1 clicks Help.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TForm4::SpeedButton13Click);
}

void TForm4::Timer1Timer()
{
    // Stopped before closing, so the window is closed once.
    Timer1->stop();
    close();
}

void TForm4::Timer4Timer()
{
    m_navigator->listTimerTick();
}

void TForm4::FormResize()
{
    PlaceListOverlays(*ui);
}

void TForm4::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first; then the overlays are placed for the new size.
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm4::SpeedButton11Click()
{
    close();
}

void TForm4::PauseHousekeeping()
{
    Timer2->stop();
}

void TForm4::ResumeHousekeeping()
{
    Timer2->start();
}

void TForm4::ClearFolderHistory()
{
    m_folderBox->clearHistory();
}

const OpenFilesRequest &TForm4::FilesDialog() const
{
    return m_openDialog;
}

bool TForm4::IsShownOrParked() const
{
    // A parked window counts as shown, so FormClose still saves its placement.
    return isVisible() || m_parked;
}

bool TForm4::IsParked() const
{
    return m_parked;
}

void TForm4::placeAtStart()
{
    MainState &s = mainState();
    // Without a settings file (first run) the window keeps its design size, centred.
    if (!QFileInfo::exists(SettingsFileName())) {
        const QSize screen = screenSize();
        // A 729-wide window on a 1920-wide screen gets x = (1920 - 729) / 2 = 595.
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
        return;
    }
    // The stored placement is fitted to the screens there are now.
    const StartPlacement p = ReadStartPlacement(SettingsIni(), screenSize().height(), y(), screenAreas());
    // The language, maximize state, saved Top and preview switch come from the same read and are
    // used later, for example by LoadLanguage and FormShow.
    s.LanguageName = p.language;
    s.StartMaximized = p.maximized;
    s.SavedMainTop = p.savedTop;
    s.RealtimePreviewOn = p.realtimePreview;
    // A window that starts maximized keeps the design geometry as its normal size, and FormShow
    // maximizes it.
    if (!p.maximized) {
        move(p.geometry.topLeft());
        resize(p.geometry.size());
    }
}

void TForm4::widenForCaptions()
{
    const int before = width();
    layout()->activate(); // a window narrower than its layout needs is widened
    // The placement stands when activating the layout left the width unchanged, when the window
    // will be maximized, or when only the editor is used.
    if (width() == before || mainState().StartMaximized || mainState().EditorOnlySession)
        return;
    // A widened window is centred again on a first run; otherwise it is moved so that it fits the
    // current screens.
    if (!QFileInfo::exists(SettingsFileName())) {
        const QSize screen = screenSize();
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    } else {
        move(FitToScreens(x(), y(), width(), height(), screenAreas()).topLeft());
    }
}

void TForm4::chooseStartPath()
{
    MainState &s = mainState();
    const QString handOver = HandOverFile();
    // The arguments and the hand-over file decide the start. Anything but a hand-over is an
    // ordinary start that shows the window and browses.
    const StartKind kind = ChooseStartKind(s.Arguments, handOver);
    if (kind != StartKind::HandOver) {
        // StartedWithArguments is true only when the arguments were paths.
        s.StartedWithArguments = kind == StartKind::Paths;
        show();
        s.CurrentOperation = Operation::Browse;
        Timer2->start();
        return;
    }
    // Second-instance start: the operation its word names (any other word names none) and
    // the hand-over file.
    s.CurrentOperation = OperationOfWord(s.Arguments.value(1));
    // If the hand-over cannot be taken, Timer1 closes this instance a second later.
    if (!TakeHandOver(handOver))
        Timer1->start();
    // Any operation but SaveChosen runs in the editor alone, and the list window stays out of
    // sight unless it starts maximized.
    if (s.CurrentOperation != Operation::SaveChosen) {
        s.EditorOnlySession = true;
        if (s.StartMaximized)
            show();
        else
            m_parked = true; // kept out of sight instead of below the screen
    } else {
        // SaveChosen works on the handed-over files, so the list shows in files mode and the
        // housekeeping starts.
        s.FilesMode = true;
        show();
        Timer2->start();
    }
    // Timer3 fires once, 100 ms later, on both paths.
    Timer3->start();
}

void TForm4::Timer2Timer()
{
    MainState &s = mainState();
    // On the first tick only, the options are loaded, the start folder is listed and the start
    // paths are added; the folder and paths are chosen from the Autoloadfolder option and the
    // stored last folder. The interval then goes from 200 to 1000 ms.
    if (s.FirstTimerTick) {
        LoadOptions();
        const StartRows rows = ChooseStartRows(
            programOptions().Autoloadfolder,
            SettingsIni().readString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), QString()));
        if (!rows.folder.isEmpty())
            RequestEnumeration(rows.folder, true);
        for (const QString &path : rows.paths)
            AddListItem(path, QString(), QString(), QString());
        s.FirstTimerTick = false;
        Timer2->setInterval(1000);
    }
    // On every tick the undo button, the title with its row count, and the remove button are
    // updated; the remove button is turned off when nothing is selected.
    updateUndoButton();
    setWindowTitle(MainWindowCaption(s.FilesMode, m_list->count()));
    if (!ui->ListView1->hasSelectedRows())
        ui->SpeedButton14->setEnabled(false);
    TForm12 *guide = forms().Form12;
    // The guide is managed only until it has been shown once. Rows in the list close it; an empty
    // list shows it when the Showguide option and GuideAllowed permit.
    if (guide && !guide->GuideShownOnce) {
        if (m_list->count() > 0)
            guide->close();
        else if (programOptions().Showguide && s.GuideAllowed)
            guide->show();
    }
}

void TForm4::Timer5Timer()
{
    // Stopped at once, so each start of the timer passes the texts on one time. Windows that do
    // not exist are skipped.
    Timer5->stop();
    if (forms().Form1) {
        forms().Form1->ApplyLanguage();
        forms().Form1->ApplyIconSet();
    }
    if (forms().Form3)
        forms().Form3->ApplyLanguage();
    if (forms().Form7)
        forms().Form7->ApplyOptionsTexts();
}

void TForm4::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example un-minimizing. Only shows the
    // program makes run FormShow.
    if (!event->spontaneous())
        FormShow();
}

void TForm4::FormShow()
{
    if (mainState().StartMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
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
    // A running listing, sort or check stops at once; nothing waiting starts after it.
    m_navigator->endJobs();
    // m_closed makes the journal save and FormClose run once, even if close events repeat.
    if (!m_closed) {
        m_closed = true;
        // The renames of a run whose journal is still waiting for its timer become the undo
        // file before the program ends.
        if (!SavePendingRenameJournal())
            ShowSaveFailure(renameJournal().undoFilePath());
        FormClose();
    }
    event->accept();
    // The event loop ends here whatever other windows are open.
    QCoreApplication::quit();
}

void TForm4::FormClose()
{
    // A window neither shown nor parked writes no placement or history; only
    // RegisterExplorerAtClose runs, with the Contextmenu option.
    if (!IsShownOrParked()) {
        RegisterExplorerAtClose(programOptions().Contextmenu);
        return;
    }
    // Held to the end of the method, so both writes below happen inside its scope.
    const SettingsSaveScope save;
    // A window parked out of sight is recorded below the screen, so the next start takes
    // the design Top.
    const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
    // On an 800-high screen a parked window is written with Top 1000.
    WritePlacement(SettingsIni(), isMaximized(), normal, m_parked ? screenSize().height() + 200 : normal.y());
    // The folder box holds the stored history only once the options were loaded; a session
    // that ends before that must not overwrite the history with an empty box.
    if (!mainState().OptionsLoaded)
        return;
    WriteFolderHistory(SettingsIni(), m_folderBox->text(), m_folderBox->items(), programOptions().Foldernum);
}

void TForm4::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that carry URLs are accepted; any other drag is refused.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm4::dropEvent(QDropEvent *event)
{
    // The paths' own bytes: a name that is not valid UTF-8 keeps its bytes.
    QList<QByteArray> paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        // Non-local URLs are skipped. The fully encoded path is decoded to bytes, so %E9 stays the
        // single byte 0xE9.
        if (url.isLocalFile())
            paths.append(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    }
    // The drop is accepted even when it held no local path; only a non-empty list reaches the
    // navigator.
    event->acceptProposedAction();
    if (!paths.isEmpty())
        m_navigator->drop(paths);
}

void TForm4::CheckBox2Click()
{
    // A click of the user's while a listing runs: the rows follow the box once it has ended.
    if (!m_list->settingCheckAllBox()) {
        const bool on = ui->CheckBox2->isChecked();
        // The kept command compares the box with its state at click time. If the box has changed
        // since, it is set back to that state and this handler runs again; if not, the rows are
        // set from the box directly.
        if (WaitForListing([this, on] {
                if (ui->CheckBox2->isChecked() != on)
                    ui->CheckBox2->setChecked(on); // its handler sets the rows
                else
                    m_list->checkAllBoxToggled();
            }))
            return;
    }
    m_list->checkAllBoxToggled();
}

bool TForm4::eventFilter(QObject *watched, QEvent *event)
{
    QComboBox *box = ui->ComboBox1;
    if ((watched == box || watched == box->lineEdit()) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The key starts out ignored. ComboBox1KeyDown accepts the keys it handles, and an
        // accepted key is not passed on to the box.
        key->ignore();
        ComboBox1KeyDown(key);
        if (key->isAccepted())
            return true;
    } else if (watched == box->view() && event->type() == QEvent::Show) {
        ComboBox1DropDown();
    } else if (watched == box->view() && event->type() == QEvent::Hide) {
        // After a pick, the choice is handled before the close-up looks at it.
        QTimer::singleShot(0, this, &TForm4::ComboBox1CloseUp);
    } else if (watched == ui->SpeedButton17 && event->type() == QEvent::MouseButtonRelease) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        // Only a release inside the button opens the path menu, so sliding off the button before
        // releasing does nothing.
        if (ui->SpeedButton17->rect().contains(pos))
            SpeedButton17MouseUp(pos);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm4::SpeedButton13Click()
{
    // The help page of the window in front.
    QString page = QStringLiteral("How to use.htm");
    // Checked in this order, so the first visible one of Form3, Form6 and Form7 picks the page;
    // with none visible the general page opens.
    if (forms().Form3 && forms().Form3->isVisible())
        page = QStringLiteral("Special string.htm");
    else if (forms().Form6 && forms().Form6->isVisible())
        page = QStringLiteral("Preview.htm");
    else if (forms().Form7 && forms().Form7->isVisible())
        page = QStringLiteral("Options.htm");
    OpenHelpPage(page);
}

void TForm4::SpeedButton5Click()
{
    TForm1 *editor = forms().Form1;
    if (!editor)
        return;
    editor->ShowAboutFace();
    // EditorOnlySession is cleared before the modal editor runs.
    mainState().EditorOnlySession = false;
    editor->ShowModalEditor();
    // The editor's showing stopped the housekeeping timer; the About face has no return to
    // the list that would start it again.
    ResumeHousekeeping();
}

void TForm4::OpenWebPage(const QString &page)
{
    QDesktopServices::openUrl(QUrl(WebPageAddress(page, systemLanguageId())));
}

void TForm4::SpeedButton30Click()
{
    forms().Form7->exec();
}

void TForm4::LoadLanguage()
{
    // A missing language file is reported in English in the status bar, and the texts are applied
    // anyway.
    if (!LoadLanguageLines())
        ui->StatusBar1->setPanelText(0, mainState().LanguageName + QStringLiteral(" Language file is lost!"));
    ApplyMainWindowTexts(*ui, this, m_menus, &m_list->model(), m_openDialog);
    // Timer5 passes the language on to the other windows later, except in an editor-only session.
    if (!mainState().EditorOnlySession)
        Timer5->start();
}

void TForm4::LoadIconSet()
{
    // With no icon set chosen, the built-in pictures set in the constructor stay.
    if (!ChooseIconSet())
        return;
    // Each toolbar button and the name of its picture file in an icon set.
    using U = Ui::TForm4;
    const std::pair<QToolButton * U::*, const char *> files[] = {
        {&U::SpeedButton1, "Remove"},      {&U::SpeedButton2, "Replace"},   {&U::SpeedButton6, "Insert"},
        {&U::SpeedButton7, "Change"},      {&U::SpeedButton8, "Extension"}, {&U::SpeedButton9, "Save"},
        {&U::SpeedButton10, "Undo"},       {&U::SpeedButton11, "Exit"},     {&U::SpeedButton3, "Folder"},
        {&U::SpeedButton4, "Files"},       {&U::SpeedButton14, "Delete"},   {&U::SpeedButton30, "Tools"},
        {&U::SpeedButton5, "About"},       {&U::SpeedButton13, "FAQ"},      {&U::SpeedButton15, "FolderUp"},
        {&U::SpeedButton16, "FolderBack"}, {&U::SpeedButton17, "Access"},
    };
    std::vector<GlyphRequest> glyphs;
    for (const auto &[button, file] : files)
        glyphs.emplace_back((*ui).*button, QString::fromLatin1(file));
    LoadGlyphs(glyphs);
}

QIcon TForm4::ExitButtonIcon() const
{
    return ui->SpeedButton11->icon();
}

QIcon TForm4::OptionsButtonIcon() const
{
    return ui->SpeedButton30->icon();
}

void TForm4::LoadOptions()
{
    TForm7 *options = forms().Form7;
    if (!options)
        return;
    // OptionsLoaded is set before the settings-file check, so FormClose writes the folder history
    // even on a first run without a settings file.
    mainState().OptionsLoaded = true;
    if (!QFileInfo::exists(SettingsFileName()))
        return;
    options->LoadOptionControls(SettingsIni());
    // With false, the check box option is applied as at start rather than as from the options
    // window's OK.
    ApplyCheckBoxOption(false);
    m_folderBox->fillHistory(ReadFolderHistory(SettingsIni(), programOptions().Foldernum));
}

void TForm4::ApplyCheckBoxOption(bool atOk)
{
    const bool shown = programOptions().Checkbox;
    m_list->showCheckBoxes(shown, atOk);
    ShowCheckItems(m_menus, shown);
}

void TForm4::ApplyGuideOption()
{
    TForm12 *guide = forms().Form12;
    // The guide is shown only over an empty list, and a visible guide is hidden when the option is
    // off; any other case changes nothing.
    if (guide && programOptions().Showguide && m_list->count() == 0)
        guide->show();
    else if (guide && !programOptions().Showguide && guide->isVisible())
        guide->hide();
}

QRect TForm4::ListArea() const
{
    const QWidget *list = ui->ListView1;
    const QWidget *panel = ui->Panel2;
    // A rectangle relative to the screen: the window's position, plus Panel2's offset, plus the
    // list's offset inside Panel2.
    return QRect(x() + panel->x() + list->x(), y() + panel->y() + list->y(), list->width(), list->height());
}

QPoint TForm4::ListPanelCorner() const
{
    return QPoint(x() + ui->Panel2->x(), y() + ui->Panel22->height());
}

void TForm4::ListView1KeyDown(QKeyEvent *event)
{
    const int selected = ui->ListView1->selectedCount();
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Only F5, F2, Delete, Ctrl+C and Ctrl+A are taken. The C and A branches below need no Ctrl
    // test because this filter lets those keys through only with Ctrl. A taken key is accepted
    // even when the selection lets nothing run, so F2 with two rows selected does nothing.
    if (key != Qt::Key_F5 && key != Qt::Key_F2 && key != Qt::Key_Delete &&
        !(ctrl && (key == Qt::Key_C || key == Qt::Key_A)))
        return; // the list handles every other key
    event->accept();
    if (key == Qt::Key_F5)
        Refresh1Click();
    else if (key == Qt::Key_F2 && selected == 1)
        emit m_menus.Edit17->triggered();
    else if (key == Qt::Key_C && selected == 1)
        emit m_menus.Copy1->triggered();
    else if (key == Qt::Key_A && selected >= 1)
        SelectAll1Click();
    else if (key == Qt::Key_Delete && selected >= 1)
        SpeedButton14Click();
}

void TForm4::ListView1DblClick()
{
    // Only the first selected row counts, and -1 means none is selected.
    const int row = ui->ListView1->firstSelectedRow();
    if (row < 0)
        return;
    const RowItem item = m_list->rowItem(row);
    // A folder row is listed and a file row goes to the editor as F2 would; a path that is neither
    // does nothing.
    if (folderExistsAt(item.systemPath)) {
        RequestEnumeration(item.path, false);
    } else if (fileExistsAt(item.systemPath)) {
        emit m_menus.Edit17->triggered();
    }
}

void TForm4::PopupMenu2Popup()
{
    UpdateListMenu(m_menus, mainState().FilesMode, m_list->count(), ui->ListView1->selectedCount(),
                   m_list->model().checkBoxesShown());
}

void TForm4::SpeedButton17MouseUp(const QPoint &pos)
{
    // The path menu is filled on the first opening after PathMenuPending is set; exchange clears
    // the flag in the same step, so the menu is filled once.
    if (std::exchange(mainState().PathMenuPending, false))
        AddPathMenuItems(m_menus.PopupMenu3);
    m_menus.PopupMenu3->popup(ui->SpeedButton17->mapToGlobal(pos));
}

void TForm4::FolderClick(QAction *item)
{
    const int tag = item->data().toInt();
    // Tag 98 opens no folder. It only asks, and CleanDesktopShortcuts runs on Yes.
    if (tag == 98) {
        if (showMessage(GetLangText(234), GetLangText(299), BoxIcon::Question, BoxButtons::YesNo) ==
            BoxAnswer::Yes)
            CleanDesktopShortcuts();
        return;
    }
    const QString folder = PathMenuFolder(tag, item->property("folder").toString());
    // A folder that does not exist is ignored without a message.
    if (folderExists(folder))
        RequestEnumeration(folder, true);
}

const QToolButton *TForm4::ToolbarButton(Operation operation) const
{
    // Save's button starts both saves; an operation of no button of its own shows Save's too.
    for (const OperationControls &c : MenuOperationControls(*ui, m_menus)) {
        if (c.operation == operation)
            return c.button;
    }
    return ui->SpeedButton9;
}

const QToolButton *TForm4::ToolbarButton(EditorHost::Button which) const
{
    // Any button but About maps to SpeedButton11.
    return which == EditorHost::Button::About ? ui->SpeedButton5 : ui->SpeedButton11;
}
