#include "text_room.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

using Ostrel::Anchor;

namespace OstrelWindows {

namespace {

constexpr int Unbounded = 100000;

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

// What a label's place has beyond the room of its text: frame, margins and
// the indent a framed label gives its text.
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

// Where a button draws its caption (right of the mark of an option or check box).
QRect buttonTextRect(const QAbstractButton* b)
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

// The width a combo box draws its text in: its field less a small inset.
int comboTextWidth(const QComboBox* c)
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

// The width a box draws its text in: less its frame, its text margins, the
// inner margin of 2 on each side and the cursor.
int lineEditTextWidth(const QLineEdit* e)
{
    const QMargins margins = e->textMargins();
    const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    return e->width() - 2 * frame - margins.left() - margins.right() - 2 * 2 - 1;
}

// A label needs its text on one line, or a wrapped one its longest word
// across and all its lines down.
TextRoom labelTextRoom(const QLabel* l, bool across)
{
    TextRoom n{0, 0, anchorOf(l->alignment(), across)};
    if (l->text().isEmpty())
        return n;
    const QSize pad = labelPadding(l);
    const QFontMetrics fm = l->fontMetrics();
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

// A push button takes its whole place; an option or check box only its mark
// and caption.
TextRoom buttonTextRoom(const QAbstractButton* b, bool across)
{
    const QRect room = buttonTextRect(b);
    const QSize text = textSize(b->fontMetrics(), withoutMnemonics(b->text()));
    const bool push = qobject_cast<const QPushButton*>(b);
    if (!across)
        return {text.height() + b->height() - room.height(), 0, Anchor::Fill};
    const int size = text.width() + b->width() - room.width();
    return push ? TextRoom{size, 0, Anchor::Fill} : TextRoom{size, size, Anchor::Start};
}

} // namespace

TextRoom TextRoomOf(const QWidget* w, bool across)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return labelTextRoom(l, across);
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return buttonTextRoom(b, across);
    if (!across)
        return {};
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        int widest = 0;
        for (const QString& t : comboTexts(c))
            widest = std::max(widest, textSize(c->fontMetrics(), t).width());
        return {widest > 0 ? widest + c->width() - comboTextWidth(c) : 0};
    }
    if (auto* e = qobject_cast<const QLineEdit*>(w); e && e->isReadOnly() && !e->text().isEmpty())
        return {textSize(e->fontMetrics(), e->text()).width() + e->width() - lineEditTextWidth(e)};
    if (auto* t = qobject_cast<const QTabWidget*>(w))
        return {t->tabBar()->sizeHint().width() + 4};
    return {};
}

bool NeedsRoom(const QWidget* w)
{
    return TextRoomOf(w, true).size > w->width();
}

QString MeasuredTexts(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return comboTexts(c).join(u'\x1f');
    if (auto* e = qobject_cast<const QLineEdit*>(w); e && e->isReadOnly())
        return e->text();
    return {};
}

} // namespace OstrelWindows
