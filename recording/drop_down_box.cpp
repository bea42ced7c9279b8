/*
 * A combo box that emits droppingDown before its list opens.
 */
#include "drop_down_box.h"

#include <QLineEdit>

DropDownBox::DropDownBox(bool editable, QWidget* parent) : QComboBox(parent)
{
    setEditable(editable);
    if (!editable)
        return;
    setInsertPolicy(QComboBox::NoInsert);
    // Every connection made so far is cut, so the combo box stops acting on a finished edit or
    // Enter.
    QObject::disconnect(lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
    QObject::disconnect(lineEdit(), &QLineEdit::returnPressed, nullptr, nullptr);
}

void DropDownBox::showPopup()
{
    emit droppingDown();
    QComboBox::showPopup();
}
