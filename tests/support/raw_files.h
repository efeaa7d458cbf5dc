// Files named by their raw bytes, written and read without any text decoding in between, for
// tests with names that are not valid UTF-8.
#pragma once

#include <QByteArray>

#include <fcntl.h>
#include <unistd.h>

// Creates or replaces the file with the bytes; false when that failed.
inline bool writeAt(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return ok;
}

// The file's first 256 bytes; "<unreadable>" when it cannot be opened or read.
inline QByteArray readAt(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray("<unreadable>");
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return n < 0 ? QByteArray("<unreadable>") : QByteArray(buffer, int(n));
}
