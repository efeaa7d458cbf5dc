// Icon sets: choosing the set and loading its pictures.
#include "icon_sets.h"

#include "file_system.h"
#include "language_table.h"
#include "main_state.h"
#include "options.h"
#include "prompter.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace {

// Bitmaps that hold a normal and a disabled picture side by side.
bool hasTwoImages(const QString &name)
{
    return name == QLatin1String("Undo") || name == QLatin1String("Delete") ||
           name == QLatin1String("FolderBack");
}

} // namespace

bool ChooseIconSet()
{
    MainState &s = mainState();
    s.IconSetName = SettingsIni().readString(OptionSection(), IconOptionKey(), QString());
    if (s.IconSetName.isEmpty())
        return false;
    s.IconSetFolder = s.ProgramFolder + QStringLiteral("Icons/") + s.IconSetName + u'/';
    if (!folderExists(s.IconSetFolder)) {
        s.IconSetName.clear();
        s.IconSetFolder.clear();
        return false;
    }
    return true;
}

bool LoadGlyph(QToolButton *button, const QString &name)
{
    const QString path = mainState().IconSetFolder + name + QStringLiteral(".bmp");
    if (!button || !QFileInfo(path).isFile()) // a FIFO or a device would block the start
        return true;
    const QPixmap picture(path);
    if (picture.isNull())
        return false; // not a picture: the button keeps the one it has
    QIcon icon;
    if (hasTwoImages(name) && picture.width() >= 2) {
        const int half = picture.width() / 2;
        icon.addPixmap(picture.copy(0, 0, half, picture.height()), QIcon::Normal);
        icon.addPixmap(picture.copy(half, 0, half, picture.height()), QIcon::Disabled);
    } else {
        icon.addPixmap(picture);
    }
    button->setIcon(icon);
    return true;
}

void LoadGlyphs(const std::vector<GlyphRequest> &glyphs)
{
    QStringList broken;
    for (const auto &[button, name] : glyphs) {
        if (!LoadGlyph(button, name))
            broken.append(mainState().IconSetFolder + name + QStringLiteral(".bmp"));
    }
    if (!broken.isEmpty())
        showMessage(GetLangText(AddedText::IconPicturesNotRead).arg(u'\n' + broken.join(u'\n')),
                    GetLangText(296), BoxIcon::Error);
}
