// The editor's appearance: its design pictures and those of the icon set in use, the context
// help (F1), and the About face with its pictures, texts and buttons.
#include "editor_window.h"

#include "ui_editor_window.h"

#include "editor_host.h"
#include "editor_state.h"
#include "file_system.h"
#include "help_pages.h"
#include "jpeg_image.h"
#include "language_table.h"
#include "main_state.h"

#include <QFile>
#include <QMouseEvent>
#include <QPixmap>
#include <QShortcut>
#include <QStyle>

namespace {

// A click on a picture: the mouse button goes up over it.
class PictureClick : public QObject
{
public:
    PictureClick(QLabel *picture, std::function<void()> clicked)
        : QObject(picture), m_picture(picture), m_clicked(std::move(clicked))
    {
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && m_picture->rect().contains(mouse->position().toPoint()))
                m_clicked();
            return true;
        }
        return false;
    }

private:
    QLabel *m_picture;
    std::function<void()> m_clicked;
};

// One of the About face's JPEG pictures, compiled into the program.
QPixmap aboutPicture(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    return QPixmap::fromImage(decodeJpeg(file.readAll()));
}

// The help page of an operation.
QString contextHelpPage(const QString &operation)
{
    static const std::pair<const char *, const char *> pages[] = {
        {"Removpart", "Remove.htm"}, {"Replapart", "Replace.htm"},     {"Addnewnum", "Insert.htm"},
        {"Changnew", "Change.htm"},  {"Changexten", "Change ext.htm"}, {"Savealls", "Save.htm"},
    };
    for (const auto &[word, page] : pages) {
        if (operation == QLatin1String(word))
            return QString::fromLatin1(page);
    }
    return QStringLiteral("How to use.htm");
}

} // namespace

void TForm1::setUpAppearance()
{
    // The design pictures: the operation buttons show those of the main window's design.
    QStyle *st = style();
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
        {ui->SpeedButton1, QStyle::SP_DirHomeIcon},
        {ui->SpeedButton22, QStyle::SP_DialogCloseButton},
        {ui->SpeedButton24, QStyle::SP_ArrowBack},
    };
    for (const auto &[button, pixmap] : pictures)
        button->setIcon(st->standardIcon(pixmap));

    // The About face.
    ui->Image1->setPixmap(aboutPicture(QStringLiteral(":/about/download.jpg")));
    ui->Image2->setPixmap(aboutPicture(QStringLiteral(":/about/contact.jpg")));
    new PictureClick(ui->Image1, [this] { Image1Click(); });
    new PictureClick(ui->Image2, [this] { Image2Click(); });
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(ui->SpeedButton22, &QToolButton::clicked, this, &TForm1::SpeedButton22Click);
    connect(ui->SpeedButton24, &QToolButton::clicked, this, &TForm1::ck);

    // F1 while the editor is the active window; the Preview and Special string windows have
    // their own.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TForm1::ShowContextHelp);
}

void TForm1::applyAboutTexts()
{
    ui->GroupBox15->setTitle(GetLangText(280));
    ui->GroupBox6->setTitle(GetLangText(282));
    ui->SpeedButton1->setText(GetLangText(272));
    ui->SpeedButton1->setToolTip(GetLangText(340));
    ui->Image1->setToolTip(ui->SpeedButton1->toolTip());
    ui->Image2->setToolTip(GetLangText(288));
    ui->SpeedButton22->setText(GetLangText(205));
    ui->SpeedButton22->setToolTip(GetLangText(mainState().EditorOnlySession ? 289 : 290));
    ui->SpeedButton24->setText(GetLangText(274));
    ui->SpeedButton24->setToolTip(GetLangText(342));
}

void TForm1::ApplyIconSet()
{
    editorState().EditorIconsApplied = true;
    const MainState &s = mainState();
    if (s.IconSetName.isEmpty() || !folderExists(s.IconSetFolder))
        return; // the design pictures stay
    EditorHost &h = host();
    h.loadButtonGlyph(ui->SpeedButton15, QStringLiteral("OK"));
    h.loadButtonGlyph(ui->SpeedButton21, QStringLiteral("Preview"));
    h.loadButtonGlyph(ui->SpeedButton17, QStringLiteral("Back"));
    h.loadButtonGlyph(ui->SpeedButton1, QStringLiteral("Home"));
    using B = EditorHost::Button;
    const std::pair<QToolButton *, B> copies[] = {
        {ui->SpeedButton2, B::Remove}, {ui->SpeedButton3, B::Replace},   {ui->SpeedButton6, B::Insert},
        {ui->SpeedButton7, B::Change}, {ui->SpeedButton8, B::Extension}, {ui->SpeedButton9, B::Save},
        {ui->SpeedButton22, B::Exit},
    };
    for (const auto &[button, which] : copies) {
        const QIcon icon = h.buttonIcon(which);
        if (!icon.isNull())
            button->setIcon(icon);
    }
    ui->SpeedButton24->setIcon(ui->SpeedButton17->icon());
}

void TForm1::ShowContextHelp()
{
    if (ui->Panel11->isHidden())
        return;
    OpenHelpPage(contextHelpPage(mainState().CurrentOperation));
}

void TForm1::SpeedButton22Click()
{
    // Close, then the return to the list (nothing to return from on the About face).
    SpeedButton17Click();
}

void TForm1::SpeedButton1Click()
{
    host().openWebPage(QStringLiteral("index"));
}

void TForm1::Image1Click()
{
    host().openWebPage(QStringLiteral("index"));
}

void TForm1::Image2Click()
{
    host().openWebPage(QStringLiteral("contact"));
}
