// How every test program runs: headless, with private settings and data
// folders, inside an application object so that widgets, timers and serial
// ports work, and from the program's start values before each test.
#pragma once

#include <QCoreApplication>
#include <functional>
#include <memory>

namespace Ostrel {

// Makes the application object the tests run in (argc is kept by reference).
using ApplicationMaker = std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)>;

int RunTests(int& argc, char** argv, const ApplicationMaker& makeApplication);

} // namespace Ostrel
