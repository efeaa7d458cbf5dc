// The rename editor window: construction, showing, the keys, the close box and the first
// focus.
#include "editor_window.h"

#include "ui_editor_change_page.h"
#include "ui_editor_extension_page.h"
#include "ui_editor_insert_page.h"
#include "ui_editor_remove_page.h"
#include "ui_editor_replace_page.h"
#include "ui_editor_save_page.h"
#include "ui_editor_window.h"

#include "editor_host.h"
#include "editor_state.h"
#include "history_combo_refresh.h"
#include "job_guard.h"
#include "language_table.h"
#include "main_state.h"
#include "preview_list_menu.h"
#include "preview_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace {

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1280, 800);
}

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Ctrl+R, Ctrl+P, Ctrl+E.
int hotKeyId(const QKeyEvent *key)
{
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) !=
        Qt::ControlModifier)
        return -1;
    switch (key->key()) {
    case Qt::Key_R:
        return 0;
    case Qt::Key_P:
        return 1;
    case Qt::Key_E:
        return 2;
    default:
        return -1;
    }
}

} // namespace

void setBoldCaption(QWidget *button, bool bold)
{
    QFont font = button->font();
    if (font.bold() == bold)
        return;
    font.setBold(bold);
    button->setFont(font);
}

void boldCheckedRadio(std::initializer_list<QRadioButton *> group)
{
    for (QRadioButton *radio : group)
        setBoldCaption(radio, radio->isChecked());
}

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm1>()), m_remove(std::make_unique<Ui::RemovePage>()),
      m_replace(std::make_unique<Ui::ReplacePage>()), m_insert(std::make_unique<Ui::InsertPage>()),
      m_change(std::make_unique<Ui::ChangePage>()), m_extension(std::make_unique<Ui::ExtensionPage>()),
      m_save(std::make_unique<Ui::SavePage>())
{
    // The design: the frame, then each page in its place.
    ui->setupUi(this);
    m_remove->setupUi(ui->Panel4);
    m_replace->setupUi(ui->Panel6);
    m_insert->setupUi(ui->Panel2);
    m_change->setupUi(ui->Panel7);
    m_extension->setupUi(ui->Panel3);
    m_save->setupUi(ui->Panel8);
    setFixedSize(507, 423);
    fitScopeGroup();
    // The history boxes offer their lists without completing or inserting what is typed.
    for (QComboBox *box : {m_change->ComboBox7, m_replace->ComboBox8, m_insert->ComboBox9,
                           m_insert->ComboBox10, m_insert->ComboBox11, m_insert->ComboBox12, ui->ComboBox3}) {
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    // The type filter's list offers examples; its text starts empty.
    ui->ComboBox3->setCurrentIndex(-1);

    SaveDialog1.title = QStringLiteral("Select file to save filenames");
    SaveDialog1.defaultSuffix = QStringLiteral("txt");
    SaveDialog1.filterNames = {QStringLiteral("text file(*.txt)")};
    SaveDialog1.filterPatterns = {QStringLiteral("*.txt")};

    // The journal's save three seconds after a run.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(3000);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(200);
    Timer3->setSingleShot(true);
    connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(100);
    Timer4->setSingleShot(true);
    connect(Timer4, &QTimer::timeout, this, &TForm1::Timer4Timer);

    connectFrame();
    connectScopeGroup();
    connectRemovePage();
    connectReplacePage();
    connectInsertPage();
    connectChangePage();
    connectExtensionPage();
    connectSavePage();
    connectCurrentName();
    connectHistoryCombos();
    setUpAppearance();

    // Ctrl+R, Ctrl+P, Ctrl+E: shortcuts of this program only, never system-wide. The input
    // boxes must not take them for their own editing keys. The same filter sees the Enter
    // key of the boxes that rename with it.
    const Qt::Key keys[] = {Qt::Key_R, Qt::Key_P, Qt::Key_E};
    for (int id = 0; id < 3; ++id) {
        m_hotKeys[id] = new QShortcut(QKeySequence(Qt::CTRL | keys[id]), this);
        m_hotKeys[id]->setContext(Qt::ApplicationShortcut);
        connect(m_hotKeys[id], &QShortcut::activated, this, [this, id] { HandleHotKey(id); });
    }
    qApp->installEventFilter(this);

    // The editor opens centred; with realtime preview the page set-up places it beside the
    // Preview window.
    const QSize screen = screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
}

void TForm1::SetHost(std::unique_ptr<EditorHost> host)
{
    m_host = std::move(host);
}

void TForm1::SetCompanionWindows(TForm6 *preview, TForm5 *progress, TForm13 *fileDate)
{
    m_preview = preview;
    m_progress = progress;
    m_fileDate = fileDate;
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
    PreviewLinks links = m_preview->Links();
    links.JobRunning = [] { return JobRunning(); };
    links.EditorAvailable = [this] { return !isHidden() && !m_returning; };
    links.RunPreviewPass = [this] {
        emit realtimePreviewRequested();
        RunCurrentOperation();
    };
    links.RenameGlyph = [this] { return ui->SpeedButton15->icon(); };
    m_preview->SetLinks(std::move(links));
    connect(m_preview, &TForm6::renameRequested, this, &TForm1::SpeedButton15Click);
    // The list's context menu belongs to the editor; "Show On" puts a listed name into the
    // current-name display, where parts of it can be selected.
    delete m_previewMenu;
    m_previewMenu = new PreviewListMenu(m_preview, this);
    connect(m_previewMenu, &PreviewListMenu::showOn, this,
            [this](const QString &baseName, const QString &caption) {
                ui->RichEdit2->setText(baseName);
                ui->RichEdit2->setToolTip(caption);
            });
}

EditorHost &TForm1::host() const
{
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
    connect(ui->CheckBox34, &QCheckBox::toggled, this, &TForm1::CheckBox34Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        // The editing keys of an input box give way to the editor's three shortcuts.
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && hotKeyId(key) >= 0 &&
            (widget->window() == this || (m_preview && widget->window() == m_preview))) {
            key->ignore();
            return true;
        }
        return false;
    }
    if (type == QEvent::Expose && m_placeByFrames && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        m_placeByFrames = false;
        if (m_preview)
            m_preview->PlaceBesideEditor(this, true);
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        // A press in an input box chooses the target of the automatic copy.
        inputBoxPressed(watched);
        return false;
    }
    if (type == QEvent::FocusOut && watched == m_enterPressedIn)
        m_enterPressedIn = nullptr;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isEnter(key) || key->isAutoRepeat())
        return false;
    // Enter in these boxes renames (Edit1KeyDown, Edit20KeyDown, and the history combos'
    // ComboBox8KeyDown to ComboBox12KeyDown); in the extension boxes it
    // acts when the key comes up (Edit18KeyUp, Edit19KeyUp), and only when the box saw it go
    // down: the Enter that answers a message box comes up in the box again, and must not
    // rename a second time.
    if (watched == m_extension->Edit18 || watched == m_extension->Edit19) {
        if (type == QEvent::KeyPress) {
            m_enterPressedIn = watched;
        } else if (m_enterPressedIn == watched) {
            m_enterPressedIn = nullptr;
            if (!JobRunning()) {
                editorState().SkipExtensionChange = true;
                SpeedButton15Click();
            }
        }
        return true;
    }
    if (watched == m_remove->Edit1 || watched == m_remove->Edit2 || watched == m_remove->Edit10 ||
        watched == m_remove->Edit11 || watched == m_remove->Edit12 || watched == m_remove->Edit14 ||
        watched == m_remove->Edit16 || watched == m_change->ComboBox7->lineEdit() ||
        watched == ui->RichEdit2 || watched == m_replace->Edit20 ||
        watched == m_replace->ComboBox8->lineEdit() || watched == m_insert->ComboBox9->lineEdit() ||
        watched == m_insert->ComboBox10->lineEdit() || watched == m_insert->ComboBox11->lineEdit() ||
        watched == m_insert->ComboBox12->lineEdit()) {
        if (type == QEvent::KeyPress)
            SpeedButton15Click();
        return true;
    }
    return false;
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
    return !modal || modal == this;
}

