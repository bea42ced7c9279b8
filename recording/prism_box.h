// The prism boxes: the recording screen's and the copies that the X-Shot
// window and the prism choice of a measurement show.
#pragma once

class QComboBox;

namespace Ostrel {

// Selects list position pos with events suspended, so that the box's pick
// handler takes it for the program's own change.
void SelectPrism(QComboBox& box, int pos);

// The box gets the prisms of the recording screen's box (names and item
// data, in its order) and its selection.
void CopyPrismBox(const QComboBox& screenPrisms, QComboBox& box);

} // namespace Ostrel
