#pragma once
// The "Edit" control class (behaviour in edit_control.cpp, registered with the other standard
// classes by RegisterStandardControls).

namespace platform {

void RegisterEditClass();

}  // namespace platform
