#pragma once
// The program's main frame base as the tests' main window, for the dialogs that search the
// frame's windows.
#include "shell/main_frame.h"
#include "ui/dialog_test_support.h"

using MainFrameStandIn = FrameStandInOf<FMainFrame>;
