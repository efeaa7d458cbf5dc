// Reading and writing line-oriented text files.
#include "text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool readTextLines(const QString &fileName, QStringList &lines)
{
    TextEncoding encoding;
    return readTextLines(fileName, lines, encoding);
}

bool readTextLines(const QString &fileName, QStringList &lines, TextEncoding &encoding)
{
    lines.clear();
    encoding = TextEncoding::Utf8;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;

    const auto found = QStringConverter::encodingForData(data);
    if (found == QStringConverter::Utf8)
        encoding = TextEncoding::Utf8Bom;
    else if (found == QStringConverter::Utf16LE)
        encoding = TextEncoding::Utf16LE;
    else if (found == QStringConverter::Utf16BE)
        encoding = TextEncoding::Utf16BE;
    QStringDecoder decoder(found.value_or(QStringConverter::Utf8), QStringConverter::Flag::Default);
    QString text = decoder.decode(data);
    if (!text.isEmpty() && text.at(0) == QChar(0xFEFF))
        text.remove(0, 1);
    lines = splitTextLines(text);
    return true;
}

bool writeTextLines(const QString &fileName, const QStringList &lines)
{
    return writeTextLines(fileName, lines, TextEncoding::Utf8);
}

bool writeTextLines(const QString &fileName, const QStringList &lines, TextEncoding encoding)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    QStringConverter::Encoding target = QStringConverter::Utf8;
    if (encoding == TextEncoding::Utf16LE)
        target = QStringConverter::Utf16LE;
    else if (encoding == TextEncoding::Utf16BE)
        target = QStringConverter::Utf16BE;
    const QStringConverter::Flags flags =
        encoding == TextEncoding::Utf8 ? QStringConverter::Flag::Default : QStringConverter::Flag::WriteBom;
    QStringEncoder encoder(target, flags);
    const QByteArray data = encoder.encode(text);
    if (file.write(data) != data.size())
        return false;
    return file.commit();
}
