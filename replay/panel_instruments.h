#pragma once
// The panel's three reading instruments: the altimeter (altitude over climb rate), the
// performance instrument (task distance beside task speed) and the airspeed indicator
// (airspeed beside track).
#include "foundation/rect.h"
#include "replay/instrument_window.h"

class FThermalResult;

// Left of its readings the altimeter shows the flight's glider label (a click on it passes
// WM_CHILD_CHANGED (0, 132) up to choose the flight) and a box with the symbol of the thermal
// result the fix lies in.
class FPanelAltimeterWnd : public FInstrumentWindow {
 public:
  static constexpr UINT kId = 119;
  int Create(UINT id, CWnd* parent, const RECT& rect) override;
  // Altitude with the flight's offset, and the climb rate over the 30 s up to the fix; the
  // result at the fix is looked up.
  void SetFix(const FFixCursor& cursor) override;
  FPanelReadingWnd& GetAltitude() { return first_; }
  FPanelReadingWnd& GetVario() { return second_; }
  const FThermalResult* GetResult() const { return result_; }
  const FRect& GetLabelRect() const { return labelRect_; }
  const FRect& GetResultBox() const { return resultBox_; }

  void Paint(CDC* dc);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  FRect labelRect_;
  FRect resultBox_;
  const FThermalResult* result_ = nullptr;
};

class FPanelPerformanceWnd : public FInstrumentWindow {
 public:
  static constexpr UINT kId = 122;
  int Create(UINT id, CWnd* parent, const RECT& rect) override;
  // The task distance and speed at the fix; 0 without a flight or a task performance.
  void SetFix(const FFixCursor& cursor) override;
  FPanelReadingWnd& GetTaskDistance() { return first_; }
  FPanelReadingWnd& GetTaskSpeed() { return second_; }
};

class FPanelAirspeedWnd : public FInstrumentWindow {
 public:
  static constexpr UINT kId = 130;
  int Create(UINT id, CWnd* parent, const RECT& rect) override;
  // The airspeed from the fix's neighbours and the wind there (0 at the first or last fix),
  // and the track into the fix in compass degrees.
  void SetFix(const FFixCursor& cursor) override;
  FPanelReadingWnd& GetAirspeed() { return first_; }
  FPanelReadingWnd& GetTrack() { return second_; }
};
