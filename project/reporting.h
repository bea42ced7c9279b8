// Running a command whose file or database failure is told to the user,
// after which the program goes on.
#pragma once

#include "db/database.h"
#include "prompter.h"
#include "textfile.h"

namespace Ostrel {

// True when the command ran to its end.
template <typename Command>
bool ReportingFailures(Command command)
{
    try {
        command();
        return true;
    } catch (const FileError& e) {
        MsgBox(e.message(), Buttons::OK, Icon::Exclamation);
    } catch (const Dao::Error& e) {
        MsgBox(e.description(), Buttons::OK, Icon::Exclamation);
    }
    return false;
}

} // namespace Ostrel
