// Folders held open by a handle, so that what is done in a folder stays in it whatever happens
// to its path meanwhile: a walk enters each subfolder from the handle of the folder whose
// listing named it, never through a link, and lists and renames relative to that handle. The
// path is kept for showing and for the journal only; it is never resolved again.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <memory>
#include <sys/stat.h>
#include <vector>

// A name's bytes for a system call, NUL-terminated, without a heap allocation for names of
// ordinary length. Empty for a name the system cannot take (a NUL, a surrogate that stands for
// no byte).
class NameBytes
{
public:
    explicit NameBytes(QStringView name);
    QByteArrayView view() const { return QByteArrayView(m_bytes.data(), m_size); }
    const char *data() const { return m_bytes.data(); }

private:
    QVarLengthArray<char, 1024> m_bytes;
    qsizetype m_size = 0;
};

// The information of an entry by its own name (a final link is not followed), for a path of
// any length; false, with errno set, when it cannot be read.
bool statEntry(const QByteArray &path, struct stat &info);

class OpenFolder;
using FolderHandle = std::shared_ptr<const OpenFolder>;

class OpenFolder
{
public:
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    // Opens the folder at path, as the user named it (links on the way are followed); a path
    // longer than the system takes at once is opened one level at a time. Null, with errno
    // set, when it is no folder or cannot be opened.
    static FolderHandle open(const QString &path);
    // Opens the subfolder `name` of this folder without following a link: null, with errno
    // set (ELOOP, ENOTDIR, ENOENT ...), when name is not a folder by its own name.
    FolderHandle child(QStringView name) const;
    // The same for a path below this folder (its levels separated by "/", ending in "/" or
    // not): each level in turn, none through a link.
    FolderHandle below(QStringView relative) const;
    // Makes the subfolder `name` (mode 0777 less the umask); false with errno when it cannot.
    bool makeChild(QStringView name) const;
    // The status of the entry `name` here, a link's own; false with errno when it cannot be read.
    bool statOf(QStringView name, struct stat &info) const;

    int fd() const { return m_fd; }
    // The folder's path as the walk reached it, ending in "/".
    const QString &path() const { return m_path; }
    // The same as the system's bytes.
    const QByteArray &pathBytes() const { return m_bytes; }
    // Whether the folder's entries can be listed (a folder that may only be passed through is
    // held for renames only).
    bool listable() const { return m_listable; }

private:
    OpenFolder(int fd, QString path, QByteArray bytes, bool listable);

    int m_fd;
    QString m_path;
    QByteArray m_bytes;
    bool m_listable;
};

// Opens folders by their paths for many operations in turn, the last few staying open. A
// folder at or below one of the bases (folders a run started from, as the user named them) is
// opened from the base's handle one level at a time, never through a link below the base; any
// other folder by its path.
class FolderPaths
{
public:
    // The bases, each ending in "/"; the longest that holds a folder is taken.
    void setBases(const QStringList &bases);
    // The open folder of that path (ending in "/"); null, with errno set, when it cannot be
    // opened.
    FolderHandle open(const QString &folder);
    // The item `name` of folder was moved: handles of it and of folders below it are dropped;
    // an empty folder drops every handle.
    void forgetBelow(QStringView folder, QStringView name);
    // The same for a name given as the system's bytes (made text only where a handle below the
    // folder is held).
    void forgetBelow(QStringView folder, QByteArrayView name);

private:
    struct Slot
    {
        QString path;
        FolderHandle handle;
    };
    FolderHandle opened(const QString &folder);
    void keep(const QString &folder, const FolderHandle &handle);

    QStringList m_bases;
    Slot m_slots[4];
    int m_next = 0;
};
