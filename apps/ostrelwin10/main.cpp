// ostrelwin10: the earlier edition (1.0) of the program, from the same code.
#include "start_up.h"

int main(int argc, char** argv)
{
    return Ostrel::RunProgram(argc, argv, Ostrel::Edition::V10);
}
