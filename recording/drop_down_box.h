// A list box that tells when its list is about to drop down, so that its
// owner can fill or guard the list first. A box that can be typed into adds
// nothing to its list, and leaves its text to its owner: left, or Enter
// pressed, with a text that names an item, a plain list box would choose
// that item as if picked.
#pragma once

#include <QComboBox>

class DropDownBox : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownBox(bool editable, QWidget* parent = nullptr);
    void showPopup() override;

signals:
    void droppingDown();
};
