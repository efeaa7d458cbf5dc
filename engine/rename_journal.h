// The rename journal: the pairs of paths (new, then old) of the renames since the last save,
// kept in memory and mirrored into a part file as they happen; its save as the undo file, and
// the recovery of a part file left by a program that was killed before it could save.
#pragma once

#include "job_progress.h"
#include "journal_pairs.h"
#include "safe_rename.h"
#include "text_file.h"

#include <QString>
#include <QStringList>

#include <functional>

// Names inside the undo folder (the data folder's "Undos/").
QString UndoFolderOf(const QString &dataFolder);
// The undo file "rollback.rbk" in an undo folder.
QString UndoFilePath(const QString &undoFolder);

// The journal of the renames since the last save. Every move a rename makes is put into
// "rollback.<pid>.part" in the undo folder before it happens, marked as intended, and marked
// done right after it, with the file locked (flock) for as long as this process keeps it
// open; so when the program is killed before the save, the next start finds an unlocked
// part file, settles an intended move against the disk and makes the moves the undo file.
// The records are copied into a shared mapping of the file (no system call per record; the
// pages are the file's, so they outlive a killed process), whose unused rest reads as NUL
// bytes; where no mapping can be made they are written one by one. The part file is removed
// by a save; a journal destroyed with unsaved pairs leaves it, cut to its pairs, for that
// recovery.
//
// A record is two lines ending in CR LF, the path after the move and the path before it; an
// intended move has "?" in place of the "/" that starts the first line. A folder the pass
// made is a record whose two lines are both the folder's path, ending in "/"; a folder the
// pass started from by its path (see JournalRecorder::recordBase) is the same with "!" in
// place of the first "/". No move is made before its record is in the part file: when a
// record cannot be written there (a full disk, a data folder that cannot be written), the
// move is refused and recordFailure() says why.
class RenameJournal : public JournalRecorder, private RenameSteps
{
public:
    // The undo folder (a "/" is added where it lacks one); while it is empty no part file is
    // started and the journal cannot be saved.
    explicit RenameJournal(const QString &undoFolder = QString());
    ~RenameJournal() override;
    RenameJournal(const RenameJournal &) = delete;
    RenameJournal &operator=(const RenameJournal &) = delete;

    // Records one successful rename. A path holding CR, LF or NUL cannot stand in the
    // line-based undo file: such a pair is refused (not recorded, counted in refusedCount);
    // the run never renames such items. A rename whose moves were reported through
    // renameSteps() is in the part file already; any other pair is put there now.
    void recordRename(const QString &newPath, const QString &oldPath) override;
    void recordRename(const QString &newFolder, const QString &newName, const QString &oldFolder,
                      const QString &oldName) override;
    // Each rename asks for the steps anew: the pair it then records is in the part file
    // through its moves.
    RenameSteps *renameSteps() override
    {
        m_moved = false;
        m_moves = 0;
        m_movesSafe = true;
        return this;
    }
    bool folderStarting(const QString &folder) override;
    void folderEnded(bool made) override;
    bool recordBase(const QString &folder) override;
    QString recordFailure() const override;

    // Two lines per pair, in the order of the renames: new path, old path.
    QStringList lines() const;
    bool isEmpty() const { return m_filePairs == 0 && m_pairs.empty(); }
    // The folders the journal's passes started from by their paths.
    const QStringList &bases() const { return m_pairs.bases(); }
    int pairCount() const { return int(m_filePairs + m_pairs.size()); }
    // The pairs as the undo file holds them, piece by piece (see writeTextPieces): those of
    // the part file as it holds them, then those kept in memory. Valid while the journal is
    // not changed.
    TextPieces undoPieces() const;
    int refusedCount() const { return m_refused; }

    QString undoFolder() const { return m_undoFolder; }
    // Sets the undo folder once the program knows its data folder; before any pair is recorded.
    void setUndoFolder(const QString &undoFolder);
    QString undoFilePath() const { return UndoFilePath(undoFolder()); }
    // The part file of this process ("rollback.<pid>.part"), open or not.
    QString partFilePath() const;

    // After a save: forgets the pairs and removes the part file.
    void clearSaved();

private:
    bool moveStarting(SystemPathParts from, SystemPathParts to) override;
    void moveEnded(bool moved) override;
    // Puts a record (after, before) at the end of the part file, its first character replaced
    // by mark ('?' intended, '!' a base) unless mark is 0; false, with errno set, when it could
    // not be written (the part file then holds the records before it, and takes no more).
    bool appendRecord(SystemPathParts after, SystemPathParts before, char mark);
    // The part file takes no more records, for the reason `error`.
    void partFailed(int error);
    // The intended record at the end becomes done, or is taken back.
    void settleIntended(bool done);
    bool openPartFile();
    void dropPartFile();
    // Maps (more of) the part file so that `needed` bytes fit; false when it cannot.
    bool growMapping(qint64 needed);
    // Ends the mapping and cuts the file to the pairs.
    void unmapPartFile();

    // The pairs' bytes in the part file: the mapping's, else read back.
    QByteArray partBytes() const;

