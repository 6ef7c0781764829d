#pragma once
// FPanelFixWnd: the fix an instrument set stands on, its number at the left and its latitude
// over its longitude at the right.
#include "flight/flight_fix.h"
#include "replay/instrument_window.h"

class FPanelFixWnd : public FInstrumentWindow {
 public:
  static constexpr UINT kId = 131;
  // Two sample lines high less the large font's external leading; 0 without the fonts.
  int Create(UINT id, CWnd* parent, const RECT& rect) override;
  // Keeps a copy of the fix.
  void SetFix(const FFixCursor& cursor) override;
  const FFlightFix& GetFix() const { return fix_; }
  void GetReadingLines(FStringList&) override {}

  void Paint(CDC* dc);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  FFlightFix fix_;
};
