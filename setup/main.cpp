#include "setup/setup_app.h"

// The one application object lives in main: it touches no window-system object until
// AfxWinMain starts the window system and runs its start-up, in which the whole setup runs; it
// ends before the static objects it uses at its end are destroyed.
int main(int argc, char** argv) {
  FSetupApp app;
  return AfxWinMain(argc, argv);
}
