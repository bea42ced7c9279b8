// Two windows that the program holds but that no menu or code opens: the
// point map, an empty black picture, and the point sheet, the points table
// in a grid under the recording screen. Each fits its controls to its size
// with the margins the windows share (FormMargin, FormHeightMargin).
#pragma once

#include "map_window.h"

#include <QWidget>

class PointsGridModel;
class QLabel;
class QTableView;
class frmMain;

class frmPointmap : public MapWindow {
    Q_OBJECT
public:
    explicit frmPointmap(QWidget* owner = nullptr);
    QWidget* const pointmap = picture;
};

class frmPointSheet : public QWidget {
    Q_OBJECT
public:
    // Reads the open points table; placed under the recording screen's
    // half, as wide as it, with its bottom on the screen's bottom.
    explicit frmPointSheet(const QWidget& screen, QWidget* parent = nullptr);
    QTableView* pointsheet;
    QLabel* pointdata;   // the data control: the points table's name
    PointsGridModel* model;

protected:
    void resizeEvent(QResizeEvent* e) override;
};
