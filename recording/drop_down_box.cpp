#include "drop_down_box.h"

void DropDownBox::showPopup()
{
    emit droppingDown();
    QComboBox::showPopup();
}
