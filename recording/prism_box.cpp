#include "prism_box.h"

#include "state.h"

#include <QComboBox>

namespace Ostrel {

void SelectPrism(QComboBox& box, int pos)
{
    const bool suspended = SuspendEvents;
    SuspendEvents = true;
    box.setCurrentIndex(pos);
    SuspendEvents = suspended;
}

void CopyPrismBox(const QComboBox& screenPrisms, QComboBox& box)
{
    const bool suspended = SuspendEvents;
    SuspendEvents = true;
    box.clear();
    for (int i = 0; i < screenPrisms.count(); ++i)
        box.addItem(screenPrisms.itemText(i), screenPrisms.itemData(i));
    if (box.count() > 0)
        box.setCurrentIndex(screenPrisms.currentIndex());
    SuspendEvents = suspended;
}

} // namespace Ostrel
