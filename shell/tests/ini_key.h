// One key's value read from a section of a CFG or settings file.
#pragma once

#include "ini_section.h"

#include <QString>

inline QString KeyIn(const QString& path, const QString& section, const char* name)
{
    Ostrel::KeyTable keys = Ostrel::Keys({name});
    Ostrel::ReadIniSection(path, section, keys);
    return keys[0].value;
}
