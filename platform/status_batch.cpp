// Reading a batch of entries' status on a few threads.
#include "status_batch.h"

#include "system_calls.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Below this many names the threads cost more than they save.
constexpr size_t kThreadedFrom = 1024;
// The status calls of one folder stop gaining beyond a few threads.
constexpr unsigned kMostThreads = 4;

} // namespace

void StatusBatch::add(const char *name, size_t length)
{
    m_starts.push_back(m_names.size());
    m_names.append(name, length + 1);
}

QByteArrayView StatusBatch::name(size_t i) const
{
    const size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_names.size();
    return QByteArrayView(m_names.data() + m_starts[i], qsizetype(end - m_starts[i] - 1));
}

void StatusBatch::clear()
{
    m_names.clear();
    m_starts.clear();
}

StatusBatch::Result StatusBatch::statusOf(int dirFd, const char *name)
{
    Result r;
    struct stat st;
    if (systemCalls().fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        // An entry removed since the folder was listed is simply gone.
        r.state = errno == ENOENT ? Result::Gone : Result::Failed;
        return r;
    }
    r.state = Result::Read;
    r.take(st, name[0] == '.');
    return r;
}

void StatusBatch::readRange(int dirFd, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        m_results[i] = statusOf(dirFd, m_names.data() + m_starts[i]);
}

void StatusBatch::read(int dirFd)
{
    const size_t n = m_starts.size();
    m_results.assign(n, Result());
    const unsigned threads =
        n < kThreadedFrom ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    // Helper k reads the k-th part; this thread the first part, and the rest from where no
    // helper could be started.
    std::vector<std::thread> helpers;
    helpers.reserve(threads); // no growth once a thread runs
    size_t unread = n;
    for (unsigned k = 1; k < threads; ++k) {
        const size_t from = n * k / threads, to = n * (k + 1) / threads;
        try {
            helpers.emplace_back([this, dirFd, from, to] { readRange(dirFd, from, to); });
        } catch (const std::system_error &) {
            unread = from;
            break;
        }
    }
    readRange(dirFd, 0, n / threads);
    readRange(dirFd, unread, n);
    for (std::thread &helper : helpers)
        helper.join();
}
