#pragma once
// The standard control classes: "Button", "Edit", "Static", "ListBox", "ComboBox",
// "ScrollBar", "msctls_trackbar32", "ToolbarWindow32", "SysListView32", "SysTreeView32",
// "SysTabControl32" and "SysDateTimePick32", Qt widgets behind the Windows class names.

namespace platform {

// Registers the classes once (later calls do nothing). The dialog manager, the framework's
// control objects (platform/mfc/controls.h) and the test harness call it; code that makes a
// control with CreateWindowEx before any of them calls it first.
void RegisterStandardControls();

}  // namespace platform
