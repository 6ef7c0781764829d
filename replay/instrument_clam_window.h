#pragma once
// FInstrumentClamWindow: the current flight's instruments in a collapsible section: the
// altimeter, the performance instrument, the airspeed indicator and the fix window, one below
// the other.
#include <array>

#include "replay/panel_fix_window.h"
#include "replay/panel_instruments.h"
#include "ui/clam_window.h"

class FTime;

class FInstrumentClamWindow : public FClamWindow {
 public:
  static constexpr UINT kId = 118;
  // The section and its four instruments; 0 when one could not be made ("InstrClamWnd:Crte:E001"
  // for the fix window).
  int Create(UINT id, CWnd* parent, const RECT& rect) override;
  // Every instrument on the current flight's fix closest in time (on no fix without one).
  void SetTime(const FTime& time);
  // The reading lines of every instrument, in order.
  void GetReadingLines(FStringList& lines);

  FPanelAltimeterWnd& GetAltimeter() { return altimeter_; }
  FPanelPerformanceWnd& GetPerformance() { return performance_; }
  FPanelAirspeedWnd& GetAirspeed() { return airspeed_; }
  FPanelFixWnd& GetFixWindow() { return fix_; }

 protected:
  // A click on the flight label (0, 132) makes the next flight current.
  LRESULT OnChildChanged(WPARAM wParam, LPARAM lParam) override;

 private:
  std::array<FInstrumentWindow*, 4> Instruments() { return {&altimeter_, &performance_, &airspeed_, &fix_}; }

  FPanelAltimeterWnd altimeter_;
  FPanelPerformanceWnd performance_;
  FPanelAirspeedWnd airspeed_;
  FPanelFixWnd fix_;
};
