/*
 * Selects or copies prism box contents with events suspended, so the boxes' pick handlers ignore
 * these changes.
 */
#include "prism_box.h"

#include "state.h"
#include "suspending_events.h"

#include <QComboBox>

namespace Ostrel {

void SelectPrism(QComboBox& box, int pos)
{
    SuspendingEvents suspended;
    box.setCurrentIndex(pos);
}

void CopyPrismBox(const QComboBox& screenPrisms, QComboBox& box)
{
    SuspendingEvents suspended;
    box.clear();
    for (int i = 0; i < screenPrisms.count(); ++i)
        box.addItem(screenPrisms.itemText(i), screenPrisms.itemData(i));
    // Skipped for an empty list, which leaves no selection.
    if (box.count() > 0)
        box.setCurrentIndex(screenPrisms.currentIndex());
}

} // namespace Ostrel
