// ostrelwin: the current edition (1.1) of the program.
#include "start_up.h"

int main(int argc, char** argv)
{
    return Ostrel::RunProgram(argc, argv, Ostrel::Edition::V11);
}
