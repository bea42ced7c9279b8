// The project as the recording screen needs it for New Object shots.
#pragma once

#include <QString>

class BenchPrompter;
class frmMain;

// The unit of the shots. The input's records are in units U0 to U49, so the
// next ID of this unit never has records: every shot is a plain New Object,
// never one that asks what to do with an ID in use.
inline const QString ShotUnit = QStringLiteral("SHOTS");

// Opens the site database with a prism, an initialised station, Simulate,
// Auto-Find Unit with the unit ShotUnit that holds the simulated points, and
// a unit field whose default each new object takes; the points table keeps
// its first `keep` records, so that the shots to come fit below the model's
// limit of record numbers.
void prepareShotProject(const QString& site, const QString& table, int keep);

// One New Object through the recording screen's own handler. A message or
// a question on the way ends the run with its text (std::runtime_error): no
// one is there to answer it, and the shot did not go as a person's would.
void shootNewObject(frmMain& frm, const BenchPrompter& prompter);
