#include "start_up.h"

#include "edition.h"
#include "mdi_main.h"

namespace Ostrel {

void StartProgram(mdiMain& main)
{
    if (!Rules().earlierStartUp) {
        main.MDIForm_Load();
        return;
    }
    // The parent comes up with the screen it holds.
    main.ShowMaximised();
    main.LoadRecordingScreen();
}

} // namespace Ostrel
