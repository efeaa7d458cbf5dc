// Icon sets: replaceable toolbar pictures, one bitmap file per button, in a sub-folder of the
// program's "Icons/" folder.
#pragma once

#include <QString>

#include <utility>
#include <vector>

class QToolButton;

// A button and the name of its picture file in an icon set.
using GlyphRequest = std::pair<QToolButton *, QString>;

// Takes the icon set named by the settings key [Option] Icon into IconSetName and
// IconSetFolder; both are cleared when the set's folder is missing. False when no set is in
// use; pictures loaded earlier in this run then stay until the next start.
bool ChooseIconSet();

// Puts the picture IconSetFolder + name + ".bmp" on the button. A missing file or one that is
// no picture leaves the button's picture; the pictures of Undo, Delete and FolderBack hold
// the normal and the disabled picture side by side. False when the file is there but could
// not be read as a picture.
bool LoadGlyph(QToolButton *button, const QString &name);
// Loads the pictures in order as LoadGlyph does, then names in one Error box every file that
// is there but could not be read as a picture; their buttons keep their own pictures.
void LoadGlyphs(const std::vector<GlyphRequest> &glyphs);
