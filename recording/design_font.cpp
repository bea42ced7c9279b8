#include "design_font.h"

#include <QFontMetrics>
#include <QLabel>
#include <cmath>

namespace Ostrel {

namespace {

// The forms were designed for a narrow sans serif. Fonts of that width come
// first; any sans serif will do.
QFont baseFont(int pixelSize, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
                   QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The largest size up to the design's at which the texts fit the room the
// design gives them (pixels), so that the font in use keeps the design's
// proportions.
int fittingSize(int designSize, bool bold, std::initializer_list<std::pair<const char*, int>> texts)
{
    int size = designSize;
    for (; size > designSize - 3; --size) {
        const QFontMetrics m(baseFont(size, bold));
        bool fits = true;
        for (const auto& [text, room] : texts)
            fits = fits && m.horizontalAdvance(QString::fromLatin1(text)) <= room;
        if (fits)
            break;
    }
    return size;
}

int pixelSize(double points, bool bold)
{
    // The record bar's labels and the "Object ID" heading are the tightest.
    static const int normal = fittingSize(11, false, {{"Current Record:", 73}, {"Points Table:", 63}});
    static const int normalBold = fittingSize(11, true, {{"Auto-Find Units set to ON", 152}});
    static const int heading = fittingSize(13, true, {{"Object ID", 60}, {"No Site Database Open", 165}});
    if (points > 9)
        return heading;
    return bold ? normalBold : normal;
}

} // namespace

QFont DesignFont(double points, bool bold, bool underline)
{
    QFont f = baseFont(pixelSize(points, bold), bold);
    f.setUnderline(underline);
    return f;
}

void Place(QWidget* w, const Rect& r)
{
    w->setGeometry(Pixels(r.left), Pixels(r.top), Pixels(r.width), Pixels(r.height));
}

void PlaceLabel(QWidget* label, int left, int top)
{
    label->adjustSize();
    label->move(Pixels(left), Pixels(top));
}

void PlaceBeside(QLabel* label, int left, const QWidget* box)
{
    const int x = Pixels(left);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(x, box->y(), std::max(0, box->x() - 4 - x), box->height());
}

} // namespace Ostrel
