#include <QApplication>
#include <QStyleFactory>

#include "dialog_prompter.h"
#include "mdi_main.h"
#include "start_up.h"
#include "state.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    Ostrel::CurrentEdition = Ostrel::Edition::V11;
    Ostrel::DialogPrompter dialogs;
    Ostrel::setPrompter(&dialogs);
    mdiMain main;
    Ostrel::StartProgram(main);
    const int code = app.exec();
    Ostrel::setPrompter(nullptr);
    return code;
}
