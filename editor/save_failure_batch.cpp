// Save failures gathered while a batch runs.
#include "save_failure_batch.h"

#include "save_failure.h"

namespace {

SaveFailureBatch *g_batch = nullptr;

void showFailure(const QStringList &paths)
{
    ShowSaveFailure(paths.join(u'\n'));
}

} // namespace

void noteSaveFailure(const QString &path)
{
    if (!g_batch) {
        showFailure({path});
        return;
    }
    if (!g_batch->m_paths.contains(path))
        g_batch->m_paths.append(path);
}

SaveFailureBatch::SaveFailureBatch() : m_outer(g_batch)
{
    g_batch = this;
}

SaveFailureBatch::~SaveFailureBatch()
{
    g_batch = m_outer;
    if (m_paths.isEmpty())
        return;
    // A batch inside another one hands its paths on to it.
    if (m_outer) {
        for (const QString &path : m_paths)
            noteSaveFailure(path);
        return;
    }
    showFailure(m_paths);
}
