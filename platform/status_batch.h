// The status of many entries of one folder at once: the names gathered in a batch, their
// status calls spread over a few threads when the batch is large (the calls on one folder run
// side by side in the kernel), the results read back in the order the names came.
#pragma once

#include "entry_status.h"

#include <QByteArrayView>

#include <string>
#include <vector>

#include <sys/types.h>

class StatusBatch
{
public:
    // What the status call said of one entry: whether it could be read, and then its status.
    struct Result : EntryStatus
    {
        enum State : unsigned char { Read, Gone, Failed };
        State state = Failed;
    };

    // The status of one entry of the open folder dirFd, without following a final link.
    static Result statusOf(int dirFd, const char *name);

    // The names a batch holds before it is read.
    static constexpr size_t kCapacity = 4096;

    void add(const char *name, size_t length);
    bool full() const { return m_starts.size() >= kCapacity; }
    size_t size() const { return m_starts.size(); }
    // Reads the status of every name, relative to the open folder dirFd, without following a
    // final link.
    void read(int dirFd);
    QByteArrayView name(size_t i) const;
    const Result &result(size_t i) const { return m_results[i]; }
    void clear();

private:
    void readRange(int dirFd, size_t from, size_t to);

    std::string m_names; // each name followed by a NUL, as the status call takes it
    std::vector<size_t> m_starts;
    std::vector<Result> m_results;
};
