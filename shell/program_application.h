// The application object of both programs. An error that escapes the
// handler of an event (a menu command, a button, a timer, a queued call) is
// told in one message, and the program goes on in the state that the
// command's own rollback left. Commands still report their own failures:
// this is the last net, under all of them.
#pragma once

#include <QApplication>

namespace Ostrel {

class ProgramApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// The message of a failure that escaped a command: the program's sentence,
// then the cause.
QString EscapedFailureText(const QString& cause);

} // namespace Ostrel
