/*
 * Brings up the main window as each edition needs and runs the program around it, queuing the
 * start to the event loop and clearing the prompter only after the window is destroyed.
 */
#include "start_up.h"

#include "dialog_prompter.h"
#include "edition.h"
#include "mdi_main.h"
#include "program_application.h"

#include <QStyleFactory>
#include <QTimer>

namespace Ostrel {

void StartProgram(mdiMain& main)
{
    if (!Rules().earlierStartUp) {
        main.MDIForm_Load();
        return;
    }
    // The parent comes up with the screen it holds.
    main.ShowMaximised();
    main.LoadRecordingScreen();
}

void QueueProgramStart(mdiMain& main)
{
    // With main as context, Qt drops the call if the window is gone first.
    QTimer::singleShot(0, &main, [&main] { StartProgram(main); });
}

int RunProgram(int argc, char** argv, Edition edition)
{
    ProgramApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    CurrentEdition = edition;
    DialogPrompter dialogs;
    setPrompter(&dialogs);
    int code = 0;
    {
        mdiMain main;
        QueueProgramStart(main);
        code = app.exec();
    }
    setPrompter(nullptr);
    return code;
}

} // namespace Ostrel
