// The Plot menu: the layers of the plot window and the All item.
#include "mdi_main.h"

#include "frm_main.h"
#include "frm_plot.h"
#include "guards.h"
#include "shell_edition.h"
#include "state.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using namespace Ostrel;

// Points, Units and Datums are checkable layers; All is not. Ctrl+P is given only under the
// edition's plotAndGridShortcuts.
void mdiMain::buildPlotMenu()
{
    mnuPlot = menuBar()->addMenu(QStringLiteral("&Plot"));
    mnuViewPoints = mnuPlot->addAction(QStringLiteral("&Points"), this, &mdiMain::mnuViewPoints_Click);
    mnuViewUnits = mnuPlot->addAction(QStringLiteral("&Units"), this, &mdiMain::mnuViewUnits_Click);
    mnuViewDatums = mnuPlot->addAction(QStringLiteral("&Datums"), this, &mdiMain::mnuViewDatums_Click);
    for (QAction* a : {mnuViewPoints, mnuViewUnits, mnuViewDatums})
        a->setCheckable(true);
    mnuViewAll = mnuPlot->addAction(QStringLiteral("&All"), this, &mdiMain::mnuViewAll_Click);
    if (ShellEdition().plotAndGridShortcuts)
        mnuViewAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
}

namespace {

// The database guard comes first; the points table guard is asked only when that one passes and
// the edition sets plotNeedsPointsTable.
bool plotGuardsPass()
{
    if (!GuardsPass({{Guard::Database, QStringLiteral("Open database before performing this operation")}}))
        return false;
    return !ShellEdition().plotNeedsPointsTable
        || GuardsPass({{Guard::PointsTable, QStringLiteral("Open points table before performing this operation")}});
}

} // namespace

void mdiMain::mnuViewPoints_Click() { plotLayer(PlotLayers::Points); }
void mdiMain::mnuViewUnits_Click() { plotLayer(PlotLayers::Units); }
void mdiMain::mnuViewDatums_Click() { plotLayer(PlotLayers::Datums); }

void mdiMain::mnuViewAll_Click()
{
    // plotLayers decides the next step. The refresh runs even when the guards refuse.
    if (plotGuardsPass())
        actOnPlot(plotLayers.all());
    RefreshFromState();
}

void mdiMain::plotLayer(PlotLayers::Layer layer)
{
    if (plotGuardsPass())
        actOnPlot(plotLayers.toggle(layer));
    RefreshFromState();
}

void mdiMain::actOnPlot(PlotLayers::Next next)
{
    // Unload never creates the window; it only unloads one that exists and is loaded.
    // ShowAndRedraw shows the window, then falls through to Redraw, which sets the scale before
    // plotting.
    switch (next) {
    case PlotLayers::Next::Unload:
        if (plot && plot->isLoaded())
            plot->Unload();
        break;
    case PlotLayers::Next::ShowAndRedraw:
        plotWindow().ShowWindow();
        [[fallthrough]];
    case PlotLayers::Next::Redraw:
        plotWindow().SetScale();
        plotWindow().PlotPoints();
        break;
    }
}

frmPlot& mdiMain::plotWindow()
{
    // The window is made once and shares plotLayers with the menu. Its unload refreshes the shell
    // state, and a request for the datums layer goes through the same guards and toggle as the
    // Datums menu item.
    if (!plot) {
        plot = new frmPlot(*frm, plotLayers, mdiArea);
        connect(plot, &frmPlot::unloaded, this, &mdiMain::RefreshFromState);
        connect(plot, &frmPlot::datumsLayerWanted, this, &mdiMain::mnuViewDatums_Click);
    }
    return *plot;
}
