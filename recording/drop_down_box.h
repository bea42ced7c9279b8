// A list box that tells when its list is about to drop down, so that its
// owner can fill or guard the list first.
#pragma once

#include <QComboBox>

class DropDownBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void droppingDown();
};
