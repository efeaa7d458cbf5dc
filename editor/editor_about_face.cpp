// The About face: its pictures (clicked as links), texts and buttons.
#include "editor_about_face.h"

#include "ui_editor_about_face.h"

#include "editor_host.h"
#include "jpeg_image.h"
#include "language_table.h"
#include "main_state.h"

#include <QFile>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>

namespace {

// A click on a picture: the mouse button goes up over it.
class PictureClick : public QObject
{
public:
    // The filter is created as a child of the label, so Qt deletes it with the label. This is why
    // the constructor's bare `new PictureClick` needs no other owner.
    PictureClick(QLabel *picture, std::function<void()> clicked)
        : QObject(picture), m_picture(picture), m_clicked(std::move(clicked))
    {
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every mouse release on the picture is consumed, whatever the button. Only a left-button
        // release still inside the label's rectangle counts as a click, so dragging off the
        // picture before releasing cancels the click.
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

// One of the JPEG pictures, compiled into the program.
QPixmap aboutPicture(const QString &resource)
{
    // A missing or unreadable resource gives a null pixmap, which leaves the label empty. The
    // bytes are decoded by decodeJpeg, not by QPixmap's own loader.
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    return QPixmap::fromImage(decodeJpeg(file.readAll()));
}

} // namespace

AboutFace::AboutFace(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::AboutFace>())
{
    ui->setupUi(this);
    QStyle *st = style();
    ui->SpeedButton1->setIcon(st->standardIcon(QStyle::SP_DirHomeIcon));
    ui->SpeedButton22->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
    ui->SpeedButton24->setIcon(st->standardIcon(QStyle::SP_ArrowBack));
    ui->Image1->setPixmap(aboutPicture(QStringLiteral(":/about/download.jpg")));
    ui->Image2->setPixmap(aboutPicture(QStringLiteral(":/about/contact.jpg")));
    new PictureClick(ui->Image1, [this] { Image1Click(); });
    new PictureClick(ui->Image2, [this] { Image2Click(); });
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &AboutFace::SpeedButton1Click);
    // Close and Back forward to the functions given to setLinks. setLinks must therefore run
    // before these buttons or the pictures are clicked; calling an empty std::function throws
    // std::bad_function_call.
    connect(ui->SpeedButton22, &QToolButton::clicked, this, [this] { m_links.Close(); });
    connect(ui->SpeedButton24, &QToolButton::clicked, this, [this] { m_links.Back(); });
}

AboutFace::~AboutFace() = default;

void AboutFace::applyLanguage()
{
    ui->GroupBox15->setTitle(GetLangText(280));
    ui->GroupBox6->setTitle(GetLangText(282));
    ui->SpeedButton1->setText(GetLangText(272));
    ui->SpeedButton1->setToolTip(GetLangText(340));
    // The first picture reuses the Home button's hint, since both open the "index" page.
    ui->Image1->setToolTip(ui->SpeedButton1->toolTip());
    ui->Image2->setToolTip(GetLangText(288));
    ui->SpeedButton22->setText(GetLangText(205));
    // The Close hint differs between an editor-only session (text 289) and a session with the main
    // window (text 290).
    ui->SpeedButton22->setToolTip(GetLangText(mainState().EditorOnlySession ? 289 : 290));
    ui->SpeedButton24->setText(GetLangText(274));
    ui->SpeedButton24->setToolTip(GetLangText(342));
}

QToolButton *AboutFace::HomeButton() const
{
    return ui->SpeedButton1;
}

void AboutFace::applyIconSet(EditorHost &host, const QIcon &back)
{
    // An icon set with no Exit picture gives a null icon, and the Close button then keeps the
    // standard close icon set in the constructor. The Back button's icon is replaced every time.
    const QIcon exit = host.buttonIcon(EditorHost::Button::Exit);
    if (!exit.isNull())
        ui->SpeedButton22->setIcon(exit);
    ui->SpeedButton24->setIcon(back);
}

void AboutFace::SpeedButton1Click()
{
    // The Home button and the first picture both open the "index" page.
    m_links.OpenWebPage(QStringLiteral("index"));
}

void AboutFace::Image1Click()
{
    m_links.OpenWebPage(QStringLiteral("index"));
}

void AboutFace::Image2Click()
{
    m_links.OpenWebPage(QStringLiteral("contact"));
}
