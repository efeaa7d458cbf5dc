// The rename editor window: construction, its links to the other windows, showing, the keys,
// the close box, the first focus, and its appearance (its design pictures and those of the icon
// set in use, the context help, the About face's Back and Close).
#include "editor_window.h"

#include "ui_editor_window.h"

#include "editor_host.h"
#include "editor_hot_keys.h"
#include "editor_page.h"
#include "editor_state.h"
#include "file_system.h"
#include "help_pages.h"
#include "history_combo_refresh.h"
#include "job_guard.h"
#include "main_state.h"
#include "preview_list_menu.h"
#include "preview_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

namespace {

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a fixed fallback size is used for centring.
    return screen ? screen->geometry().size() : QSize(1280, 800);
}

} // namespace

// The window flags give a title, system menu, minimize and close box, but no maximize button; the
// size is fixed just below.
TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    setFixedSize(507, 423);
    createTimers();
    setUpRooms();
    connectFrame();
    setUpAppearance();

    // A hot key counts for this window and for the Preview window; HandleHotKey checks the
    // conditions again before acting.
    m_hotKeys = std::make_unique<EditorHotKeys>(
        this, [this](const QWidget *window) { return window == this || (m_preview && window == m_preview); },
        [this](int id) { HandleHotKey(id); });

    // The editor opens centred; with realtime preview the page set-up places it beside the
    // Preview window.
    const QSize screen = screenSize();
    // For example, on a screen 1280 pixels wide the editor's 507 pixels give x = (1280 - 507) / 2
    // = 386, rounded down by integer division.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void TForm1::createTimers()
{
    // The journal's save three seconds after a run, the first focus, the delayed refresh after
    // an edit in a history combo.
    const std::tuple<QTimer **, const char *, int, void (TForm1::*)()> timers[] = {
        {&Timer2, "Timer2", 3000, &TForm1::Timer2Timer},
        {&Timer3, "Timer3", 200, &TForm1::Timer3Timer},
        {&Timer4, "Timer4", 100, &TForm1::Timer4Timer},
    };
    // Each timer is owned by the window and fires once per start; its interval is in milliseconds.
    for (const auto &[timer, name, interval, handler] : timers) {
        *timer = new QTimer(this);
        (*timer)->setObjectName(QString::fromLatin1(name));
        (*timer)->setInterval(interval);
        (*timer)->setSingleShot(true);
        connect(*timer, &QTimer::timeout, this, handler);
    }
}

TForm1::~TForm1() = default;

void TForm1::SetHost(std::unique_ptr<EditorHost> host)
{
    m_host = std::move(host);
}

void TForm1::SetCompanionWindows(TForm6 *preview, TForm5 *progress, TForm13 *fileDate)
{
    // The companion windows are only pointed to, not owned.
    m_preview = preview;
    m_progress = progress;
    ui->GroupBox16->setFileDateWindow(fileDate);
    wirePreviewWindow();
}

void TForm1::SetRunWindows(TForm11 *renameError, TForm3 *specialStrings)
{
    m_renameError = renameError;
    m_chooser = specialStrings;
}

void TForm1::wirePreviewWindow()
{
    if (!m_preview)
        return;
    // The Preview window's current links are copied, four of them replaced and handed back, so the
    // links set elsewhere stay.
    PreviewLinks links = m_preview->Links();
    links.JobRunning = [] { return JobRunning(); };
    // The editor counts as available only while shown and not in the middle of returning to the
    // list.
    links.EditorAvailable = [this] { return !isHidden() && !m_returning; };
    links.RunPreviewPass = [this] {
        // The signal goes out before the pass itself runs.
        emit realtimePreviewRequested();
        RunCurrentOperation();
    };
    links.RenameGlyph = [this] { return ui->SpeedButton15->icon(); };
    m_preview->SetLinks(std::move(links));
    connect(m_preview, &TForm6::renameRequested, this, &TForm1::SpeedButton15Click);
    // The list's context menu belongs to the editor; "Show On" puts a listed name into the
    // current-name display, where parts of it can be selected.
    delete m_previewMenu;
    // Any earlier menu is deleted before a new one is made on the Preview window; the first time
    // the pointer is null and the delete does nothing.
    m_previewMenu = new PreviewListMenu(m_preview, this);
    connect(m_previewMenu, &PreviewListMenu::showOn, this,
            [this](const QString &baseName, const QString &caption) {
                ui->NameRow->showName(baseName, caption);
            });
}

