/*
 * Centres a dialog over its parent's window, or over the primary screen's free area when it has no
 * parent.
 */
#include "twips.h"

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
    // Sizes are scaled by 15 into the units Ostrel::CenterOnMain takes, and the result is divided
    // by 15 to get back.
    const Ostrel::Place p = Ostrel::CenterOnMain(main.width() * 15, main.height() * 15,
                                                 dialog->width() * 15, dialog->height() * 15);
    dialog->move(p.left / 15, p.top / 15);
}

} // namespace OstrelWindows
