// The end of the refusal of a site database that the other edition made: the
// way on that it names, as the running edition words it.
#pragma once

#include <QString>

inline const QString EarlierEditionsWayOn = QStringLiteral(
    " It was made by the earlier edition of the program: open its project with ostrelwin10 (./ostrelwin10.sh), or "
    "open a project of this edition with File > Open CFG or the recent files in the File menu.");
inline const QString CurrentEditionsWayOn = QStringLiteral(
    " It was made by the current edition of the program: open its project with ostrelwin (./ostrel.sh start), or "
    "open a project of this edition with File > Open CFG or the recent files in the File menu.");
