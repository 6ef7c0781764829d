#pragma once
// FFlightSummaryTabbed: the Flight Summary of one flight on tabbed pages (fixes, heights,
// recorder header and, for flights with engine noise, the engine page). Run modally; the pages
// ask it for the flight, which it answers only while the document still holds the flight.
#include "flight/flight_handle.h"
#include "ui/tabbed_dialog.h"

class FFlightSummaryTabbed : public FTabOwnerDialog {
 public:
  static constexpr UINT kTemplateId = 1253;

  FFlightSummaryTabbed(FFlightHandle flight, CWnd* parent);

  // The flight while the document's flight list holds it, else null.
  CFlight* GetFlight() const { return flight_.Get(); }

  BOOL OnInitDialog() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  FFlightHandle flight_;
};

// The Flight Summary of the document's current flight, as File > Analysis > Flight Summary
// opens it; nothing without one (or once it has closed).
void RunFlightSummary(const FFlightHandle& flight, CWnd* parent);
