// Windows built at their design's places can be read whole in whatever font
// the machine gives them: a caption, prompt or name that needs more room than
// its place grows into the free space beside (or, wrapped, below) it, and
// where there is none the window widens (FitSpans says how).
// The texts taken into account are those TextRoomOf measures.
#pragma once

#include "text_room.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <utility>
#include <vector>

namespace OstrelWindows {

// Places the children of parent, in a parent of the given size, so that their
// texts have room; returns the size the parent needs. The parent itself is
// not resized.
QSize FitChildren(QWidget* parent, QSize size);

// Fits a window's texts and widens it as needed, keeping its middle where it was.
void FitTexts(QWidget* window);

// Fits the window's texts each time it is shown, so that texts set by its
// caller after building it count too.
void FitTextsWhenShown(QWidget* window);

// The places a window's controls have before their texts are fitted, so that
// a window whose texts change is fitted again from its design.
class DesignPlaces {
public:
    // Takes the present places of parent's controls as the design's.
    void remember(QWidget* parent);
    // Puts the controls back at the design's places.
    void restore() const;
    // Fits the texts from the design's places in a parent of the given size
    // and returns the size the parent needs; while the texts and the size
    // are those of the last fit, the controls stay as they are.
    QSize fit(QWidget* parent, QSize size);

private:
    QString texts() const;
    std::vector<std::pair<QPointer<QWidget>, QRect>> places;
    QString fittedTexts;
    QSize fittedFor, fitted;
};

} // namespace OstrelWindows
