// Text files read and written line by line (settings, registry store, hand-over, undo,
// history, listing and language files).
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

// The encodings a line file is read in and written back in.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE };

// The most a reader takes of a file, by its kind. A larger file cannot be read.
// Settings, the registry store and the input history: a few megabytes.
inline constexpr qint64 kTextFileLimit = 4 * 1024 * 1024;
// The whole of the chosen language file (the choice reads only the headers): room for any
// table of texts.
inline constexpr qint64 kLanguageFileLimit = 32 * 1024 * 1024;
// Files listing the items of a run (the undo file): a million items, two full paths of some
// 500 bytes each.
inline constexpr qint64 kItemListFileLimit = qint64(1) << 30;
// The items a file manager hands to a new instance: a few hundred thousand paths.
inline constexpr qint64 kHandOverFileLimit = qint64(64) << 20;

// Reads the lines of a text file. A byte-order mark (UTF-8, UTF-16 LE or BE) decides the
// encoding; without one the file is UTF-8, read by decodeSystemText (and written back by
// encodeSystemText), so a line keeps every byte of a name that is not valid UTF-8. Lines may
// end in CR LF, LF or CR; a final line without an end still counts, a final line end adds no
// empty line. Returns false when the file cannot be read (lines is then empty). Only a
// regular file (or a link to one) of at most maxBytes is read; a FIFO, a device or a socket
// is opened without waiting for it and refused, so such a file standing where a file is
// expected never blocks or floods a reader.
bool readTextLines(const QString &fileName, QStringList &lines, qint64 maxBytes = kTextFileLimit);
// The same, also telling the encoding the file was read in (Utf8 for a file without a mark).
bool readTextLines(const QString &fileName, QStringList &lines, TextEncoding &encoding,
                   qint64 maxBytes = kTextFileLimit);

// Reads only the first lines of a regular text file, as readTextLines reads them: up to
// maxLines lines, from at most the first 64 KiB (a longer line is cut there). The rest of the
// file is never read, so a large file costs no more than a small one. False when the file
// cannot be read.
bool readFirstTextLines(const QString &fileName, int maxLines, QStringList &lines);

// As readTextLines, but a file that does not exist reads as no lines and succeeds; only a
// file that exists and cannot be read (no permission, an I/O error, a folder, no regular
// file, larger than maxBytes) fails.
bool readTextLinesIfPresent(const QString &fileName, QStringList &lines, qint64 maxBytes = kTextFileLimit);

// Reads a text file's lines as readTextLines does, each handed to line() as the bytes it
// holds in UTF-8 (so a large file is never held whole, and no line becomes text the caller
// does not want); ended tells whether a line end followed it (only the last line may lack
// one). A UTF-8 byte-order mark is skipped; a UTF-16 file is read whole and its lines given
// in UTF-8. False when the file cannot be read, as readTextLines.
using TextLineSink = std::function<void(QByteArrayView line, bool ended)>;
bool readTextLineBytes(const QString &fileName, qint64 maxBytes, const TextLineSink &line);

// Writes UTF-8 without a byte-order mark, CR LF after every line, the last one included.
// The file is replaced as a whole: written beside it, synced, then renamed over it, so a
// failed write (a full disk, a quota) leaves the old file as it was. A line holding CR, LF
// or NUL is refused (it would turn into other lines) and nothing is written. A symbolic
// link keeps pointing to the file it names, which is replaced. Returns false on failure.
bool writeTextLines(const QString &fileName, const QStringList &lines);
// The same in the given encoding; every encoding but Utf8 starts with its byte-order mark.
bool writeTextLines(const QString &fileName, const QStringList &lines, TextEncoding encoding);

// Makes a file's bytes piece by piece for writeTextPieces: appends the next piece to out (empty
// when called) and returns false once nothing more follows.
using TextPieces = std::function<bool(QByteArray &out)>;
// About the size of a piece that a writer makes at a time.
inline constexpr qsizetype kTextPieceSize = 64 * 1024;
// The pieces of UTF-8 lines, CR LF after each, as writeTextLines writes them (lines must outlive
// the pieces).
TextPieces utf8LinePieces(const QStringList &lines);
// Replaces the file as writeTextLines does, with the bytes next() makes as they stand, so a
// large file is never held whole.
bool writeTextPieces(const QString &fileName, const TextPieces &next);
// The same, but a symbolic link of that name is itself replaced by the file, never written
// through (for files the program alone keeps, whose name another user must not redirect).
bool replaceTextPieces(const QString &fileName, const TextPieces &next);
// Removes the new files a writer killed while it wrote left in the folder (no writer holds
// them and they are older than a minute).
void removeStaleTemporaries(const QString &folder);

// Reads a text file, lets change() edit its lines and writes them back, under a lock that
// every other process doing the same honours (flock on "<file>.lock" beside it), so two
// programs changing one file lose none of each other's changes. A missing file reads as no
// lines; a file that cannot be read (see readTextLines) is never written, nor is a lock file
// made beside a FIFO or a device. change() returns whether it changed anything; nothing is
// written otherwise. Returns false when the file could not be read, locked or written.
bool updateTextLines(const QString &fileName, const std::function<bool(QStringList &lines)> &change);

// Whether text can stand in a line-based file as one line: it holds no CR, LF or NUL.
bool fitsOnOneLine(const QString &text);

// Splits text into lines the same way readTextLines does.
QStringList splitTextLines(const QString &text);
