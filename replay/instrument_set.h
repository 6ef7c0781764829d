#pragma once
// FInstrumentSet: the four instruments of one flight, the altimeter, the performance
// instrument, the airspeed indicator and the fix window, one below the other in a container.
// The instrument clam holds the current flight's set, each instrument cluster another's.
#include <array>

#include "replay/panel_fix_window.h"
#include "replay/panel_instruments.h"

class FContainerWindow;

class FInstrumentSet {
 public:
  // The instruments in the container, as wide as its client area; false at the first that
  // could not be made (fixWindowFailed tells whether it was the fix window).
  BOOL Create(FContainerWindow& container, BOOL& fixWindowFailed);
  void SetFix(const FFixCursor& cursor);
  void GetReadingLines(FStringList& lines);

  FPanelAltimeterWnd altimeter;
  FPanelPerformanceWnd performance;
  FPanelAirspeedWnd airspeed;
  FPanelFixWnd fix;

 private:
  std::array<FInstrumentWindow*, 4> Instruments() { return {&altimeter, &performance, &airspeed, &fix}; }
};
