#pragma once
// The "Button" control class (behaviour in button_control.cpp, registered with the other standard
// classes by RegisterStandardControls).

namespace platform {

void RegisterButtonClass();

}  // namespace platform
