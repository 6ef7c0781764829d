#pragma once
// FInstrumentClamWindow: the current flight's instruments in a collapsible section.
#include "replay/instrument_set.h"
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
  void GetReadingLines(FStringList& lines) { instruments_.GetReadingLines(lines); }

  FPanelAltimeterWnd& GetAltimeter() { return instruments_.altimeter; }
  FPanelPerformanceWnd& GetPerformance() { return instruments_.performance; }
  FPanelAirspeedWnd& GetAirspeed() { return instruments_.airspeed; }
  FPanelFixWnd& GetFixWindow() { return instruments_.fix; }

 protected:
  // A click on the flight label (0, 132) makes the next flight current.
  LRESULT OnChildChanged(WPARAM wParam, LPARAM lParam) override;

 private:
  FInstrumentSet instruments_;
};
