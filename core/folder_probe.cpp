// The folder probe.
#include "folder_probe.h"

#include "file_system.h"
#include "main_state.h"

namespace {

struct Probe
{
    int mode;
    QString firstFile;
    QString firstFolder;
    bool searchedAll = true;
};

// Returns true when the probe is finished. The folder is named by its text and by its bytes,
// which the walk extends by each subfolder's name instead of encoding every path again.
bool search(Probe &probe, const QString &folder, const QByteArray &systemFolder)
{
    MainState &s = mainState();
    FolderReader reader;
    if (!reader.openAt(systemFolder)) {
        probe.searchedAll = false;
        return false;
    }
    EntryInfo entry;
    while (reader.next(entry)) {
        s.FolderProbeEmpty = false;
        const QString path = folder + entry.name;
        if (entry.isFolder) {
            if (probe.firstFolder.isEmpty())
                probe.firstFolder = path;
            if (probe.mode == 2)
                return true;
            if (probe.mode == 3 && search(probe, path + u'/', systemFolder + systemPath(entry.name) + '/'))
                return true;
        } else {
            if (probe.firstFile.isEmpty())
                probe.firstFile = path;
            ++s.ProbeCount;
            if (probe.mode == 3)
                return true;
            if (s.ProbeCount > 30)
                return true;
        }
    }
    // An entry that could not be read (no permission, an I/O error) may be a file.
    if (!reader.complete())
        probe.searchedAll = false;
    return false;
}

// The first file of one folder and its files counted up to the probe's limit, by one reading
// of its names: the first in the folder's order is the least, found without putting every
// name in order.
void firstFile(Probe &probe, const QString &folder, const QByteArray &systemFolder)
{
    MainState &s = mainState();
    FolderReader reader;
    QByteArray first;
    bool found = false;
    const bool opened = reader.scanKinds(systemFolder, [&](QByteArrayView name, bool isFolder) {
        s.FolderProbeEmpty = false;
        if (isFolder)
            return true;
        if (s.ProbeCount < 11)
            ++s.ProbeCount;
        if (!found || compareFolderOrder(name, first) < 0) {
            first = name.toByteArray();
            found = true;
        }
        return true;
    });
    probe.searchedAll = opened && reader.complete();
    if (found)
        probe.firstFile = folder + decodeSystemName(first);
}

} // namespace

QString ProbeFolder(const QString &folder, int mode, bool *searchedAll)
{
    mainState().ProbeCount = 0;
    Probe probe{mode, QString(), QString()};
    const QString start = withTrailingSlash(folder);
    if (mode == 1)
        firstFile(probe, start, systemPath(start));
    else
        search(probe, start, systemPath(start));
    if (searchedAll)
        *searchedAll = probe.searchedAll;
    switch (mode) {
    case 1:
        return probe.firstFile;
    case 2:
        return probe.firstFolder;
    case 3:
        return probe.firstFile;
    default:
        return QString();
    }
}
