/*
 * Shows the site as a square plot beside the recording screen, in Plan, Side or Front view, with
 * check boxes, an overlay list and a cursor read-out below. The window is loaded on first use:
 * ensureLoaded runs Form_Load, which resets every control and sizes the window. SetScale gathers
 * the extents from the shown layers and PlotPoints draws within them, so a new scale takes both
 * calls in that order. Database failures pass through guarded and tell, which reports only the
 * first until a draw succeeds. Project notices go through a RefreshOnce. The mouse handlers share
 * press, band and label-drag state that decides whether a release zooms, picks or drops a label.
 */
#include "frm_plot.h"

#include "beside_screen.h"
#include "current_record.h"
#include "db/database.h"
#include "design_font.h"
#include "drop_down_box.h"
#include "fit_texts.h"
#include "frm_main.h"
#include "placement.h"
#include "plot_canvas.h"
#include "plot_data.h"
#include "plot_picture.h"
#include "points_notice.h"
#include "prompter.h"
#include "state.h"
#include "typed_key.h"
#include "views_edition.h"
#include "window_extensions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <utility>

using namespace Ostrel;
using OstrelWindows::PlaceTwips;
using OstrelWindows::Px;

namespace {

// The design's places, in twips.
constexpr int PlotAreaTop = 1728;
// placeWindow never makes the window narrower than this. Half of it, less 20 twips, is the least
// side of the plot area.
constexpr int DesignWidth = 4080;
// Height of the read-out frame under the plot area; it counts against the room left for the plot
// area's side.
constexpr int Frame1Height = 700;

// A filled shape of the legend.
class LegendShape : public QWidget {
public:
    LegendShape(QColor colour, bool circle, QWidget* parent) : QWidget(parent), colour(colour), circle(circle) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(Qt::black);
        p.setBrush(colour);
        // Shrunk by one pixel right and down, so the outline's right and bottom edges fall inside
        // the widget.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        if (circle)
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }

private:
    QColor colour;
    bool circle;
};

// Every check box has the same design size; only its place differs.
QCheckBox* checkBox(const QString& caption, int left, int top, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    PlaceTwips(box, left, top, 1035, 255);
    return box;
}

QLabel* label(const QString& text, int left, int top, int width, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    PlaceTwips(l, left, top, width, 255);
    return l;
}

// The cursor position and unit are written into these boxes. The boxes take neither typing nor
// focus.
QLineEdit* readOut(int left, int top, int width, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(box, left, top, width, 285);
    return box;
}

} // namespace

