#include "placement.h"

#include "helpers.h"

#include <QGuiApplication>
#include <QScreen>

namespace OstrelWindows {

void CenterOnMain(QWidget* dialog)
{
    QSize main;
    if (QWidget* parent = dialog->parentWidget())
        main = parent->window()->size();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        main = screen->availableGeometry().size();
    using Ostrel::TwipsPerPixel;
    const Ostrel::Place p = Ostrel::CenterOnMain(main.width() * TwipsPerPixel, main.height() * TwipsPerPixel,
                                                 dialog->width() * TwipsPerPixel, dialog->height() * TwipsPerPixel);
    dialog->move(Ostrel::Pixels(p.left), Ostrel::Pixels(p.top));
}

} // namespace OstrelWindows
