// An entry's status from the answer of a status call.
#include "entry_status.h"

#include <sys/stat.h>

void EntryStatus::take(const struct stat &st, bool hidden)
{
    isFolder = S_ISDIR(st.st_mode);
    isHidden = hidden;
    isSystem = !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode));
    size = isFolder ? 0 : qint64(st.st_size);
    modifiedSecs = qint64(st.st_mtim.tv_sec);
    modifiedNsecs = int(st.st_mtim.tv_nsec);
}