EditorHost &TForm1::host() const
{
    // SetHost must have run before any use of the host; the assert checks this only in debug
    // builds.
    Q_ASSERT(m_host);
    return *m_host;
}

bool TForm1::realtimeOn() const
{
    return host().realtimePreviewOption();
}

void TForm1::connectFrame()
{
    connect(ui->SpeedButton15, &QToolButton::clicked, this, &TForm1::SpeedButton15Click);
    connect(ui->SpeedButton9, &QToolButton::clicked, this, &TForm1::SpeedButton15Click);
    connect(ui->SpeedButton21, &QToolButton::clicked, this, &TForm1::SpeedButton21Click);
    connect(ui->SpeedButton17, &QToolButton::clicked, this, &TForm1::SpeedButton17Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(ui->SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(ui->SpeedButton6, &QToolButton::clicked, this, &TForm1::SpeedButton6Click);
    connect(ui->SpeedButton7, &QToolButton::clicked, this, &TForm1::SpeedButton7Click);
    connect(ui->SpeedButton8, &QToolButton::clicked, this, &TForm1::SpeedButton8Click);
}

bool TForm1::ShortcutsMayAct() const
{
    if (JobRunning())
        return false;
    const QWidget *active = QApplication::activeWindow();
    const bool ours = active && (active == this || (m_preview && active == m_preview));
    if (!ours)
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    // When the editor is shown modally it is itself the active modal widget and passes; any other
    // modal window blocks the keys.
    return !modal || modal == this;
}

void TForm1::HandleHotKey(int id)
{
    if (!ShortcutsMayAct())
        return;
    // Id 0 renames and id 1 previews; id 2 acts as Back on whichever face is shown, and does
    // nothing if neither panel is visible.
    if (id == 0)
        SpeedButton15Click();
    else if (id == 1)
        SpeedButton21Click();
    else if (id == 2 && !ui->Panel11->isHidden())
        SpeedButton17Click();
    else if (id == 2 && !ui->Panel1->isHidden())
        ck();
}

void TForm1::ShowEditorFace()
{
    ui->Panel1->hide();
    ui->Panel11->show();
}

void TForm1::ShowAboutFace()
{
    ui->Panel11->hide();
    ui->Panel1->show();
}

void TForm1::ShowModalEditor()
{
    // While a wait loop runs, a second call returns at once.
    if (m_wait)
        return;
    setWindowModality(Qt::ApplicationModal);
    show();
    // show() runs FormShow at once through showEvent; if that already returned to the list and hid
    // the window, no loop is started.
    if (isHidden()) {
        setWindowModality(Qt::NonModal);
        return; // the showing itself already returned to the list
    }
    QEventLoop loop;
    m_wait = &loop;
    // The loop blocks here until endWait, called from closeEvent, exits it.
    loop.exec(QEventLoop::DialogExec);
    m_wait = nullptr;
    if (isHidden())
        setWindowModality(Qt::NonModal);
}

void TForm1::ShowModeless()
{
    // Does nothing while the window is visible, so a modal showing keeps its modality.
    if (!isHidden())
        return;
    setWindowModality(Qt::NonModal);
    show();
}

void TForm1::endWait()
{
    if (m_wait)
        m_wait->exit(0);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimized; only
    // the program's own show() prepares the editor.
    if (!event->spontaneous())
        FormShow();
}

void TForm1::FormShow()
{
    MainState &s = mainState();
    EditorState &e = editorState();
    host().stopHousekeeping();
    s.RenameJustDone = false;
    // The editor and the Preview window are placed once per showing.
    e.CenterEditorWindows = true;

    if (s.CurrentOperation != Operation::Browse) {
        if (!s.EditFolder.isEmpty()) {
            // A folder edit always ends in "/"; an empty folder means chosen files, so FilesMode
            // is set.
            if (!s.EditFolder.endsWith(u'/'))
                s.EditFolder += u'/';
            s.FilesMode = false;
        } else {
            s.FilesMode = true;
        }
        if (s.EditorOnlySession) {
            host().loadOptions();
            host().setFolderBoxText(s.EditFolder);
        }
        LoadHistoryLists();
        PrepareOperationPage();
        UpdateEditorCaptions();
    } else {
        // The Browse operation means the About face: it gets its own title and is centred like the
        // editor.
        setWindowTitle(host().buttonCaption(EditorHost::Button::About) + QStringLiteral(" - Torvane"));
        const QSize screen = screenSize();
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
        e.CenterEditorWindows = true;
    }

    // Each step runs only while its flag says it has not been applied; ApplyIconSet sets its flag
    // itself.
    if (!e.EditorIconsApplied)
        ApplyIconSet();
    QCoreApplication::processEvents();
    if (!e.EditorLanguageApplied)
        ApplyLanguage();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The close box does nothing while a job runs.
    if (JobRunning()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    event->accept();
    // SpeedButton17Click sets the flag around its own close and returns to the list itself
    // afterwards.
    if (!m_backClosing)
        ReturnToBrowse();
    // A modal wait ends on every accepted close.
    endWait();
}

void TForm1::SpeedButton17Click()
{
    if (JobRunning())
        return;
    // The flag stops closeEvent from returning to the list; the return follows once, below.
    m_backClosing = true;
    close();
    m_backClosing = false;
    ReturnToBrowse();
}

void TForm1::ck()
{
    ui->Panel1->hide();
    // From the About face alone there is no editor to go back to, so the window closes; otherwise
    // the editor face returns with its captions.
    if (mainState().CurrentOperation == Operation::Browse) {
        close();
        ReturnToBrowse();
    } else {
        ui->Panel11->show();
        UpdateEditorCaptions();
    }
}

void TForm1::Timer3Timer()
{
    Timer3->stop();
    // Focuses the current page's first input, if a page is current.
    if (EditorPage *page = currentPage())
        page->focusFirstInput();
}

void TForm1::setUpAppearance()
{
    // The design pictures: the operation buttons show those of the main window's design.
    QStyle *st = style();
    // Standard style icons serve as the design pictures; ApplyIconSet may replace them with those
    // of an icon set.
    const std::pair<QToolButton *, QStyle::StandardPixmap> pictures[] = {
        {ui->SpeedButton2, QStyle::SP_DialogDiscardButton},
        {ui->SpeedButton3, QStyle::SP_BrowserReload},
        {ui->SpeedButton6, QStyle::SP_FileDialogNewFolder},
        {ui->SpeedButton7, QStyle::SP_FileDialogDetailedView},
        {ui->SpeedButton8, QStyle::SP_FileDialogContentsView},
        {ui->SpeedButton9, QStyle::SP_DialogSaveButton},
        {ui->SpeedButton15, QStyle::SP_DialogApplyButton},
        {ui->SpeedButton21, QStyle::SP_FileDialogInfoView},
        {ui->SpeedButton17, QStyle::SP_ArrowBack},
    };
    for (const auto &[button, pixmap] : pictures)
        button->setIcon(st->standardIcon(pixmap));
    // The About face's links: web pages open through the host, Back runs ck and Close runs
    // SpeedButton22Click.
    ui->Panel1->setLinks({[this](const QString &page) { host().openWebPage(page); }, [this] { ck(); },
                          [this] { SpeedButton22Click(); }});

    // F1 while the editor is the active window; the Preview and Special string windows have
    // their own.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TForm1::ShowContextHelp);
}

void TForm1::ApplyIconSet()
{
    // The flag is set before the checks, so a missing icon set is not looked for again at the next
    // showing.
    editorState().EditorIconsApplied = true;
    const MainState &s = mainState();
    if (s.IconSetName.isEmpty() || !folderExists(s.IconSetFolder))
        return; // the design pictures stay
    EditorHost &h = host();
    h.loadButtonGlyphs({{ui->SpeedButton15, QStringLiteral("OK")},
                        {ui->SpeedButton21, QStringLiteral("Preview")},
                        {ui->SpeedButton17, QStringLiteral("Back")},
                        {ui->Panel1->HomeButton(), QStringLiteral("Home")}});
    for (const auto &[button, operation] : operationButtons()) {
        const QIcon icon = h.buttonIcon(operation);
        // An operation whose icon the set lacks keeps its design picture.
        if (!icon.isNull())
            button->setIcon(icon);
    }
    // The About face's Back takes the same glyph as the editor's Back button.
    ui->Panel1->applyIconSet(h, ui->SpeedButton17->icon());
}

void TForm1::ShowContextHelp()
{
    // F1 does nothing on the About face.
    if (ui->Panel11->isHidden())
        return;
    OpenHelpPage(OperationHelpPage(mainState().CurrentOperation));
}

void TForm1::SpeedButton22Click()
{
    // Close, then the return to the list (nothing to return from on the About face).
    SpeedButton17Click();
}
