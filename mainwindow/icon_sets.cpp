// Icon sets: replaceable toolbar pictures, one bitmap file per button.
#include "main_window.h"

#include "ui_main_window.h"

#include "file_system.h"
#include "main_state.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

namespace {

struct Glyph
{
    const char *file;
    QToolButton *Ui::TForm4::*button;
};

// Bitmaps that hold a normal and a disabled picture side by side.
bool hasTwoImages(const QString &name)
{
    return name == QLatin1String("Undo") || name == QLatin1String("Delete") || name == QLatin1String("FolderBack");
}

} // namespace

void TForm4::LoadIconSet()
{
    MainState &s = mainState();
    s.IconSetName = SettingsIni().readString(QStringLiteral("Option"), QStringLiteral("Icon"), QString());
    if (s.IconSetName.isEmpty())
        return; // pictures loaded earlier in this run stay until the next start
    s.IconSetFolder = s.ProgramFolder + QStringLiteral("Icons/") + s.IconSetName + u'/';
    if (!folderExists(s.IconSetFolder)) {
        s.IconSetName.clear();
        s.IconSetFolder.clear();
        return;
    }
    const Glyph glyphs[] = {
        {"Remove", &Ui::TForm4::SpeedButton1},     {"Replace", &Ui::TForm4::SpeedButton2},
        {"Insert", &Ui::TForm4::SpeedButton6},     {"Change", &Ui::TForm4::SpeedButton7},
        {"Extension", &Ui::TForm4::SpeedButton8},  {"Save", &Ui::TForm4::SpeedButton9},
        {"Undo", &Ui::TForm4::SpeedButton10},      {"Exit", &Ui::TForm4::SpeedButton11},
        {"Folder", &Ui::TForm4::SpeedButton3},     {"Files", &Ui::TForm4::SpeedButton4},
        {"Delete", &Ui::TForm4::SpeedButton14},    {"Tools", &Ui::TForm4::SpeedButton30},
        {"About", &Ui::TForm4::SpeedButton5},      {"FAQ", &Ui::TForm4::SpeedButton13},
        {"FolderUp", &Ui::TForm4::SpeedButton15},  {"FolderBack", &Ui::TForm4::SpeedButton16},
        {"Access", &Ui::TForm4::SpeedButton17},
    };
    for (const Glyph &g : glyphs)
        LoadButtonGlyph((*ui).*(g.button), QString::fromLatin1(g.file));
}

void TForm4::LoadButtonGlyph(QToolButton *button, const QString &name)
{
    const QString path = mainState().IconSetFolder + name + QStringLiteral(".bmp");
    if (!QFileInfo::exists(path))
        return;
    const QPixmap picture(path);
    if (picture.isNull())
        return; // not a picture: the button keeps the one it has
    QIcon icon;
    if (hasTwoImages(name) && picture.width() >= 2) {
        const int half = picture.width() / 2;
        icon.addPixmap(picture.copy(0, 0, half, picture.height()), QIcon::Normal);
        icon.addPixmap(picture.copy(half, 0, half, picture.height()), QIcon::Disabled);
    } else {
        icon.addPixmap(picture);
    }
    button->setIcon(icon);
}
