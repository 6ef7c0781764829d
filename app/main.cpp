#include "app/skorvelan_app.h"
#include "platform/sys/heap_growth.h"

// The one application object lives in main: it touches no window-system object until
// AfxWinMain starts the window system and runs its start-up, and it ends before the static
// objects it uses at its end (the heaps, the named mutexes, the log) are destroyed.
int main(int argc, char** argv) {
  platform::GrowHeapInLargeSteps();
  FSkorvelanApp app;
  return AfxWinMain(argc, argv);
}
