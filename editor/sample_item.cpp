// The sample item of the editing scope. Not built yet: no sample is found.
#include "sample_item.h"

QString FindSampleItem()
{
    return QString();
}
