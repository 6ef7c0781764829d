#pragma once
// Qt's input becomes Windows input: one filter on the application takes the key, pointer and
// wheel events of every widget that shows a window (and of the widgets inside it) and posts the
// Windows messages in their place, so that a window procedure, and a wrapper that subclasses
// it, sees them first. Widgets marked as non-client (a window's own scroll bars) keep Qt's
// handling.
class QWidget;

namespace platform {

// Marks a widget inside a window as part of its non-client area.
void MarkNonClient(QWidget* widget);

}  // namespace platform

namespace platform::detail {

// Installs the filter and the desktop's focus and activation hooks, once.
void InstallInputFilter();
bool FollowsDesktopActivation();

}  // namespace platform::detail
