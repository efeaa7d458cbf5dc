// The Preview window: its list, button bar, texts, pictures, window state and placement.
#include "preview_window.h"

#include "ui_preview_window.h"

#include "editor_state.h"
#include "file_system.h"
#include "language_table.h"
#include "main_state.h"
#include "preview_list_model.h"
#include "preview_placement.h"
#include "save_failure.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace {

constexpr Qt::WindowStates kSizedStates = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

} // namespace

TForm6::TForm6(QWidget *parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TForm6>())
{
    ui->setupUi(this);

    m_rows = new PreviewListModel(this);
    QTableView *list = ui->ListView1;
    list->setModel(m_rows);
    list->verticalHeader()->hide();
    // Rows of one height keep a long list quick to lay out and scroll.
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView *header = list->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(true);
    header->resizeSection(0, 240);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays visible while another window has the focus.
    QPalette palette = list->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    list->setPalette(palette);
    m_rows->setHeaderTexts(QStringLiteral("Old filenames"), QStringLiteral("New filenames preview"));

    m_designedWidths = {ui->SpeedButton2->width(), ui->SpeedButton5->width(), ui->SpeedButton1->width()};
    keepButtonsApart();
    setBuiltInPictures();
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TForm6::SpeedButton2Click);
    connect(ui->SpeedButton5, &QToolButton::clicked, this, &TForm6::SpeedButton5Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TForm6::SpeedButton1Click);
    ui->Panel1->installEventFilter(this);

    // F1 clicks the main window's Help button.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TForm6::helpRequested);
}

TForm6::~TForm6() = default;

void TForm6::SetLinks(PreviewLinks links)
{
    m_links = std::move(links);
}

void TForm6::setBuiltInPictures()
{
    QStyle *st = style();
    ui->SpeedButton2->setIcon(st->standardIcon(QStyle::SP_DialogApplyButton));
    ui->SpeedButton5->setIcon(st->standardIcon(QStyle::SP_FileDialogListView));
    ui->SpeedButton1->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
}

// ---- Rows ----

void TForm6::ClearRows()
{
    m_rows->clearRows();
}

void TForm6::AddRow(const QString &oldName, const QString &newName)
{
    m_rows->addRow(oldName, newName);
}

void TForm6::AddNotice(const QString &text)
{
    m_rows->addNotice(text);
}

int TForm6::RowCount() const
{
    return m_rows->count();
}

QString TForm6::RowCaption(int row) const
{
    return m_rows->caption(row);
}

QString TForm6::RowNewName(int row) const
{
    return m_rows->newName(row);
}

const QStringList &TForm6::RowNewNames() const
{
    return m_rows->newNames();
}

void TForm6::SortRows()
{
    m_rows->sortByCaption(PreviewSortCollator());
}

QTableView *TForm6::List() const
{
    return ui->ListView1;
}

int TForm6::FirstSelectedRow() const
{
    const QItemSelectionModel *selection = ui->ListView1->selectionModel();
    if (!selection || !selection->hasSelection())
        return -1;
    int first = -1;
    for (const QItemSelectionRange &range : selection->selection()) {
        if (first < 0 || range.top() < first)
            first = range.top();
    }
    return first;
}

// ---- Window state and placement ----

void TForm6::ApplyWindowState()
{
    const Qt::WindowStates others = windowState() & ~kSizedStates;
    setWindowState(m_links.maximizeOption() ? (others | Qt::WindowMaximized) : others);
}

int TForm6::NormalWidth() const
{
    if (windowState() & kSizedStates) {
        const QRect normal = normalGeometry();
        if (normal.isValid())
            return normal.width();
    }
    return width();
}

void TForm6::PlaceBesideEditor(QWidget *editor, bool again)
{
    if (again && (windowState() & kSizedStates))
        return; // a maximised window keeps its state; its normal place was set the first time
    if (windowState() & kSizedStates)
        setWindowState(windowState() & ~kSizedStates);
    const QRect screen = PlacementScreen();
    // Placed by their frames: a window manager's frame is known only once a window is shown,
    // so one whose frame is not known yet is taken to get the other one's.
    const QMargins editorFrame = KnownFrameMargins(editor, this);
    const QMargins ownFrame = KnownFrameMargins(this, editor);
    // A stored width narrower than the buttons need is raised to that.
    const int width = std::max(StoredPreviewWidth(screen.width()), minimumSizeHint().width());
    const SideBySide place = PlaceSideBySide(editor->size().grownBy(editorFrame),
                                             width + ownFrame.left() + ownFrame.right(), screen);
    // No taller than the screen: the Preview window takes the same height.
    const QSize editorOuter =
        editor->size().grownBy(editorFrame).boundedTo(QSize(INT_MAX, place.preview.height()));
    editor->setGeometry(QRect(place.editorPos, editorOuter).marginsRemoved(editorFrame));
    setGeometry(place.preview.marginsRemoved(ownFrame));
}

