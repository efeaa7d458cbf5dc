// Text files read and written line by line (hand-over, undo, history, listing, language files).
#pragma once

#include <QString>
#include <QStringList>

// The encodings a line file is read in and written back in.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE };

// Reads the lines of a text file. A byte-order mark (UTF-8, UTF-16 LE or BE) decides the
// encoding; without one the file is UTF-8. Lines may end in CR LF, LF or CR; a final line
// without an end still counts, a final line end adds no empty line. Returns false when the
// file cannot be read (lines is then empty).
bool readTextLines(const QString &fileName, QStringList &lines);
// The same, also telling the encoding the file was read in (Utf8 for a file without a mark).
bool readTextLines(const QString &fileName, QStringList &lines, TextEncoding &encoding);

// Writes UTF-8 without a byte-order mark, CR LF after every line, the last one included.
// The file is replaced as a whole (written beside it, then renamed), so a failed write
// never leaves it half written. Returns false on failure.
bool writeTextLines(const QString &fileName, const QStringList &lines);
// The same in the given encoding; every encoding but Utf8 starts with its byte-order mark.
bool writeTextLines(const QString &fileName, const QStringList &lines, TextEncoding encoding);

// Splits text into lines the same way readTextLines does.
QStringList splitTextLines(const QString &text);
