#include <QApplication>
#include <QMainWindow>

#include "state.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Ostrel::CurrentEdition = Ostrel::Edition::V11;
    QMainWindow w;
    w.setWindowTitle("Ostrel");
    w.showMaximized();
    return app.exec();
}
