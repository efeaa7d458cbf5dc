// Where the editor sends what a pass and an undo produce: the Preview window's rows, the main
// list's rows (through the editor's host), and the Rename Error window; and what a run shows
// around it: the hourglass, the ending sound and the names file opened.
#pragma once

#include "names_listing.h"
#include "pass_results.h"
#include "undo_job.h"

#include <QHash>
#include <QString>

#include <vector>

class EditorHost;
class TForm6;
class TForm11;

// Opens the names file in the user's text editor.
class DesktopFileOpener : public FileOpener
{
public:
    void openFile(const QString &path) override;
};

// The hourglass for as long as it lives.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The ending sound, unless the option "Play the ending sound" is off.
void playEndingSound();

class EditorPassResults : public PassResultSink
{
public:
    // preview: where preview rows go; errors: the Rename Error window (none: failures are only
    // counted).
    EditorPassResults(EditorHost &host, TForm6 *preview, TForm11 *errors);

    void previewRow(const QString &oldText, const QString &newText) override;
    void previewNote(const QString &caption) override;
    void renamedRow(int listIndex, const QString &caption) override;
    void addListItem(const QString &path) override;
    void renameFailed(const QString &oldName, const QString &newName) override;

private:
    EditorHost &m_host;
    TForm6 *m_preview;
    TForm11 *m_errors;
};

// The main list as the undo sees it. The rows are looked up by caption through an index made
// at the first look-up and kept up to date as captions change, so an undo of many items does
// not search the list once per item.
class EditorUndoList : public UndoListView
{
public:
    explicit EditorUndoList(EditorHost &host) : m_host(host) {}

    int lastRowWithCaption(const QString &caption) override;
    void setRowCaption(int row, const QString &caption) override;
    void clearList() override;
    void setStatusText(const QString &text) override;

private:
    void buildIndex();

    // The row leaves its caption's entries of the index.
    void unindex(int row);

    EditorHost &m_host;
    bool m_indexed = false;
    // The last row of each caption; captions that more than one row shows (rare: a list does
    // not hold one item twice) also have all their rows, in ascending order.
    QHash<QString, int> m_last;
    QHash<QString, std::vector<int>> m_shared;
    std::vector<QString> m_captions;
};
