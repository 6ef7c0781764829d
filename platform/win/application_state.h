#pragma once
// Whether the application is the active one on the desktop. A change sends WM_ACTIVATEAPP
// (wParam TRUE or FALSE) to every top-level window of the user-interface thread. In a real run
// the desktop decides (Qt's application state); tests set it.
namespace platform {

bool IsApplicationActive();
void SetApplicationActive(bool active);
// Whether Qt's application state sets the flag (true in a real run; the harness turns it off).
void FollowDesktopActivation(bool follow);

}  // namespace platform
