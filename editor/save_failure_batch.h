// Reporting files the program could not save. A step that fails to write a file the user
// should know about notes its path; inside a batch (such as the return to the list) the
// paths are gathered and shown in one Error box when the batch ends, so the steps after
// the failure still run.
#pragma once

#include <QString>
#include <QStringList>

// Shows "Could not save the file: " and the path at once, or adds the path to the running
// batch.
void noteSaveFailure(const QString &path);

class SaveFailureBatch
{
public:
    SaveFailureBatch();
    // Shows one Error box naming every path noted while the batch lived, if any.
    ~SaveFailureBatch();
    SaveFailureBatch(const SaveFailureBatch &) = delete;
    SaveFailureBatch &operator=(const SaveFailureBatch &) = delete;

private:
    SaveFailureBatch *m_outer;
    QStringList m_paths;

    friend void noteSaveFailure(const QString &path);
};
