// Opens a serial device with the program's port code and holds it until it
// is killed, as a program killed in the middle of its work holds it.
//   port_holder DEVICE SETTINGS
// prints "open" once the port is open.
#include "serial_port.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto settings = args.size() == 3 ? OstrelWindows::ParseSettings(args[2]) : std::nullopt;
    if (!settings) {
        std::fputs("usage: port_holder DEVICE SETTINGS\n", stderr);
        return 2;
    }
    if (const auto failure = OstrelWindows::port().open(args[1], *settings)) {
        std::fprintf(stderr, "%s\n", qPrintable(*failure));
        return 1;
    }
    std::puts("open");
    std::fflush(stdout);
    return app.exec();
}