void TForm6::FollowEditor(QWidget *editor, bool beside)
{
    EditorState &e = editorState();
    if (beside) {
        if (e.CenterEditorWindows) {
            PlaceBesideEditor(editor);
            m_placeAgainBeside = editor->windowHandle() ? editor : nullptr;
            if (m_placeAgainBeside)
                editor->windowHandle()->installEventFilter(this);
            e.CenterEditorWindows = false;
        }
        e.PreviewBesideEditor = true;
        show();
        return;
    }
    m_placeAgainBeside = nullptr;
    if (e.PreviewBesideEditor) {
        const QScreen *primary = QGuiApplication::primaryScreen();
        const QSize screen = primary ? primary->geometry().size() : QSize(1280, 800);
        editor->move((screen.width() - editor->width()) / 2, (screen.height() - editor->height()) / 2);
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
        e.PreviewBesideEditor = false;
    }
    e.CenterEditorWindows = true;
}

void TForm6::CenterOnScreen()
{
    if (windowState() & kSizedStates)
        setWindowState(windowState() & ~kSizedStates);
    move(CentredOnScreen(frameGeometry().size(), PlacementScreen()));
}

// ---- Window events ----

void TForm6::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_shownSinceStored = true;
    if (!event->spontaneous())
        FormShow();
}

void TForm6::FormShow()
{
    ApplyWindowState();
    EditorState &e = editorState();
    if (!e.PreviewLanguageApplied) {
        ApplyLanguage();
        e.PreviewLanguageApplied = true;
    }
    if (!e.PreviewIconsApplied) {
        ApplyIconSet();
        e.PreviewIconsApplied = true;
    }
}

bool TForm6::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Panel1 && event->type() == QEvent::Resize)
        FormResize();
    if (event->type() == QEvent::Expose && m_placeAgainBeside &&
        watched == m_placeAgainBeside->windowHandle() && m_placeAgainBeside->windowHandle()->isExposed()) {
        QWidget *editor = m_placeAgainBeside;
        m_placeAgainBeside = nullptr;
        PlaceBesideEditor(editor, true);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm6::FormResize()
{
    const int width = ui->Panel1->width();
    ui->SpeedButton1->move(width - ui->SpeedButton1->width(), ui->SpeedButton1->y());
    ui->SpeedButton5->move(width / 2, ui->SpeedButton5->y());
    ui->SpeedButton2->move(0, ui->SpeedButton2->y());
}

void TForm6::closeEvent(QCloseEvent *event)
{
    if (m_shownSinceStored) {
        m_shownSinceStored = false;
        FormClose();
    }
    event->accept();
}

void TForm6::FormClose()
{
    // A settings file that cannot be written keeps its old width and says so; the window
    // closes all the same.
    if (mainState().SettingsIni &&
        !SettingsIni().writeInteger(QStringLiteral("Form"), QStringLiteral("PreviewWidth"), NormalWidth()))
        ShowSaveFailure(SettingsIni().fileName());
}

// ---- Buttons ----

void TForm6::SpeedButton2Click()
{
    if (m_links.jobRunning())
        return;
    emit renameRequested();
}

void TForm6::SpeedButton5Click()
{
    // The Options window's OK lists the main window's folder again: not under a running job.
    if (m_links.jobRunning())
        return;
    emit settingsRequested();
}

void TForm6::SpeedButton1Click()
{
    close();
}

// ---- Texts and pictures ----

void TForm6::ApplyLanguage()
{
    m_rows->setHeaderTexts(GetLangText(202), GetLangText(203));
    ui->SpeedButton2->setText(GetLangText(204));
    ui->SpeedButton2->setToolTip(GetLangText(336));
    ui->SpeedButton1->setText(GetLangText(205));
    ui->SpeedButton1->setToolTip(GetLangText(205) + u' ' + GetLangText(35));
    // The texts of the main window's Options button.
    ui->SpeedButton5->setText(GetLangText(12));
    ui->SpeedButton5->setToolTip(GetLangText(332));
    // Each button is as wide as its caption needs (never narrower than designed), then the
    // bar places them again.
    QToolButton *const buttons[] = {ui->SpeedButton2, ui->SpeedButton5, ui->SpeedButton1};
    for (size_t i = 0; i < std::size(buttons); ++i)
        buttons[i]->resize(std::max(m_designedWidths[i], buttons[i]->sizeHint().width()),
                           buttons[i]->height());
    keepButtonsApart();
    FormResize();
}

void TForm6::keepButtonsApart()
{
    // Options stands from the middle of the bar and Close at its right end: the window is never
    // made narrower than the width at which no button covers another.
    const int rename = ui->SpeedButton2->width();
    const int options = ui->SpeedButton5->width();
    const int close = ui->SpeedButton1->width();
    ui->Panel1->setMinimumWidth(2 * std::max(rename, options + close));
}

void TForm6::ApplyIconSet()
{
    const MainState &s = mainState();
    if (s.IconSetName.isEmpty() || !folderExists(s.IconSetFolder))
        return; // the built-in pictures stay
    const auto take = [](QToolButton *button, const std::function<QIcon()> &glyph) {
        if (!glyph)
            return;
        const QIcon icon = glyph();
        if (!icon.isNull())
            button->setIcon(icon);
    };
    take(ui->SpeedButton2, m_links.RenameGlyph);
    take(ui->SpeedButton1, m_links.ExitGlyph);
    take(ui->SpeedButton5, m_links.OptionsGlyph);
}
