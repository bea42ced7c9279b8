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

// A failure while what is written, as WritingError tells it. Another
// program holding the database is no fault of what was written: that
// failure goes on as it is, for the command to say what it did not do.
[[noreturn]] inline void ThrowWritingError(const QString& what, const Dao::Error& e)
{
    if (e.inUse())
        throw e;
    throw Dao::Error(WritingError(what, e.description()));
}

// A failure told as WritingError tells it (a value its column refused).
inline bool IsWritingError(const Dao::Error& e)
{
    return e.description().startsWith(QLatin1String("Error when writing "));
}

// The message of a column of a record that cannot be read.
inline QString ReadingError(const QString& what, const QString& description)
{
    return QStringLiteral("Error when reading ") + what + QStringLiteral(": ") + description;
}

// What could not be done, said the same way wherever it happens.
inline const QString CfgNotSaved = QStringLiteral("The CFG file could not be saved");
inline const QString ProjectNotOpened = QStringLiteral("The project could not be opened");
inline const QString SettingsNotSaved = QStringLiteral("The settings file could not be saved");
inline const QString PointsNotRead = QStringLiteral("The points could not be read");
inline const QString CommandNotCompleted = QStringLiteral("The command could not be completed");
// A change of the site database refused: what was not done, and so whether
// anything was stored.
inline const QString ShotNotStored = QStringLiteral("The shot was not stored");
inline const QString ShotNotTaken = QStringLiteral("No shot was taken; nothing was stored");
inline const QString ChangeNotStored = QStringLiteral("The change was not stored");

// What could not be done, with the system's text as its cause.
inline QString FailureText(const QString& what, const QString& cause)
{
    return what.isEmpty() ? cause : what + QStringLiteral(": ") + cause;
}

// A change of stored records that was not made, told once: a value its
// column refused in the words of WritingError, any other failure (another
// program holding the database, a full disk) as ChangeNotStored and why.
inline void TellChangeNotStored(const Dao::Error& e)
{
    MsgBox(IsWritingError(e) ? e.description() : FailureText(ChangeNotStored, e.cause()), Buttons::OK,
           Icon::Exclamation);
}

// True when the command ran to its end. A failure is told as what could not
// be done followed by its cause: the file's path and the system's text, or
// the database's cause.
template <typename Command>
bool ReportingFailures(const QString& what, Command command)
{
    try {
        command();
        return true;
    } catch (const FileError& e) {
        MsgBox(FailureText(what, e.message()), Buttons::OK, Icon::Exclamation);
    } catch (const Dao::Error& e) {
        MsgBox(FailureText(what, e.cause()), Buttons::OK, Icon::Exclamation);
    }
    return false;
}

} // namespace Ostrel
