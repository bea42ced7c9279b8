/*
 * Creates labels and buttons at twip places and centres dialogs over the main window. It works out
 * the position in twips with Ostrel::CenterOnMain and turns it back into pixels.
 */
#include "placement.h"

#include "helpers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace OstrelWindows {

QLabel* PlacedLabel(const QString& text, QWidget* parent, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    PlaceTwips(l, left, top, width, height);
    return l;
}

QPushButton* PlacedButton(const QString& caption, QWidget* parent, int left, int top, int width, int height)
{
    auto* b = new QPushButton(caption, parent);
    PlaceTwips(b, left, top, width, height);
    return b;
}

QLabel* HelpText(const QString& text, QWidget* parent, int left, int top, int width, int height)
{
    QLabel* l = PlacedLabel(text, parent, left, top, width, height);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

void CenterOnMain(QWidget* dialog)
{
    // The size to centre on is the parent's top-level window, or, with no parent, the primary
    // screen's available area.
    QSize main;
    if (QWidget* parent = dialog->parentWidget())
        main = parent->window()->size();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        main = screen->availableGeometry().size();
    using Ostrel::TwipsPerPixel;
    // Sizes are scaled to twips by TwipsPerPixel and the result is brought back through Pixels, so
    // centring works in the same units as the control places.
    const Ostrel::Place p = Ostrel::CenterOnMain(main.width() * TwipsPerPixel, main.height() * TwipsPerPixel,
                                                 dialog->width() * TwipsPerPixel, dialog->height() * TwipsPerPixel);
    dialog->move(Ostrel::Pixels(p.left), Ostrel::Pixels(p.top));
}

} // namespace OstrelWindows
