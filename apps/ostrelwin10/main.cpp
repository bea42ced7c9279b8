// ostrelwin10: the earlier edition (1.0) of the program, from the same code,
// with the handlers and windows that only that edition has.
#include "earlier_edition_extras.h"
#include "start_up.h"

int main(int argc, char** argv)
{
    Ostrel::InstallEarlierEditionExtras();
    return Ostrel::RunProgram(argc, argv, Ostrel::Edition::V10);
}
