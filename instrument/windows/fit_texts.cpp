#include "fit_texts.h"

#include "fit_spans.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

using Ostrel::Anchor;
using Ostrel::Span;

namespace OstrelWindows {

namespace {

constexpr int Unbounded = 100000;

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

// A caption without its "&" marks ("&&" stands for "&").
QString withoutMnemonics(const QString& caption)
{
    QString out;
    for (qsizetype k = 0; k < caption.size(); ++k) {
        if (caption[k] == u'&' && k + 1 < caption.size())
            ++k;
        out += caption[k];
    }
    return out;
}

QSize textSize(const QFontMetrics& fm, const QString& text, bool wrapped = false, int width = Unbounded)
{
    if (text.isEmpty())
        return {0, 0};
    const int flags = Qt::TextExpandTabs | (wrapped ? Qt::TextWordWrap : 0);
    const QRect r = fm.boundingRect(QRect(0, 0, width, Unbounded), flags, text);
    int advance = 0;
    if (!wrapped)
        for (const QString& line : text.split(u'\n'))
            advance = std::max(advance, fm.horizontalAdvance(line));
    return {std::max(r.width(), advance), r.height()};
}

// The room a label's text has, less its frame and margins.
QSize labelPadding(const QLabel* l)
{
    int indent = l->indent();
    if (indent < 0)
        indent = l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(u'x') / 2 : 0;
    const QRect room = l->contentsRect();
    return {l->width() - room.width() + 2 * l->margin() + indent, l->height() - room.height() + 2 * l->margin()};
}

Anchor anchorOf(Qt::Alignment a, bool across)
{
    if (across)
        return a & Qt::AlignRight ? Anchor::End : a & Qt::AlignHCenter ? Anchor::Center : Anchor::Start;
    return a & Qt::AlignBottom ? Anchor::End : a & Qt::AlignVCenter ? Anchor::Center : Anchor::Start;
}

QRect buttonRoom(const QAbstractButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.rect = b->rect();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(b))
        element = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QCheckBox*>(b))
        element = QStyle::SE_CheckBoxContents;
    return b->style()->subElementRect(element, &opt, b);
}

int comboRoom(const QComboBox* c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.rect = c->rect();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    return field.width() - 4;
}

// The texts a combo box shows: every line of its list, and what stands in it
// when it cannot be typed into.
QStringList comboTexts(const QComboBox* c)
{
    QStringList texts;
    for (int k = 0; k < c->count(); ++k)
        texts << c->itemText(k);
    if (!c->isEditable())
        texts << c->placeholderText();
    else if (c->lineEdit() && c->lineEdit()->isReadOnly())
        texts << c->currentText();
    return texts;
}

int lineEditRoom(const QLineEdit* e)
{
    const QMargins margins = e->textMargins();
    const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    return e->width() - 2 * frame - margins.left() - margins.right() - 2 * 2 - 1;
}

// What a control needs along one axis: the size it must have, how much of
// its place its text takes, and where that stands.
struct Need {
    int size = 0, extent = 0;
    Anchor anchor = Anchor::Fill;
    int want = 0;   // a wrapped text cut below: the room for it on one line
};

Need labelNeed(const QLabel* l, bool across)
{
    const QSize pad = labelPadding(l);
    const QFontMetrics fm = l->fontMetrics();
    if (l->text().isEmpty())
        return {0, 0, anchorOf(l->alignment(), across)};
    Need n{0, 0, anchorOf(l->alignment(), across)};
    if (across) {
        const int line = textSize(fm, l->text()).width() + pad.width();
        n.size = l->wordWrap() ? textSize(fm, l->text(), true, 1).width() + pad.width() : line;
        // A wrapped text that is cut below takes the free space beside it first.
        if (l->wordWrap() && l->heightForWidth(l->width()) > l->height())
            n.want = line;
        n.extent = std::min(line, l->width());
    } else {
        n.size = l->wordWrap() ? l->heightForWidth(l->width()) : textSize(fm, l->text()).height() + pad.height();
        n.extent = n.size;
    }
    return n;
}

Need buttonNeed(const QAbstractButton* b, bool across)
{
    const QRect room = buttonRoom(b);
    const QSize text = textSize(b->fontMetrics(), withoutMnemonics(b->text()));
    const bool push = qobject_cast<const QPushButton*>(b);
    if (!across)
        return {text.height() + b->height() - room.height(), 0, Anchor::Fill};
    const int size = text.width() + b->width() - room.width();
    return push ? Need{size, 0, Anchor::Fill} : Need{size, size, Anchor::Start};
}

Need textNeed(QWidget* w, QSize innerGrowth, bool across)
{
    const int length = across ? w->width() : w->height();
    if (auto* l = qobject_cast<QLabel*>(w))
        return labelNeed(l, across);
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return buttonNeed(b, across);
    if (!across)
        return {length + innerGrowth.height()};
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        int widest = 0;
        for (const QString& t : comboTexts(c))
            widest = std::max(widest, textSize(c->fontMetrics(), t).width());
        return {widest > 0 ? widest + c->width() - comboRoom(c) : 0};
    }
    if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly() && !e->text().isEmpty())
        return {textSize(e->fontMetrics(), e->text()).width() + e->width() - lineEditRoom(e)};
    if (auto* t = qobject_cast<QTabWidget*>(w))
        return {std::max(length + innerGrowth.width(), t->tabBar()->sizeHint().width() + 4)};
    return {length + innerGrowth.width()};
}

// A hidden control keeps its place for when it shows, but needs no more.
Need need(QWidget* w, QSize innerGrowth, bool across)
{
    Need n = textNeed(w, innerGrowth, across);
    if (w->isHidden())
        n.size = n.want = 0;
    return n;
}

Span spanOf(QWidget* w, QSize innerGrowth, bool across)
{
    const QRect g = w->geometry();
    const Need n = need(w, innerGrowth, across);
    Span s;
    s.lo = across ? g.left() : g.top();
    s.hi = s.lo + (across ? g.width() : g.height());
    s.crossLo = across ? g.top() : g.left();
    s.crossHi = s.crossLo + (across ? g.height() : g.width());
    s.need = n.size;
    s.want = n.want;
    s.anchor = n.anchor;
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

bool NeedsRoom(QWidget* w)
{
    return textNeed(w, QSize(0, 0), true).size > w->width();
}

void FitTexts(QWidget* window)
{
    const QSize size = window->size();
    const QSize fitted = FitChildren(window, size);
    if (fitted == size)
        return;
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
    for (const auto& [w, place] : places) {
        if (!w)
            continue;
        out += w->isHidden() ? u'h' : u'v';
        if (auto* l = qobject_cast<QLabel*>(w.data()))
            out += l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w.data()))
            out += b->text();
        else if (auto* c = qobject_cast<QComboBox*>(w.data()))
            out += comboTexts(c).join(u'\x1f');
        else if (auto* e = qobject_cast<QLineEdit*>(w.data()); e && e->isReadOnly())
            out += e->text();
        out += u'\x1e';
    }
    return out;
}

} // namespace OstrelWindows
