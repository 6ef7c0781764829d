#pragma once
// FInstrumentWindow: an instrument of the panel (altimeter, performance, airspeed, fix). It
// shows one flight at one fix: SetFix takes a cursor on the fix closest in time to the panel
// time, or on no fix. Its readings are child windows stacked inside a 2-pixel margin.
#include "flight/flight_handle.h"
#include "replay/panel_reading_window.h"
#include "ui/container_window.h"

class CFlight;
class FFixCursor;
class FStringList;

// One reading of an instrument as its Create makes it.
struct FReadingDescription {
  UINT id;
  const char* descriptor;
  UINT unitsKey;
  const char* picture;
};

class FInstrumentWindow : public FContainerWindow {
 public:
  virtual int Create(UINT id, CWnd* parent, const RECT& rect) = 0;
  virtual void SetFix(const FFixCursor& cursor) = 0;
  // The reading lines of the instrument's readings, in order.
  virtual void GetReadingLines(FStringList& lines);

  // An instrument is as high as its own window, its readings side by side or stacked.
  int GetVisibleHeight() override { return FWindow::GetVisibleHeight(); }
  void FitToContents() override {}

  // The flight, open in the document as it is handed in, is held by its handle.
  void SetFlight(CFlight* flight);
  // The flight while the document's flight list still holds it.
  CFlight* GetFlight() const { return flight_.Get(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The window (child, visible, clip-children) named "Panel <word>", and the first reading as
  // large as the sample text in the area's top right corner; the second reading below it
  // (stacked) or to its left on the same row. The window's height then fits its readings.
  int CreateWithReadings(UINT id, CWnd* parent, const RECT& rect, UINT wordId, BOOL stacked,
                         const FReadingDescription& first, const FReadingDescription& second);
  // The reading's area: the client shrunk by 2.
  FRect GetReadingArea() const;

  FPanelReadingWnd first_;
  FPanelReadingWnd second_;

 private:
  using FWindow::Create;
  FFlightHandle flight_;
};