frmPlot::frmPlot(frmMain& screen, PlotLayers& layers, QMdiArea* area)
    : screen(screen), layers(layers), area(area)
{
    setObjectName(QStringLiteral("frmPlot"));
    setWindowTitle(QStringLiteral("Plot"));
    setFont(DesignFont(8.25));
    buildControls();
    buildFrame1();
    // A title and a close box only, with no minimize or maximize buttons, since placeWindow fixes
    // the size.
    frame = FrameIn(area, this,
                    Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    followNotice();
    // The marker follows the record the screen shows. The X-shot signals are connected only in
    // editions that have that marker.
    connect(&screen, &frmMain::recordShown, this, &frmPlot::MarkShownRecord);
    if (ViewsEdition().xShotMarker) {
        connect(&screen, &frmMain::measureOnlyShotTaken, this, &frmPlot::ShowXShot);
        connect(&screen, &frmMain::shotStored, this, &frmPlot::HideXShot);
    }
    // Each child's events pass through eventFilter, so keys typed anywhere can reach the recording
    // screen. Datum labels are made later and install the filter themselves.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    WindowMade(*this);
}

frmPlot::~frmPlot()
{
    // Only a loaded window has set PlotShowing, so an unloaded one leaves it alone.
    if (loaded)
        PlotShowing = false;
}

void frmPlot::buildControls()
{
    Grid = checkBox(QStringLiteral("Draw Grid"), 60, 90, this);
    buildGridSize();
    lblMetres = label(QStringLiteral("m"), 1890, 90, 200, this);
    DatumNames = checkBox(QStringLiteral("Label Datums"), 60, 372, this);
    KeepScale = checkBox(QStringLiteral("Keep Scale"), 60, 648, this);
    // The earlier edition's overlay list takes typing.
    txtOverlay = new DropDownBox(!ViewsEdition().overlayNoneEntry, this);
    PlaceTwips(txtOverlay, 48, 900, 1980, 315);
    lblOverlays = label(QStringLiteral("Overlays"), 2100, 930, 900, this);
    const char* const views[] = {"Plan", "Side", "Front"};
    // The three buttons share one parent and so form one exclusive group. view() reads Side, then
    // Front, and otherwise falls back to Plan.
    for (int k = 0; k < 3; ++k) {
        View[k] = new QRadioButton(QLatin1String(views[k]), this);
        PlaceTwips(View[k], 60 + 940 * k, 1236, 900, 255);
        connect(View[k], &QRadioButton::clicked, this, &frmPlot::View_Click);
    }
    lblScale = label(QStringLiteral("Right-mouse click on plot  to return to original scale"), 96, 1488, 3900, this);
    if (ViewsEdition().legend)
        buildLegend();
    // The canvas gets its place and size only in placeWindow.
    PlotArea = new PlotCanvas(this);
    connect(Grid, &QCheckBox::clicked, this, &frmPlot::Grid_Click);
    connect(DatumNames, &QCheckBox::clicked, this, &frmPlot::DatumNames_Click);
    connect(txtOverlay, &DropDownBox::droppingDown, this, &frmPlot::txtOverlay_DropDown);
    connect(txtOverlay, &QComboBox::activated, this, &frmPlot::txtOverlay_Click);
    // The canvas reports positions in plot values, the ones written to txtX and txtY. pixelAt
    // turns them back into canvas pixels.
    connect(PlotArea, &PlotCanvas::mouseDown, this, &frmPlot::PlotArea_MouseDown);
    connect(PlotArea, &PlotCanvas::mouseMove, this, &frmPlot::PlotArea_MouseMove);
    connect(PlotArea, &PlotCanvas::mouseUp, this, &frmPlot::PlotArea_MouseUp);
}

// A list of sizes; the earlier edition's box takes any text, which is
// checked where the box is left or Enter is pressed in it.
void frmPlot::buildGridSize()
{
    if (!ViewsEdition().gridSizeList) {
        GridSize = new QLineEdit(QStringLiteral("1"), this);
        GridSize->setAlignment(Qt::AlignRight);
        PlaceTwips(GridSize, 1140, 60, 700, 315);
        return;
    }
    txtGridSize = new QComboBox(this);
    // Index 1 is the size "1", which designState restores.
    txtGridSize->addItems({QStringLiteral(".5"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10"),
                           QStringLiteral("100")});
    PlaceTwips(txtGridSize, 1140, 60, 700, 315);
    connect(txtGridSize, &QComboBox::activated, this, &frmPlot::txtGridSize_Click);
}

void frmPlot::buildLegend()
{
    const std::tuple<QColor, bool, const char*> legend[] = {{QColor(0, 255, 0), true, "X-shot location"},
                                                            {QColor(255, 0, 0), false, "Datum"},
                                                            {QColor(255, 255, 255), true, "Current Point"}};
    for (int k = 0; k < 3; ++k) {
        const auto& [colour, circle, text] = legend[k];
        auto* shape = new LegendShape(colour, circle, this);
        // Circles are 195 twips wide and squares 165, all 195 high. Each row is 282 twips below
        // the one before.
        PlaceTwips(shape, 2610, 120 + 282 * k, circle ? 195 : 165, 195);
        legendLabel[k] = label(QLatin1String(text), 2880, 90 + 282 * k, 1140, this);
    }
}

void frmPlot::buildFrame1()
{
    Frame1 = new QFrame(this);
    lblX = label(QStringLiteral("X"), 60, 60, 240, Frame1);
    // Places are inside Frame1, which placeWindow puts under the plot area.
    txtX = readOut(300, 30, 1600, Frame1);
    lblY = label(QStringLiteral("Y"), 2000, 60, 240, Frame1);
    txtY = readOut(2240, 30, 1600, Frame1);
    lblUnit = label(QStringLiteral("Unit:"), 60, 390, 480, Frame1);
    txtUnit = readOut(600, 360, 3240, Frame1);
}

// ---- Loading and unloading ----

void frmPlot::ensureLoaded()
{
    if (!loaded)
        Form_Load();
}

void frmPlot::Form_Load()
{
    designState();
    placeWindow();
    loaded = true;
    PlotShowing = true;
}

// Every control as designed: Plan, no grid, no datum names, no kept scale,
// grid size 1, an empty overlay list, the markers and the zoom hint hidden.
void frmPlot::designState()
{
    for (QCheckBox* box : {Grid, DatumNames, KeepScale})
        box->setChecked(false);
    View[0]->setChecked(true);
    if (txtGridSize)
        txtGridSize->setCurrentIndex(1);
    else
        GridSize->setText(QStringLiteral("1"));
    txtOverlay->clear();
    lblScale->hide();
    // Both markers are hidden, and the datum markers, the zoom band and a dragged label's outline
    // are removed.
    PlotArea->point.shown = PlotArea->xShot.shown = false;
    PlotArea->datums.clear();
    PlotArea->band.reset();
    PlotArea->dragged.reset();
    // This also ends a label drag and releases its mouse grab.
    removeDatumLabels();
    // 2 is the normal line width. dragBand sets it to 1, and only designState sets it back.
    lineWidth = 2;
    plotPressed = zoomBandShown = rightClickPending = false;
    // -1 means no datum label is being dragged.
    labelDragging = -1;
    for (QLineEdit* box : {txtX, txtY, txtUnit})
        box->clear();
}

// Beside the recording screen, as wide as the main window leaves; the plot
// area square. It keeps at least its design width, and the plot area is no
// taller than the main window's room allows.
void frmPlot::placeWindow()
{
    int width = Px(DesignWidth);
    int room = 0;
    QPoint at;
    QMargins margins;
    // Only a framed window is placed beside the screen. Otherwise room stays 0, which lifts the
    // height cap, and the window keeps the design width.
    if (frame && area) {
        margins = frame->contentsMargins();
        const QWidget* screenFrame = screen.parentWidget();
        const int screenWidth = screenFrame ? screenFrame->width() : screen.width();
        const int screenRight = screenFrame ? screenFrame->geometry().right() + 1 : screen.width();
        // For example, with a viewport 1600 px wide, a screen frame 900 px wide, Px(200) as 13 and
        // margins of 4 each, the width is 1600 - 900 - 13 - 8 = 679, unless Px(DesignWidth) is
        // more.
        width = std::max(width, area->viewport()->width() - screenWidth - Px(200) - margins.left() - margins.right());
        room = area->viewport()->height() - margins.top() - margins.bottom();
        // 10 twips to the right of the recording screen, at the top of the area.
        at = QPoint(screenRight + Px(10), 0);
    }
    // The side starts as the width less 20 twips. It is then capped so the plot area, Frame1 and a
    // 60 twip margin fit the room below the plot's top.
    int side = width - Px(20);
    if (room > 0)
        side = std::min(side, room - Px(PlotAreaTop) - Px(Frame1Height) - Px(60));
    // The floor applies last, so in a short area the window can be taller than the room.
    side = std::max(side, Px(DesignWidth - 20) / 2);
    PlotArea->setGeometry(Px(30), Px(PlotAreaTop), side, side);
    Frame1->setGeometry(0, PlotArea->geometry().bottom() + 1, width, Px(Frame1Height));
    // The size asked for reaches 60 twips below Frame1. The fitted size is fixed, and the frame
    // adds its own margins to it.
    const QSize fitted = OstrelWindows::FitChildren(this, QSize(width, Frame1->geometry().bottom() + 1 + Px(60)));
    setFixedSize(fitted);
    if (frame) {
        frame->setFixedSize(fitted.grownBy(margins));
        frame->move(at);
    }
}

void frmPlot::ShowWindow()
{
    // The first show loads the window and so resets it to its design state.
    ensureLoaded();
    ShowOnTop(this, frame);
}

void frmPlot::Unload()
{
    CloseWindow(this, frame);
}

void frmPlot::closeEvent(QCloseEvent* e)
{
    // Only a loaded window unloads, so closing one that was never loaded sends no signal.
    if (loaded)
        Form_Unload();
    e->accept();
}

void frmPlot::Form_Unload()
{
    // Labels go first, which ends any drag and releases the grab.
    removeDatumLabels();
    PlotArea->datums.clear();
    // With loaded false, later notices, record changes and shot signals return early.
    loaded = false;
    layers.unloaded();
    PlotShowing = false;
    emit unloaded();
}

// ---- Extents and drawing ----

PlotView frmPlot::view() const
{
    // Side is checked first, then Front; with neither checked the view is Plan, which designState
    // sets.
    return View[1]->isChecked() ? PlotView::Side : View[2]->isChecked() ? PlotView::Front : PlotView::Plan;
}

bool frmPlot::pointsShown() const
{
    return layer(PlotLayers::Points) && PointsTableOpen();
}

// No grid without a size above 0 (a typed size may be anything).
std::optional<double> frmPlot::gridStep() const
{
    if (!Grid->isChecked())
        return std::nullopt;
    bool number = false;
    // For example, ".5" gives 0.5, while "0", "-2", "abc" or an empty box give no grid. The
    // negated test also turns away a NaN.
    const double size = (txtGridSize ? txtGridSize->currentText() : GridSize->text()).trimmed().toDouble(&number);
    if (!number || !(size > 0))
        return std::nullopt;
    return size;
}

namespace {

// Runs a step of the plot; a failure is told (once) instead of ending the
// program, and the step leaves nothing half done.
template <typename Step, typename Tell>
bool guarded(Step step, Tell tell)
{
    // The step works on the caller's variables, so callers fill locals and copy them over only
    // after it returns true. Only Dao::Error and std::exception are caught.
    try {
        step();
        return true;
    } catch (const Dao::Error& e) {
        tell(e.description());
    } catch (const std::exception& e) {
        tell(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace

void frmPlot::tell(const QString& failure)
{
    // failureTold stays set until a PlotPoints run finishes, so a run of failing redraws or mouse
    // moves shows one message.
    if (failureTold)
        return;
    failureTold = true;
    MsgBox(QStringLiteral("The plot cannot show the site database.  ") + failure, Buttons::OK, Icon::Exclamation);
}

void frmPlot::SetScale()
{
    ensureLoaded();
    // With Keep Scale checked, every call leaves the extents as they are; zoom still sets them
    // directly.
    if (KeepScale->isChecked())
        return;
    guarded(
        [this] {
            PlotExtents e;
            if (pointsShown())
                WidenByPoints(e);
            if (layer(PlotLayers::Datums))
                WidenByDatums(e);
            // Units widen the extents only in the plan view.
            if (layer(PlotLayers::Units) && view() == PlotView::Plan)
                WidenByUnits(e, ViewsEdition().unitExtentsNeedRectangle);
            // A shown X-shot widens all three axes so its marker falls inside the plot.
            if (PlotArea->xShot.shown) {
                e.x.widen(Shot.X);
                e.y.widen(Shot.Y);
                e.z.widen(Shot.Z);
            }
            SquareToCube(e);
            // Assigned last, so a failure part way keeps the old scale.
            extents = e;
        },
        [this](const QString& f) { tell(f); });
}

void frmPlot::PlotPoints()
{
    ensureLoaded();
    const PlotView v = view();
    PlotScene scene{v, ViewOf(extents, v), pointsShown(), layer(PlotLayers::Units), gridStep(),
                    ViewsEdition().gridLinesAligned, lineWidth};
    const QSize size = PlotArea->size();
    QImage picture;
    std::optional<LastRecord> last;
    std::vector<DatumMark> datums;
    // Everything is read before anything shows: a failure keeps the picture.
    const bool read = guarded(
        [&] {
            picture = DrawPlot(scene, size);
            if (scene.points)
                last = LastPointsRecord(v);
            if (layer(PlotLayers::Datums))
                datums = PlotDatums(v);
        },
        [this](const QString& f) { tell(f); });
    // A failed read leaves the canvas, its markers and the titles as they were.
    if (!read)
        return;
    // An overlay that cannot be read is told and left off; the rest shows.
    if (!overlayTable.isEmpty()) {
        // The overlay draws on a copy, so a failing overlay leaves the picture without it.
        // Clearing overlayTable stops later redraws from trying the overlay again.
        QImage overlaid = picture;
        if (guarded([&] { DrawOverlay(overlaid, scene, overlayTable); }, [this](const QString& f) { tell(f); }))
            picture = overlaid;
        else
            overlayTable.clear();
    }
    // Only a finished draw gets here, so the next failure is told again.
    failureTold = false;
    viewBox = scene.box;
    PlotXField = AcrossField(v);
    PlotYField = UpField(v);
    lblX->setText(PlotXField);
    lblY->setText(PlotYField);
    PlotArea->setPicture(picture, WorldToPixels(viewBox, QSizeF(size)));
    // The marker is hidden before the redraw when points show, because it is set again from the
    // last record. It is also hidden in editions that do not keep it without points.
    if (scene.points || !ViewsEdition().pointMarkerKeptWithoutPoints)
        PlotArea->point.shown = false;
    if (scene.points && last) {
        // The marker needs both coordinates; a missing value leaves it hidden.
        if (last->across && last->up)
            markPoint(QPointF(*last->across, *last->up));
        setWindowTitle(last->caption);
    }
    std::vector<std::pair<QString, QPointF>> placed;
    // A datum missing either coordinate gets neither marker nor label.
    for (const DatumMark& d : datums)
        if (d.across && d.up)
            placed.emplace_back(d.name, QPointF(*d.across, *d.up));
    labelDatums(placed);
    const double shot[] = {Shot.X, Shot.Y, Shot.Z};
    // Plan takes X across and Y up, Side takes Y and Z, and Front takes X and Z. For Side, that is
    // shot[1] and shot[2].
    PlotArea->xShot.at = QPointF(shot[v == PlotView::Side ? 1 : 0], shot[v == PlotView::Plan ? 1 : 2]);
    PlotArea->update();
}

void frmPlot::markPoint(QPointF at)
{
    PlotArea->point.at = at;
    PlotArea->point.shown = true;
    PlotArea->update();
}

void frmPlot::removeDatumLabels()
{
    // A drag still under way ends first: the grab from DatumLabel_MouseDown is released before its
    // label is deleted.
    if (labelDragging >= 0) {
        PlotArea->releaseMouse();
        PlotArea->dragged.reset();
        labelDragging = -1;
    }
    for (QLabel* l : DatumLabel)
        delete l;
    DatumLabel.clear();
}

// A marker on each datum and, with Label Datums, its name in lower case
// beside it: on its right, or on its left where the right would leave the view.
void frmPlot::labelDatums(const std::vector<std::pair<QString, QPointF>>& datums)
{
    removeDatumLabels();
    // Markers and labels are rebuilt from scratch on every call.
    PlotArea->datums.clear();
    for (const auto& [name, at] : datums) {
        PlotArea->datums.push_back(at);
        if (!DatumNames->isChecked())
            continue;
        auto* l = new QLabel(name.toLower(), PlotArea);
        l->setStyleSheet(QStringLiteral("QLabel { color: white; background: black; }"));
        l->adjustSize();
        const QRect marker = PlotArea->datumRect(at);
        int left = marker.right() + 1;
        // For example, a marker whose right edge is 395 on a 400-wide canvas, with a 30-wide
        // label: 396 + 30 > 400, so the label ends just left of the marker.
        if (left + l->width() > PlotArea->width())
            left = marker.left() - l->width();
        l->move(left, marker.top());
        // The filter lets eventFilter catch a press on the label and start a drag.
        l->installEventFilter(this);
        l->show();
        DatumLabel.push_back(l);
    }
}

// ---- What the recording screen does to the plot ----

// A change of the points is drawn when the points layer is on; a change of
// the units, the datums, the points table or the whole project always, since
// the site it covers may have grown or shrunk. An overlay of a table that the
// database no longer has goes.
void frmPlot::followNotice()
{
    connect(&projectNotice(), &ProjectNotice::pointsChanged, this, [this] { refresh.request(); });
    for (auto kind : {&ProjectNotice::pointsTableReplaced, &ProjectNotice::unitsChanged,
                      &ProjectNotice::datumsChanged, &ProjectNotice::projectReplaced})
        connect(&projectNotice(), kind, this, [this] {
            // Several notices from one command lead to one afterProjectChanged. siteChanged
            // records whether any of them was more than a points change.
            siteChanged = true;
            refresh.request();
        });
}

// After a change the marker stands on the record the recording screen shows.
void frmPlot::afterProjectChanged()
{
    // The flag is cleared even when nothing is drawn, so it never carries over to a later
    // points-only change.
    const bool site = std::exchange(siteChanged, false);
    if (!loaded || !(site || layer(PlotLayers::Points)))
        return;
    // Without a site database there is nothing to draw.
    if (!SiteDB)
        return Unload();
    if (!overlayTable.isEmpty() && !SiteDB->tableExists(overlayTable))
        overlayTable.clear();
    // The marker is placed last, so it sits on the record the screen shows, not on the last record
    // that PlotPoints marked.
    SetScale();
    PlotPoints();
    MarkShownRecord();
}

void frmPlot::MarkShownRecord()
{
    // PlotXField is set only by PlotPoints, so there is no marker before the first draw.
    if (!loaded || !layer(PlotLayers::Points) || PlotXField.isEmpty() || !HasCurrentRecord())
        return;
    std::optional<double> across, up;
    try {
        across = PlotValue(RecordValue(PlotXField));
        up = PlotValue(RecordValue(PlotYField));
    } catch (const Dao::Error&) {
        return;   // a record deleted under the screen: the screen shows the next one soon
    }
    if (across && up)
        markPoint(QPointF(*across, *up));
    // The title becomes unit, a dash, then the trimmed ID from the recording screen.
    setWindowTitle(screen.txtUnit->currentText() + u'-' + screen.txtID->currentText().trimmed());
}

void frmPlot::ShowXShot()
{
    if (!loaded)
        return;
    PlotArea->xShot.shown = true;
    // Rescaling brings the shot inside the extents before it is drawn.
    SetScale();
    PlotPoints();
}

void frmPlot::HideXShot()
{
    if (!loaded)
        return;
    // Only a repaint: the extents keep the shot's room until the next SetScale.
    PlotArea->xShot.shown = false;
    PlotArea->update();
}

// ---- The mouse ----

void frmPlot::PlotArea_MouseMove(Qt::MouseButtons buttons, QPointF at)
{
    if (labelDragging >= 0) {
        const QLabel* l = DatumLabel[labelDragging];
        // The outline follows the cursor, offset by where the label was grabbed.
        PlotArea->dragged = QRect((PlotArea->pixelAt(at) - labelGrab).toPoint(), l->size());
        PlotArea->update();
        return;
    }
    showReadOut(at);
    dragBand(buttons, at);
}

void frmPlot::showReadOut(QPointF at)
{
    txtX->setText(QString::number(at.x(), 'f', 3));
    txtY->setText(QString::number(at.y(), 'f', 3));
    QString unit;
    if (SiteDB)
        guarded([&] { unit = UnitUnderCursor(at.x(), at.y()); }, [this](const QString& f) { tell(f); });
    txtUnit->setText(unit);
}

void frmPlot::dragBand(Qt::MouseButtons buttons, QPointF at)
{
    // Until a band shows, the cursor must pass BeyondBandThreshold from the press point. Once the
    // band shows, every move updates it.
    if (!zoomBandShown && !BeyondBandThreshold(viewBox, zoomLast, at))
        return;
    // Only a left-button drag that began with a press on the canvas makes a band.
    if (!buttons.testFlag(Qt::LeftButton) || !plotPressed)
        return;
    PlotArea->band = QRectF(zoomStart, at);
    zoomBandShown = true;
    zoomLast = at;
    // Lines are thinner once a band has been dragged; see designState.
    lineWidth = 1;
    PlotArea->update();
}

void frmPlot::PlotArea_MouseDown(Qt::MouseButton button, QPointF at)
{
    if (button == Qt::RightButton) {
        // The matching release is ignored. The scale returns to the full extents and the zoom hint
        // goes.
        rightClickPending = true;
        lblScale->hide();
        SetScale();
        PlotPoints();
        return;
    }
    // zoomStart anchors the band, and zoomLast is where the threshold test starts.
    zoomStart = zoomLast = at;
    plotPressed = true;
}

void frmPlot::PlotArea_MouseUp(Qt::MouseButton, QPointF at)
{
    // A release during a label drag only drops the label.
    if (labelDragging >= 0)
        return dropLabel(at);
    if (rightClickPending) {
        rightClickPending = false;
        return;
    }
    const bool pressed = plotPressed;
    // Cleared on every release, so the next move without a press makes no band.
    plotPressed = false;
    if (zoomBandShown) {
        zoomBandShown = false;
        PlotArea->band.reset();
        PlotArea->update();
        // A dragged band zooms and never picks.
        return zoom(at);
    }
    // A press and release without a band is a click, and picks a point.
    if (pressed)
        pick(at);
}

void frmPlot::zoom(QPointF at)
{
    const std::optional<PlotExtents> zoomed = Zoomed(extents, view(), zoomStart, at);
    // An unusable band changes nothing, and the hint stays hidden.
    if (!zoomed)
        return;
    extents = *zoomed;
    lblScale->show();
    PlotPoints();
}

// The point nearest to the click within 0.1 across and up becomes the
// record that the recording screen shows; a click beside every point
// changes nothing.
void frmPlot::pick(QPointF at)
{
    std::optional<PickCandidate> picked;
    QString caption;
    guarded(
        [&] {
            picked = Nearest(PickCandidates(view(), at.x(), at.y()), at.x(), at.y());
            if (picked)
                caption = PointCaption(picked->recNo);
        },
        [this](const QString& f) { tell(f); });
    if (picked) {
        // The title changes before the screen is asked, and it comes back if the screen keeps its
        // record.
        const QString before = windowTitle();
        setWindowTitle(caption);
        if (screen.ShowRecord(picked->recNo))
            markPoint(QPointF(picked->across, picked->up));
        else
            setWindowTitle(before);
    }
    // Focus goes to the canvas, whose keys pass through eventFilter.
    PlotArea->setFocus();
}

// ---- Datum labels ----

void frmPlot::DatumLabel_MouseDown(int index, QPoint inLabel)
{
    if (index < 0 || index >= int(DatumLabel.size()))
        return;
    labelDragging = index;
    labelGrab = inLabel;
    QLabel* l = DatumLabel[index];
    // The label hides and its outline stands in for it. The canvas grabs the mouse, so moves and
    // the release reach the canvas's handlers.
    PlotArea->dragged = l->geometry();
    l->hide();
    PlotArea->grabMouse();
    PlotArea->update();
}

// A label dropped on the plot stands where it was dropped until the next
// redraw; dropped elsewhere it stays hidden until then.
void frmPlot::dropLabel(QPointF at)
{
    PlotArea->releaseMouse();
    const QPointF pixel = PlotArea->pixelAt(at);
    QLabel* l = DatumLabel[labelDragging];
    labelDragging = -1;
    PlotArea->dragged.reset();
    // Checked in canvas pixels; the grab offset places the label's corner.
    if (PlotArea->rect().contains(pixel.toPoint())) {
        l->move((pixel - labelGrab).toPoint());
        l->show();
    }
    PlotArea->update();
}

// ---- The window's controls ----

void frmPlot::View_Click()
{
    // A new view needs new extents before it is drawn.
    SetScale();
    PlotPoints();
}

void frmPlot::Grid_Click()
{
    // The grid needs only a redraw on the current scale.
    PlotPoints();
}

void frmPlot::txtGridSize_Click()
{
    PlotPoints();
}

void frmPlot::DatumNames_Click()
{
    // Checking Label Datums while the datums layer is off emits datumsLayerWanted and draws
    // nothing here. Any other click redraws.
    if (DatumNames->isChecked() && !layer(PlotLayers::Datums))
        emit datumsLayerWanted();
    else
        PlotPoints();
}

void frmPlot::txtOverlay_DropDown()
{
    QStringList tables;
    // If the tables cannot be read, the list stays as it was.
    if (!guarded([&] { tables = OverlayTables(); }, [this](const QString& f) { tell(f); }))
        return;
    const QString typed = txtOverlay->currentText();
    txtOverlay->clear();
    if (ViewsEdition().overlayNoneEntry)
        txtOverlay->addItem(QStringLiteral("None"));
    txtOverlay->addItems(tables);
    // An editable box gets back the text typed before the list was refilled.
    if (txtOverlay->isEditable())
        txtOverlay->setEditText(typed);
}

// "None" takes the overlay away; in the earlier edition an overlay stays
// until another table is chosen, and an empty choice does nothing.
void frmPlot::txtOverlay_Click()
{
    const QString chosen = txtOverlay->currentText();
    if (chosen.isEmpty() && !ViewsEdition().overlayNoneEntry)
        return;
    // For example, "None" clears the overlay only in editions with that entry. In the others,
    // "None" would be taken as a table name.
    overlayTable = chosen == QLatin1String("None") && ViewsEdition().overlayNoneEntry ? QString() : chosen;
    PlotPoints();
}

// ---- Keys ----

bool frmPlot::Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    // Keys reach the recording screen only in editions that pass them on.
    return ViewsEdition().keysToRecordingScreen && PassKeyToScreen(screen, keyCode, shift);
}

bool frmPlot::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && TypedIn(w)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (Form_KeyDown(key->key(), key->modifiers()))
            return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // A press on a datum label starts a drag and is consumed, so the label itself gets no
        // press.
        const auto it = std::find(DatumLabel.begin(), DatumLabel.end(), watched);
        if (it != DatumLabel.end()) {
            DatumLabel_MouseDown(int(it - DatumLabel.begin()), static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
