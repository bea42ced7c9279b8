/*
 * Holds the combo box at no current item so its placeholder caption shows; an activation resets to
 * that before emitting chosen, so receivers find the caption back.
 */
#include "drop_list.h"

DropList::DropList(const QString& caption, QWidget* parent) : QComboBox(parent)
{
    setPlaceholderText(caption);
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, [this](int k) {
        const QString text = itemText(k);
        setCurrentIndex(-1);
        emit chosen(k, text);
    });
}

void DropList::fill()
{
    clear();
    if (items)
        addItems(items());
    setCurrentIndex(-1);
}

void DropList::showPopup()
{
    fill();
    QComboBox::showPopup();
}
