// The plot window: the open site in plan, side or front view, with the
// layers of the Plot menu (points, units, datums), a grid, an overlay of
// another table, the marker of the current point and of the last
// measure-only shot. It stands beside the recording screen as a child of
// the main window; the window object lives as long as the program, so its
// extents and overlay outlive a closing.
//
// It reads through queries of its own and never moves the record that the
// recording screen shows and edits; only a pick (a click on a point) makes
// a record current, through the recording screen. It follows the project
// notice: it rescales and redraws once a change of the points, the points
// table, the units, the datums or the whole project is done.
#pragma once

#include "beside_screen.h"
#include "plot_geometry.h"
#include "plot_layers.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class DropDownBox;
class PlotCanvas;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QRadioButton;
class frmMain;

class frmPlot : public QWidget {
    Q_OBJECT
public:
    // screen: the recording screen that shows a picked point and gets the
    // keys passed on; layers: the Plot menu's check marks, read at every
    // redraw; area: the main window's MDI area (none: a window of its own).
    frmPlot(frmMain& screen, Ostrel::PlotLayers& layers, QMdiArea* area = nullptr);
    ~frmPlot() override;

    // Public operations. SetScale and PlotPoints load the window when it is
    // not loaded (it then stays hidden until shown).
    void SetScale();
    void PlotPoints();
    void ShowWindow();
    // Closes the window as its close box does.
    void Unload();
    bool isLoaded() const { return loaded; }

    // The recording screen showed a record: the marker stands on it and the
    // caption names it, while the points layer is on.
    void MarkShownRecord();
    // The marker of the last measure-only shot: shown after one (the plot
    // is then rescaled and redrawn, whatever the layers), hidden after a
    // stored shot.
    void ShowXShot();
    void HideXShot();

    // The user's actions, as the window's controls and mouse call them.
    void PlotArea_MouseDown(Qt::MouseButton button, QPointF at);
    void PlotArea_MouseMove(Qt::MouseButtons buttons, QPointF at);
    void PlotArea_MouseUp(Qt::MouseButton button, QPointF at);
    void DatumLabel_MouseDown(int index, QPoint inLabel);
    void View_Click();
    void Grid_Click();
    void txtGridSize_Click();
    void DatumNames_Click();
    void txtOverlay_DropDown();
    void txtOverlay_Click();
    // The keys the window passes to the recording screen; true when used.
    bool Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift);

    Ostrel::PlotView view() const;

    // Controls
    QCheckBox *Grid, *DatumNames, *KeepScale;
    // The grid size: a list of sizes, or in the earlier edition a box to type
    // it into (the other is null).
    QComboBox* txtGridSize = nullptr;
    QLineEdit* GridSize = nullptr;
    QLabel *lblMetres, *lblOverlays;
    DropDownBox* txtOverlay;
    std::array<QRadioButton*, 3> View{};
    QLabel* lblScale;
    std::array<QLabel*, 3> legendLabel{};   // none in the earlier edition
    PlotCanvas* PlotArea;
    QFrame* Frame1;
    QLabel *lblX, *lblY, *lblUnit;
    QLineEdit *txtX, *txtY, *txtUnit;
    std::vector<QLabel*> DatumLabel;   // one per datum while Label Datums is checked

    // Window state
    Ostrel::PlotExtents extents;
    Ostrel::ViewBox viewBox;
    QString overlayTable;              // "": no overlay
    int lineWidth = 2;                 // 1 after the first zoom box until the window opens again

signals:
    // The window closed: the Plot menu's marks were cleared.
    void unloaded();
    // Label Datums was checked while the datums layer is off.
    void datumsLayerWanted();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildGridSize();
    void buildLegend();
    void buildFrame1();
    void Form_Load();
    void Form_Unload();
    void ensureLoaded();
    void placeWindow();
    void designState();
    void followNotice();
    void afterProjectChanged();
    void redrawAndRescale();
    bool layer(Ostrel::PlotLayers::Layer l) const { return layers.shown[l]; }
    // The points layer is on and there is a points table to draw.
    bool pointsShown() const;
    std::optional<double> gridStep() const;
    void removeDatumLabels();
    void labelDatums(const std::vector<std::pair<QString, QPointF>>& datums);
    void showReadOut(QPointF at);
    void dragBand(Qt::MouseButtons buttons, QPointF at);
    void zoom(QPointF at);
    void pick(QPointF at);
    void dropLabel(QPointF at);
    void markPoint(QPointF at);
    // A failure is told once, until a redraw succeeds again.
    void tell(const QString& failure);

    frmMain& screen;
    Ostrel::PlotLayers& layers;
    QMdiArea* area;
    QPointer<QMdiSubWindow> frame;
    bool loaded = false;
    Ostrel::RefreshOnce refresh{this, [this] { afterProjectChanged(); }};
    bool siteChanged = false;          // more than the points changed since the last refresh
    bool failureTold = false;
    // Interaction
    QPointF zoomStart, zoomLast;
    bool plotPressed = false, zoomBandShown = false, rightClickPending = false;
    int labelDragging = -1;            // the dragged datum label, or -1
    QPointF labelGrab;                 // the grab point from the label's top-left, in pixels
};