    QString m_undoFolder;
    // The pairs are kept in the part file, which holds the same bytes; only those recorded once
    // it took no more (or with none) are kept here, after those it holds.
    qsizetype m_filePairs = 0;
    JournalPairs m_pairs;
    int m_refused = 0;
    int m_fd = -1;
    QString m_partPath;
    qint64 m_partSize = 0;
    bool m_partFailed = false;
    int m_partError = 0;
    char *m_map = nullptr;
    qint64 m_mapSize = 0;
    bool m_mapFailed = false;
    qint64 m_intended = -1;      // where the intended record starts; -1 when none is open
    bool m_moved = false;        // moves were recorded since the last recordRename
    int m_moves = 0;             // moves started since renameSteps()
    bool m_movesSafe = true;     // every one of them was fit for a line
    QString m_folderPending;     // the folder of an open folderStarting
    QByteArrayView m_safeFolder; // the last folder bytes seen fit for a line (owned by the renamer)
};

// The program's journal; its undo folder is set where the program learns its data folder.
RenameJournal &renameJournal();
// Drops the program's journal (its part file stays when it holds unsaved pairs), for tests.
void resetRenameJournal();

// Saves the journal as the undo file, replacing the previous one as a whole (a link of its name
// is replaced, never written through), and leaves it read-only (write bits off); the folders
// the pass started from go to the roots file beside it first. Then clears the journal and
// removes its part file. A journal
// without pairs (a pass that renamed nothing) only removes its part file and leaves the
// previous undo file as it was. Returns false when the file could not be written: the
// previous undo file, the journal and its part file are then left as they were, and the
// caller shows an Error box "Could not save the file: " + journal.undoFilePath().
bool SaveRenameJournal(RenameJournal &journal);
// The same for the program's journal.
bool SaveRenameJournal();
// Saves the program's journal when it holds pairs, before anything that reads the undo file
// or starts another job (the Undo button, a pass, a names save, the close); true when nothing
// was pending or the save succeeded.
bool SavePendingRenameJournal();

// Replaces the undo file by the lines through the text-file writer and leaves it read-only;
// false when the file could not be written whole.
bool writeUndoFile(const QString &path, const QStringList &lines);
// The roots file beside the undo file: the folders the pass started from by their paths, one
// a line, so that the undo enters the folders below them as the pass did.
QString UndoRootsFile(const QString &undoFile);
// Writes the roots file (removes it when there are none); false when it could not be written.
bool writeUndoRoots(const QString &undoFile, const QStringList &roots);

// Whether the undo folder and the data folder holding it are the user's (or root's) own and
// no one else may write them: only then are the undo and journal files read, as another
// user's lines would make the undo rename what they name.
bool UndoFolderTrusted(const QString &undoFolder);

// Sets or clears the write bits of a file (the undo file is read-only between saves).
bool setFileReadOnly(const QString &path, bool readOnly);

// The recovery at start-up.
struct JournalRecovery
{
    int partFilesSeen = 0;    // part files that no live process holds
    int recoveredPairs = 0;   // complete pairs made into the undo file (0: none)
    QString recoveredFrom;    // the part file they came from
    bool writeFailed = false; // the undo file could not be written; the part file stays
};
// Part files in the undo folder that no live process holds (their flock can be taken) are
// what a killed program left; they are read only from a trusted undo folder
// (UndoFolderTrusted). The newest of them that holds at least one complete pair (two
// lines, each ending in CR LF) becomes the undo file, unless the undo file is newer than it
// (a later pass was saved since); only complete pairs are taken, and an intended move only
// when the disk shows it happened (its new path exists and its old one does not; a folder
// to be made: it exists). The bases it holds become the roots file. Part files without a pair
// and older ones are removed, and so are the text writer's temporary files left in the undo
// and data folders by a program killed while it saved. Run once at start, after the undo
// folder exists and before any pass.
JournalRecovery RecoverRenameJournal(const QString &undoFolder);

// The complete pairs at the start of a part file's bytes: lines ending in CR LF, taken two by
// two; a trailing unpaired or unterminated line, and anything from a line that is empty or
// holds a stray CR, LF or NUL on, is left out. An intended pair (its first line starts with
// "?") is taken, with its "/" back, when happened(after, before) says the move was made; no
// happened: never. A pair that names no plain absolute path (IsPlainAbsolutePath) is left out;
// a base record (its first line starts with "!") goes to bases, when given.
using MoveHappened = std::function<bool(const QByteArray &after, const QByteArray &before)>;
QStringList CompletePairLines(const QByteArray &data, const MoveHappened &happened = {},
                              QStringList *bases = nullptr);

// The pairs of a part file's bytes one by one, as CompletePairLines takes them; the move out
// of a temporary name (a change of letter case on its way) joins the move into it, so an item
// has one pair.
class PartPairs
{
public:
    // The bytes must stay where they are while the pairs are read.
    PartPairs(QByteArrayView data, MoveHappened happened, QStringList *bases = nullptr);
    // The next pair (the path after the move, the path before it); false after the last.
    bool next(QByteArray &after, QByteArray &before);

private:
    // The next record taken, with its "/" back; false at the end of the complete records.
    bool nextRecord(QByteArray &after, QByteArray &before);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    bool m_ended = false;
    MoveHappened m_happened;
    QStringList *m_bases;
    bool m_pending = false;
    QByteArray m_pendingAfter, m_pendingBefore;
};
