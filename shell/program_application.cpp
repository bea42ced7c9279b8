#include "program_application.h"

#include "db/database.h"
#include "prompter.h"
#include "reporting.h"
#include "textfile.h"

namespace Ostrel {

QString EscapedFailureText(const QString& cause)
{
    return FailureText(CommandNotCompleted, cause);
}

// The event counts as not handled; its receiver stays as the command left it.
bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    QString cause;
    try {
        return QApplication::notify(receiver, event);
    } catch (const Dao::Error& e) {
        cause = e.description();
    } catch (const FileError& e) {
        cause = e.message();
    } catch (const std::exception& e) {
        cause = QString::fromUtf8(e.what());
    }
    MsgBox(EscapedFailureText(cause), Buttons::OK, Icon::Exclamation);
    return false;
}

} // namespace Ostrel
