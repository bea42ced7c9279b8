// The Plot menu's state: which layers the plot shows (the check marks of
// Points, Units and Datums) and what the All item does next (its caption).
#pragma once

#include <QString>
#include <array>

namespace Ostrel {

struct PlotLayers {
    enum Layer { Points, Units, Datums };
    // What the plot window is to do after a click.
    enum class Next { Redraw, ShowAndRedraw, Unload };

    std::array<bool, 3> shown{};
    QString allCaption = QStringLiteral("&All");

    // A layer item: shows a hidden layer, hides a shown one; the plot closes
    // when no layer is left.
    Next toggle(Layer layer);
    // The All item: every layer shown, or (while it reads None) none.
    Next all();
    // The plot window closed, however that came about.
    void unloaded();
};

} // namespace Ostrel
