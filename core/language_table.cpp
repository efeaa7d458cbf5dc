// Looking up a text by number in the loaded language file and the built-in table.
#include "language_table.h"

#include "main_state.h"
#include "text_file.h"

// Removes characters with codes up to 32 at both ends, as the table's texts are trimmed.
static QString trimmed(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QString LookupTableText(const QStringList &lines, int number)
{
    if (lines.isEmpty())
        return QString();
    const QString key = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
    const int start = lines.size() - 5 > number ? number + 4 : 0;
    for (int i = start; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.size() >= 4 && QStringView(line).mid(1, 3) == key)
            return trimmed(line.mid(5));
    }
    return QString();
}

const QStringList &BuiltInTextLines()
{
    static const QStringList lines = [] {
        QStringList l;
        readTextLines(QStringLiteral(":/english_table.txt"), l);
        return l;
    }();
    return lines;
}

QString GetLangText(int number)
{
    QString text = LookupTableText(mainState().LanguageLines, number);
    if (text.isEmpty())
        text = LookupTableText(BuiltInTextLines(), number);
    if (text.isEmpty())
        text = QStringLiteral("{missing text %1}").arg(number, 3, 10, QLatin1Char('0'));
    return text;
}

namespace {

// The one table of the added texts' names.
constexpr struct
{
    AddedText text;
    const char *name;
} kAddedTexts[] = {
    {AddedText::JournalNotWritten, "journal-not-written"},
    {AddedText::UndoFolderOpen, "undo-folder-open"},
    {AddedText::IconPicturesNotRead, "icon-pictures-not-read"},
    {AddedText::BuiltInIcons, "built-in-icons"},
};

// The text of the line "[name]..." in a table; "" when there is none or it is empty.
QString lookupNamedText(const QStringList &lines, const QString &name)
{
    const QString key = u'[' + name + u']';
    for (const QString &line : lines) {
        if (line.startsWith(key))
            return trimmed(line.mid(key.size()));
    }
    return QString();
}

} // namespace

QString AddedTextName(AddedText text)
{
    for (const auto &row : kAddedTexts) {
        if (row.text == text)
            return QString::fromLatin1(row.name);
    }
    return QString();
}

QList<AddedText> AllAddedTexts()
{
    QList<AddedText> all;
    for (const auto &row : kAddedTexts)
        all.append(row.text);
    return all;
}

QString GetLangText(AddedText added)
{
    const QString name = AddedTextName(added);
    QString text = lookupNamedText(mainState().LanguageLines, name);
    if (text.isEmpty())
        text = lookupNamedText(BuiltInTextLines(), name);
    if (text.isEmpty())
        text = QStringLiteral("{missing text ") + name + u'}';
    return text;
}
