#pragma once
// A window as it shows, rendered to an image at once (its widget and the widgets of its
// children), without waiting for the screen to ask for a paint.
#include <QImage>

#include "platform/win/window_types.h"

namespace platform::testing {

// The whole window rectangle's widget; a null image for a window without a widget.
QImage RenderWindow(HWND hwnd);

}  // namespace platform::testing
