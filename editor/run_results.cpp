// The editor's pass results, the undo's view of the main list, and the hourglass, ending sound
// and names file of a run.
#include "run_results.h"

#include "editor_host.h"
#include "file_manager.h"
#include "main_state.h"
#include "options.h"
#include "preview_window.h"
#include "rename_error_window.h"
#include "sound_player.h"

#include <QApplication>
#include <QDesktopServices>

#include <algorithm>

void DesktopFileOpener::openFile(const QString &path)
{
    QDesktopServices::openUrl(localFileUrl(path));
}

WaitCursor::WaitCursor()
{
    // Qt keeps override cursors on a stack; each WaitCursor pushes one and its destructor pops
    // one, so nested cursors unwind in order.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void playEndingSound()
{
    // The sound file is the program folder text with "end.wav" appended.
    if (programOptions().Endsound)
        playSoundFile(mainState().ProgramFolder + QStringLiteral("end.wav"));
}

EditorPassResults::EditorPassResults(EditorHost &host, TForm6 *preview, TForm11 *errors)
    : m_host(host), m_preview(preview), m_errors(errors)
{
}

void EditorPassResults::previewRow(const QString &oldText, const QString &newText)
{
    // With a null preview window, preview rows are dropped.
    if (m_preview)
        m_preview->AddRow(oldText, newText);
}

void EditorPassResults::previewNote(const QString &caption)
{
    if (m_preview)
        m_preview->AddNotice(caption);
}

void EditorPassResults::renamedRow(int listIndex, const QString &caption)
{
    m_host.setRowCaption(listIndex, caption);
}

void EditorPassResults::addListItem(const QString &path)
{
    m_host.addListItem(path);
}

void EditorPassResults::renameFailed(const QString &oldName, const QString &newName)
{
    // Returns before the cursor is touched, so the hourglass stays when failures are not shown.
    if (!m_errors || m_errors->DoNotDisplay())
        return;
    // The window waits for the user: the pass's hourglass gives way to the arrow meanwhile.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    m_errors->ShowFailure(oldName, newName);
    QApplication::restoreOverrideCursor();
}

void EditorUndoList::buildIndex()
{
    // Example: captions A, B, A, A in rows 0 to 3 give last {A: 3, B: 1} and shared {A: [0, 2,
    // 3]}; B, shown once, has no shared entry.
    const std::vector<SampleRow> rows = m_host.listRows();
    m_last.clear();
    m_shared.clear();
    m_captions.clear();
    m_captions.reserve(rows.size());
    m_last.reserve(qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString &caption = rows[i].caption;
        m_captions.push_back(caption);
        const auto it = m_last.find(caption);
        if (it == m_last.end()) {
            m_last.insert(caption, int(i));
            continue;
        }
        // The first repeat of a caption seeds its shared list with the row stored so far, so the
        // list holds every row of that caption in ascending order.
        std::vector<int> &shared = m_shared[caption];
        if (shared.empty())
            shared.push_back(*it);
        shared.push_back(int(i));
        *it = int(i);
    }
    m_indexed = true;
}

int EditorUndoList::lastRowWithCaption(const QString &caption)
{
    if (!m_indexed)
        buildIndex();
    // The index is built at the first look-up; -1 means no row shows the caption.
    return m_last.value(caption, -1);
}

void EditorUndoList::unindex(int row)
{
    // A caption without a shared list has only this row, so its entry goes. Otherwise the row is
    // removed and the last entry becomes the greatest remaining row. Example: [0, 2, 3] without 3
    // gives [0, 2] with last 2; without 2 after that, [0] with last 0, and the shared list is
    // dropped, because shared lists exist only for captions of two or more rows.
    const QString &old = m_captions[size_t(row)];
    const auto shared = m_shared.find(old);
    if (shared == m_shared.end()) {
        m_last.remove(old);
        return;
    }
    std::vector<int> &rows = *shared;
    rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end());
    m_last[old] = rows.back();
    if (rows.size() == 1)
        m_shared.erase(shared);
}

void EditorUndoList::setRowCaption(int row, const QString &caption)
{
    m_host.setRowCaption(row, caption);
    // The host always gets the caption; the index follows only rows it already holds.
    if (!m_indexed || row < 0 || size_t(row) >= m_captions.size())
        return;
    // The row leaves its old caption's entries and joins the new caption's, in order.
    unindex(row);
    m_captions[size_t(row)] = caption;
    const auto it = m_last.find(caption);
    if (it == m_last.end()) {
        m_last.insert(caption, row);
        return;
    }
    std::vector<int> &rows = m_shared[caption];
    if (rows.empty())
        rows.push_back(*it);
    // The sorted insert keeps the order. Example: A shown only by row 5, row 2 takes A: the shared
    // list becomes [5], then [2, 5], and the last entry stays 5.
    rows.insert(std::lower_bound(rows.begin(), rows.end(), row), row);
    *it = rows.back();
}

void EditorUndoList::clearList()
{
    // m_indexed stays set: the empty index matches the emptied list.
    m_host.clearList();
    m_last.clear();
    m_shared.clear();
    m_captions.clear();
}

void EditorUndoList::setStatusText(const QString &text)
{
    m_host.setStatusText(1, text);
}
