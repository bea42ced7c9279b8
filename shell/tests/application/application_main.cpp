// The main of the tests of the programs' application object: as the shared
// test main, but inside the programs' own application object, so that every
// event goes through its wall.
#include "program_application.h"
#include "test_run.h"

int main(int argc, char** argv)
{
    return Ostrel::RunTests(argc, argv, [](int& count, char** arguments) {
        return std::make_unique<Ostrel::ProgramApplication>(count, arguments);
    });
}
