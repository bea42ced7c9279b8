// A map window: one picture that fills the window less the margins the
// windows share (FormMargin, FormHeightMargin), the window first placed over
// the middle of its owner. The earlier edition's datum map and the point map
// are such windows.
#pragma once

#include <QWidget>

class MapWindow : public QWidget {
    Q_OBJECT
public:
    // A window of the given size in twips; owner may be null.
    MapWindow(const QString& title, int widthTwips, int heightTwips, QWidget* owner);

protected:
    QWidget* picture;
    void resizeEvent(QResizeEvent* e) override;
};
