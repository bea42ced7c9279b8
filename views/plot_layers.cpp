/*
 * Turns clicks on the Plot menu into changes to the shown flags and the All caption, and tells the
 * window whether to redraw, show or unload.
 */
#include "plot_layers.h"

#include "views_edition.h"

namespace Ostrel {

PlotLayers::Next PlotLayers::toggle(Layer layer)
{
    if (!shown[layer]) {
        shown[layer] = true;
        allCaption = QStringLiteral("None");
        return Next::ShowAndRedraw;
    }
    shown[layer] = false;
    // Finds the other two layers by index modulo 3: hiding Units (1) checks Datums (2) and Points
    // (0).
    const bool othersShown = shown[(layer + 1) % 3] || shown[(layer + 2) % 3];
    allCaption = othersShown ? QStringLiteral("None") : QStringLiteral("All");
    return othersShown ? Next::Redraw : Next::Unload;
}

PlotLayers::Next PlotLayers::all()
{
    if (QString(allCaption).remove(u'&') == QLatin1String("All")) {
        shown.fill(true);
        allCaption = QStringLiteral("&None");
        return Next::ShowAndRedraw;
    }
    unloaded();
    return Next::Unload;
}

void PlotLayers::unloaded()
{
    shown.fill(false);
    allCaption = ViewsEdition().allCaptionAfterClose;
}

} // namespace Ostrel
