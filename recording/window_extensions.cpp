/*
 * One function-local static holds the installed extension; WindowMade passes each made window to
 * it, and does nothing while it is empty.
 */
#include "window_extensions.h"

namespace Ostrel {

namespace {
WindowExtension& extension()
{
    static WindowExtension installed;
    return installed;
}
} // namespace

void SetWindowExtension(WindowExtension e)
{
    extension() = std::move(e);
}

void WindowMade(QWidget& window)
{
    if (extension())
        extension()(window);
}

} // namespace Ostrel
