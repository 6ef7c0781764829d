#pragma once
// The flight inspect window the flight layer opens when a flight is inspected on the map: the
// recorder's pilot and glider fields, read-only, and the way to the flight's summary. One at a
// time; a later inspection shows its flight in the same window.
#include <array>
#include <memory>

#include "flight/flight_handle.h"
#include "ui/dialog.h"
#include "ui/field_edit_list.h"

class CFlight;
class FFieldEdit;

class FFlightInspectDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 1289;
  static constexpr int kSummaryId = 344, kPerformanceId = 4;
  // The flight layer's id: the subject the main frame's window list and hint 4 name.
  static constexpr int kFlightLayer = 9346;

  FFlightInspectDialog(CFlight* flight, DWORD placement);
  ~FFlightInspectDialog() override;
  // A new one, modeless, deleting itself when its window goes; null when it could not be made.
  static FFlightInspectDialog* Open(CFlight* flight, DWORD placement);

  BOOL OnInitDialog() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The replay control takes its keys first.
  BOOL PreTranslateMessage(MSG* msg) override;
  // The flight shown while it is open, else none.
  CFlight* GetFlight() const { return flight_.Get(); }

 private:
  // The stored caption, " - " and the glider identifier; the edits from the header fields.
  void ShowFlight();
  void OnSummary();
  // The flight's task performance; a beep without one.
  void OnPerformance();
  // The flight of a posted ticket shown; one that is gone closes the window.
  void OnInspect(const FFlightHandle& posted);

  FFlightHandle flight_;
  std::array<std::unique_ptr<FFieldEdit>, 5> edits_;
  FFieldEditList editList_;
};
