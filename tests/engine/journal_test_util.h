// Helpers of the journal, undo, pass and listing tests: trees on disk and their snapshots, a
// recording progress sink, a recording result sink and a recording main list.
#pragma once

#include "job_progress.h"
#include "pass_results.h"
#include "qt_printers.h"
#include "undo_job.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace journal_test {

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The pairs a live part file holds: its bytes up to the unused rest of its mapped piece,
// which reads as NUL bytes.
inline QByteArray partFileBytes(const QString &path)
{
    const QByteArray bytes = readBytes(path);
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

// Every item under root by its path relative to root: a file's content, or "<folder>".
using Tree = std::map<QString, QByteArray>;
inline Tree snapshot(const QString &root)
{
    Tree tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size());
        tree[relative] = it.fileInfo().isDir() ? QByteArray("<folder>") : readBytes(path);
    }
    return tree;
}

// The lines of a text as the undo file holds them.
inline QByteArray crlfLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// A progress sink that records what the job reports; onPump runs at every pump.
struct RecordingProgress : JobProgress
{
    int maximum = -1;
    int position = 0;
    int pumps = 0;
    bool searching = false;
    bool searchingSeen = false;
    QStringList names; // "old -> new" per showNames
    std::function<void()> onPump;

    void setMaximum(int m) override { maximum = m; }
    void setPosition(int p) override { position = p; }
    void step(int by) override { position += by; }
    void showNames(const QString &oldName, const QString &newName) override
    {
        names.append(oldName + QStringLiteral(" -> ") + newName);
    }
    void setSearching(bool s) override
    {
        searching = s;
        searchingSeen = searchingSeen || s;
    }
    void pumpEvents() override
    {
        ++pumps;
        if (onPump)
            onPump();
    }
};

// A pass's results as lines of text.
class RecordingSink : public PassResultSink
{
public:
    QStringList previews; // "old -> new"
    QStringList notes;
    QStringList renamed; // "index: caption"
    QStringList added;
    QStringList failures; // "old -> new"
    int flushes = 0;

    void previewRow(const QString &oldText, const QString &newText) override
    {
        previews << oldText + QStringLiteral(" -> ") + newText;
    }
    void previewNote(const QString &caption) override { notes << caption; }
    void renamedRow(int listIndex, const QString &caption) override
    {
        renamed << QString::number(listIndex) + QStringLiteral(": ") + caption;
    }
    void addListItem(const QString &path) override { added << path; }
    void renameFailed(const QString &oldName, const QString &newName) override
    {
        failures << oldName + QStringLiteral(" -> ") + newName;
    }
    void flush() override { ++flushes; }
};

// The main list as rows of captions, and its status panel.
struct RecordingList : UndoListView
{
    QStringList rows;
    QString status;
    bool cleared = false;

    int lastRowWithCaption(const QString &caption) override { return int(rows.lastIndexOf(caption)); }
    void setRowCaption(int row, const QString &caption) override { rows[row] = caption; }
    void clearList() override
    {
        rows.clear();
        cleared = true;
    }
    void setStatusText(const QString &text) override { status = text; }
};

} // namespace journal_test
