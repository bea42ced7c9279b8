// Fonts and places of forms designed in twips and points.
#pragma once

#include "screen_layout.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

namespace Ostrel {

// The forms' font at a design size in points (8.25, 9.75), in pixels at
// 96 dots per inch so that text keeps its size against the twips layout.
QFont DesignFont(double points, bool bold = false, bool underline = false);

// Puts a control at a design place in twips.
void Place(QWidget* w, const Rect& r);
// Puts a label at a design place and sizes it to its text.
void PlaceLabel(QWidget* label, int left, int top);
// Puts the label of a box from its design left up to the box, its text
// ending just before the box and centred on the box's height.
void PlaceBeside(QLabel* label, int left, const QWidget* box);

} // namespace Ostrel
