// The project as the recording screen needs it for New Object shots.
#pragma once

#include <QString>

// Opens the site database with a prism, an initialised station, Simulate,
// Auto-Find Unit with a unit U1 that holds the simulated points, and a unit
// field whose default each new object takes; the points table keeps its
// first `keep` records, so that the shots to come fit below the model's
// limit of record numbers.
void prepareShotProject(const QString& site, const QString& table, int keep);
