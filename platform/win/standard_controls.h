#pragma once
// The standard control classes: "Button", "Edit", "Static", "ListBox", "ComboBox",
// "ScrollBar" and "msctls_trackbar32", Qt widgets behind the Windows class names.

namespace platform {

// Registers the classes once (later calls do nothing). The dialog manager, the framework's
// application object and the test harness call it; a program that makes a control with
// CreateWindowEx before any of them calls it first.
void RegisterStandardControls();

}  // namespace platform
