// The main of the test programs: the tests run inside a QApplication.
#include "test_run.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return Ostrel::RunTests(argc, argv, [](int& count, char** arguments) {
        return std::make_unique<QApplication>(count, arguments);
    });
}
