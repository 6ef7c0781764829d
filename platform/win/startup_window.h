#pragma once

namespace platform {

// Starts Qt, shows an empty main window with the given title and returns when it is closed.
// Stands until the application shell has its own start-up.
int RunStartupWindow(int argc, char** argv, const char* title);

}  // namespace platform
