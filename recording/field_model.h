// Look-ups in the field model of the open CFG.
#pragma once

#include "state.h"

#include <algorithm>

namespace Ostrel {

// The index of the first field of that name (any case); 0 when there is none.
inline int FieldIndexOf(const QString& name)
{
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i)
        if (FieldName[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

} // namespace Ostrel
