/*
 * Keeps the Screens object that project code reaches through screens(); until one is set, a
 * default does only the data part of each call.
 */
#include "screens.h"

#include "records.h"
#include "state.h"

namespace Ostrel {

void Screens::ClearDBfields() { ClearDatabaseModel(); }
void Screens::UpDatePointNo() { RenumberRecords(); }

namespace {
Screens defaultScreens;
Screens* current = &defaultScreens;
}

Screens& screens() { return *current; }
// A null pointer puts the default back, so screens() always has an object to return.
void setScreens(Screens* s) { current = s ? s : &defaultScreens; }

} // namespace Ostrel
