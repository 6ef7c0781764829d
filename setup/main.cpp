#include "setup/setup_app.h"

// The one application object: built before main, it touches no window-system object until
// AfxWinMain starts the window system and runs its start-up, in which the whole setup runs.
static FSetupApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
