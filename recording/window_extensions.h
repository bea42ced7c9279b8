// Some windows that both editions share carry handlers in the earlier
// edition's program only. Such a window announces itself once its controls
// are made; the earlier edition's program installs, at its start, what
// gives each window its handlers. The current edition installs nothing.
#pragma once

#include <functional>

class QWidget;

namespace Ostrel {

using WindowExtension = std::function<void(QWidget& window)>;

// What extends the windows from now on; an empty function: nothing.
void SetWindowExtension(WindowExtension extension);

// A window that can be extended was made.
void WindowMade(QWidget& window);

} // namespace Ostrel
