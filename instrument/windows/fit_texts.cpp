/*
 * Lays a window's controls out again from their places so that each measured text fits, working
 * from the innermost containers outward. For each child, FitChildren first fits the tab pages or
 * control-holding frames inside it, turning what they need beyond their present size into extra
 * need for that child. It then runs FitSpans across and then down on the direct children and
 * writes the new places back. FitTexts applies the result to a window and FitTextsWhenShown does
 * so on each show. DesignPlaces keeps the design's places so that a later fit starts from them,
 * and it skips the work while the size and texts are unchanged.
 */
#include "fit_texts.h"

#include "fit_spans.h"
#include "text_room.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

using Ostrel::Anchor;
using Ostrel::Span;

namespace OstrelWindows {

namespace {

// A frame drawn behind or around other controls.
bool isFrame(const QWidget* w)
{
    if (qobject_cast<const QGroupBox*>(w))
        return true;
    return qobject_cast<const QFrame*>(w) && !qobject_cast<const QLabel*>(w)
        && !qobject_cast<const QAbstractScrollArea*>(w);
}

QList<QWidget*> placedChildren(QWidget* parent)
{
    QList<QWidget*> out;
    // Only widgets that are not windows themselves count, since a child dialog or popup is not
    // placed inside parent.
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            out << w;
    return out;
}

// The widgets whose children a container places itself: a tab control's
// pages, or a frame holding controls.
QList<QWidget*> innerParents(QWidget* w)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        QList<QWidget*> pages;
        for (int k = 0; k < tabs->count(); ++k)
            pages << tabs->widget(k);
        return pages;
    }
    if (isFrame(w) && !placedChildren(w).isEmpty())
        return {w};
    return {};
}

// What a control needs along one axis: room for its text, or for the
// controls of its own that need more. A hidden control keeps its place for
// when it shows, but needs no more.
TextRoom need(const QWidget* w, QSize innerGrowth, bool across)
{
    TextRoom n = TextRoomOf(w, across);
    const int grown = across ? w->width() + innerGrowth.width() : w->height() + innerGrowth.height();
    // Growth only raises the need: a frame 200 wide whose children need 40 more must get at least
    // 240, while a growth of zero leaves the text's need as it is.
    if (grown > (across ? w->width() : w->height()))
        n.size = std::max(n.size, grown);
    if (w->isHidden())
        n.size = n.want = 0;
    return n;
}

Span spanOf(QWidget* w, QSize innerGrowth, bool across)
{
    const QRect g = w->geometry();
    const TextRoom n = need(w, innerGrowth, across);
    Span s;
    s.lo = across ? g.left() : g.top();
    s.hi = s.lo + (across ? g.width() : g.height());
    s.crossLo = across ? g.top() : g.left();
    s.crossHi = s.crossLo + (across ? g.height() : g.width());
    s.need = n.size;
    s.want = n.want;
    s.anchor = n.anchor;
    // A Fill control's text takes its whole place, so none of it is free for a neighbour; with
    // other anchors, the part beyond the measured extent is left free.
    s.extent = n.anchor == Anchor::Fill ? s.hi - s.lo : n.extent;
    const bool frame = isFrame(w);
    s.blocks = !frame;
    const bool area = frame || qobject_cast<QTabWidget*>(w) || qobject_cast<QAbstractScrollArea*>(w);
    s.stretches = area || (qobject_cast<QLabel*>(w) && n.anchor == Anchor::End);
    return s;
}

// The room its own controls need beyond a container's present size.
QSize innerGrowth(QWidget* w)
{
    QSize growth(0, 0);
    for (QWidget* inner : innerParents(w)) {
        // A tab page that was never shown has not yet been given the size of
        // the pages' stack.
        if (auto* stack = qobject_cast<QStackedWidget*>(inner->parentWidget()))
            inner->setGeometry(stack->rect());
        const QSize size = inner->size();
        // expandedTo keeps the larger growth on each axis over all pages, so a tab control fits
        // its widest page and its tallest one, even when these are different pages.
        growth = growth.expandedTo(FitChildren(inner, size) - size);
    }
    return growth;
}

class FitOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            FitTexts(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

QSize FitChildren(QWidget* parent, QSize size)
{
    const QList<QWidget*> children = placedChildren(parent);
    std::vector<QSize> growth;
    for (QWidget* w : children)
        growth.push_back(innerGrowth(w));

    QSize fitted = size;
    for (const bool across : {true, false}) {
        std::vector<Span> spans;
        // The down pass builds its spans from the places the across pass has just set, so rows are
        // judged by the new lefts and widths.
        for (qsizetype k = 0; k < children.size(); ++k)
            spans.push_back(spanOf(children[k], growth[k], across));
        const int length = Ostrel::FitSpans(spans, across ? size.width() : size.height());
        (across ? fitted.rwidth() : fitted.rheight()) = length;
        for (qsizetype k = 0; k < children.size(); ++k) {
            QRect g = children[k]->geometry();
            if (across)
                g = QRect(spans[k].lo, g.top(), spans[k].hi - spans[k].lo, g.height());
            else
                g = QRect(g.left(), spans[k].lo, g.width(), spans[k].hi - spans[k].lo);
            if (g != children[k]->geometry())
                children[k]->setGeometry(g);
        }
    }
    return fitted;
}

void FitTexts(QWidget* window)
{
    const QSize size = window->size();
    const QSize fitted = FitChildren(window, size);
    if (fitted == size)
        return;
    // A window whose minimum and maximum sizes are equal would not resize beyond them, so its
    // fixed size is set anew instead.
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (fixed)
        window->setFixedSize(fitted);
    else
        window->resize(fitted);
    if (window->isWindow())
        window->move(window->pos() - QPoint((fitted.width() - size.width()) / 2, (fitted.height() - size.height()) / 2));
}

void FitTextsWhenShown(QWidget* window)
{
    window->installEventFilter(new FitOnShow(window));
}

void DesignPlaces::remember(QWidget* parent)
{
    places.clear();
    fittedTexts.clear();
    fittedFor = QSize();
    QList<QWidget*> parents{parent};
    while (!parents.isEmpty()) {
        for (QWidget* w : placedChildren(parents.takeFirst())) {
            places.emplace_back(w, w->geometry());
            parents << innerParents(w);
        }
    }
}

void DesignPlaces::restore() const
{
    for (const auto& [w, place] : places)
        if (w && w->geometry() != place)
            w->setGeometry(place);
}

QSize DesignPlaces::fit(QWidget* parent, QSize size)
{
    const QString now = texts();
    if (size == fittedFor && now == fittedTexts)
        return fitted;
    // Starting from the design's places lets a text that got shorter give back its room, instead
    // of keeping what an earlier, longer text took.
    restore();
    fitted = FitChildren(parent, size);
    fittedFor = size;
    fittedTexts = now;
    return fitted;
}

// Every text the fitting measures, and which controls are hidden.
QString DesignPlaces::texts() const
{
    QString out;
    for (const auto& [w, place] : places)
        if (w)
            out += (w->isHidden() ? u'h' : u'v') + MeasuredTexts(w) + u'\x1e';
    return out;
}

} // namespace OstrelWindows
