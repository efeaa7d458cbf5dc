// The QuickStart guide window.
#include "quickstart_window.h"

#include "ui_quickstart_window.h"

#include "language_table.h"
#include "main_state.h"
#include "name_text.h"
#include "placement.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QLayout>
#include <QMouseEvent>
#include <QUrl>

#include <algorithm>

// The text is split at its first ASCII colon, or at the first fullwidth colon when it has none.
// The heading keeps the colon and the body is trimmed: "Step 1: Open" gives "Step 1:" and "Open".
// A leading colon or no colon leaves the heading empty.
void SplitGuideStep(const QString &text, QString &heading, QString &body)
{
    qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        colon = text.indexOf(QChar(0xFF1A));
    heading.clear();
    if (colon > 0) {
        heading = text.left(colon + 1);
        body = trimBlanks(text.mid(colon + 1));
    } else if (colon == 0) {
        body = trimBlanks(text.mid(1));
    } else {
        body = trimBlanks(text);
    }
}

TForm12::TForm12(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm12>())
{
    ui->setupUi(this);
    // A fixed client area and a title bar with only the close button: the window manager
    // offers no resize, maximise or minimise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    fitToTexts();
    // 200 of 255 makes the window partly see-through.
    setWindowOpacity(200.0 / 255.0);
    setModal(false);
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TForm12::CheckBox1Click);
    // The filter turns a mouse release on Label2 into Label2Click.
    ui->Label2->installEventFilter(this);
}

TForm12::~TForm12() = default;

void TForm12::ApplyGuideTexts()
{
    setWindowTitle(GetLangText(279));
    // Signals are blocked around the text change, so CheckBox1Click cannot run and write the
    // setting.
    ui->CheckBox1->blockSignals(true);
    ui->CheckBox1->setText(GetLangText(327));
    ui->CheckBox1->blockSignals(false);
    QLabel *headings[] = {ui->Label5, ui->Label6, ui->Label7};
    QLabel *bodies[] = {ui->Label1, ui->Label3, ui->Label4};
    // Language texts 17, 18 and 19 fill the three steps. A step without a heading keeps its
    // heading label's earlier text.
    for (int k = 0; k < 3; ++k) {
        QString heading, body;
        SplitGuideStep(GetLangText(17 + k), heading, body);
        if (!heading.isEmpty())
            headings[k]->setText(heading);
        bodies[k]->setText(body);
    }
    fitToTexts();
}

void TForm12::fitToTexts()
{
    // The design size, grown only where a language's texts need more room to stay readable.
    QLayout *texts = layout();
    // Without this, the minimum size would still reflect the old texts.
    texts->invalidate(); // the labels' new texts
    const int width = std::max(343, texts->totalMinimumSize().width());
    // With wrapping labels, the height is taken at the chosen width; the result is never below
    // 216.
    const int height =
        texts->hasHeightForWidth() ? texts->totalHeightForWidth(width) : texts->totalMinimumSize().height();
    setFixedSize(width, std::max(216, height));
}

void TForm12::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows the window system repeats by itself do not run FormShow.
    if (!event->spontaneous())
        FormShow();
}

void TForm12::FormShow()
{
    // Only the first show applies pending texts and centres the window; later shows keep its
    // place.
    if (GuideShownOnce)
        return;
    GuideShownOnce = true;
    if (!GuideTextsApplied) {
        ApplyGuideTexts();
        GuideTextsApplied = true;
    }
    if (!ListArea)
        return;
    move(CentreOver(ListArea(), size()));
}

void TForm12::closeEvent(QCloseEvent *event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TForm12::FormClose()
{
    // Any close of the guide clears GuideAllowed.
    mainState().GuideAllowed = false;
}

void TForm12::CheckBox1Click()
{
    const bool show = ui->CheckBox1->isChecked();
    // The setting is written only when a settings file is open; the signal goes out either way.
    if (mainState().SettingsIni)
        SettingsIni().writeBool(QStringLiteral("Option"), QStringLiteral("Showguide"), show);
    emit showGuideToggled(show);
}

void TForm12::Label2Click()
{
    // The address opened is the one held in Label2's tooltip.
    QDesktopServices::openUrl(QUrl(ui->Label2->toolTip()));
}

bool TForm12::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Label2 && event->type() == QEvent::MouseButtonRelease) {
        Label2Click();
        // Returning true consumes the release, so the label does not handle it further.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
