// The small sketch in the units editor's coordinate frames: a rectangle with
// its two corners, or a circle with its centre and radius, and the north
// arrow.
#pragma once

#include <QWidget>

class ShapeSketch : public QWidget {
public:
    enum class Kind { Rectangle, Circle };
    ShapeSketch(Kind kind, QWidget* parent) : QWidget(parent), kind(kind) {}

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kind kind;
};
