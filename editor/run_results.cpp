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
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void playEndingSound()
{
    if (programOptions().Endsound)
        playSoundFile(mainState().ProgramFolder + QStringLiteral("end.wav"));
}

EditorPassResults::EditorPassResults(EditorHost &host, TForm6 *preview, TForm11 *errors)
    : m_host(host), m_preview(preview), m_errors(errors)
{
}

void EditorPassResults::previewRow(const QString &oldText, const QString &newText)
{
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
    if (!m_errors || m_errors->DoNotDisplay())
        return;
    // The window waits for the user: the pass's hourglass gives way to the arrow meanwhile.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    m_errors->ShowFailure(oldName, newName);
    QApplication::restoreOverrideCursor();
}

void EditorUndoList::buildIndex()
{
    const std::vector<SampleRow> rows = m_host.listRows();
    m_captions.clear();
    m_captions.reserve(rows.size());
    m_rows.clear();
    m_rows.reserve(qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        m_captions.push_back(rows[i].caption);
        m_rows[rows[i].caption].push_back(int(i));
    }
    m_indexed = true;
}

int EditorUndoList::lastRowWithCaption(const QString &caption)
{
    if (!m_indexed)
        buildIndex();
    const auto found = m_rows.constFind(caption);
    if (found == m_rows.constEnd() || found->empty())
        return -1;
    return found->back();
}

void EditorUndoList::setRowCaption(int row, const QString &caption)
{
    m_host.setRowCaption(row, caption);
    if (!m_indexed || row < 0 || size_t(row) >= m_captions.size())
        return;
    // The row leaves its old caption's rows and joins the new caption's, in order.
    QString &old = m_captions[size_t(row)];
    if (auto found = m_rows.find(old); found != m_rows.end()) {
        std::vector<int> &rows = *found;
        rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end());
        if (rows.empty())
            m_rows.erase(found);
    }
    std::vector<int> &rows = m_rows[caption];
    rows.insert(std::lower_bound(rows.begin(), rows.end(), row), row);
    old = caption;
}

void EditorUndoList::clearList()
{
    m_host.clearList();
    m_rows.clear();
    m_captions.clear();
}

void EditorUndoList::setStatusText(const QString &text)
{
    m_host.setStatusText(1, text);
}