void TForm1::HandleHotKey(int id)
{
    if (!ShortcutsMayAct())
        return;
    switch (id) {
    case 0:
        SpeedButton15Click();
        break;
    case 1:
        SpeedButton21Click();
        break;
    case 2:
        if (!ui->Panel11->isHidden())
            SpeedButton17Click();
        else if (!ui->Panel1->isHidden())
            ck();
        break;
    default:
        break;
    }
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
    if (m_wait)
        return;
    setWindowModality(Qt::ApplicationModal);
    show();
    if (isHidden()) {
        setWindowModality(Qt::NonModal);
        return; // the showing itself already returned to the list
    }
    QEventLoop loop;
    m_wait = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_wait = nullptr;
    if (isHidden())
        setWindowModality(Qt::NonModal);
}

void TForm1::ShowModeless()
{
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

    if (s.CurrentOperation != QLatin1String("Browsefile")) {
        if (!s.EditFolder.isEmpty()) {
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
        setWindowTitle(host().buttonCaption(EditorHost::Button::About) + QStringLiteral(" - Torvane"));
        const QSize screen = screenSize();
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
        e.CenterEditorWindows = true;
    }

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
        event->ignore();
        return;
    }
    event->accept();
    if (!m_backClosing)
        ReturnToBrowse();
    endWait();
}

void TForm1::SpeedButton17Click()
{
    if (JobRunning())
        return;
    m_backClosing = true;
    close();
    m_backClosing = false;
    ReturnToBrowse();
}

void TForm1::ck()
{
    ui->Panel1->hide();
    if (mainState().CurrentOperation == QLatin1String("Browsefile")) {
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
    const QString &op = mainState().CurrentOperation;
    if (op == QLatin1String("Removpart") && !m_remove->GroupBox7->isHidden()) {
        m_remove->Edit1->setFocus();
        editorState().AutoCopyTarget = 1;
    } else if (op == QLatin1String("Replapart")) {
        if (!m_replace->Panel17->isHidden())
            m_replace->Edit20->setFocus();
        else
            m_replace->ComboBox8->setFocus();
    } else if (op == QLatin1String("Addnewnum")) {
        if (!m_insert->GroupBox3->isHidden())
            m_insert->ComboBox10->setFocus();
        else
            m_insert->Edit4->setFocus();
    } else if (op == QLatin1String("Changnew") && m_change->Panel16->isHidden()) {
        m_change->ComboBox7->setFocus();
    } else if (op == QLatin1String("Changexten") && !m_extension->GroupBox13->isHidden()) {
        m_extension->Edit19->setFocus();
    }
}

void TForm1::collapseNameSelection()
{
    ui->RichEdit2->collapseSelection();
}
