// Running a command whose file or database failure is told to the user,
// after which the program goes on; the texts of such failures.
#pragma once

#include "db/database.h"
#include "prompter.h"
#include "textfile.h"

namespace Ostrel {

// The message of a value that its column refuses while a record is stored.
inline QString WritingError(const QString& what, const QString& description)
{
    return QStringLiteral("Error when writing ") + what + QStringLiteral(": ") + description;
}

// The message of a column of a record that cannot be read.
inline QString ReadingError(const QString& what, const QString& description)
{
    return QStringLiteral("Error when reading ") + what + QStringLiteral(": ") + description;
}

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
