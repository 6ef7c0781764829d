#pragma once
// FFlightSummaryTabbed: the Flight Summary of one flight on tabbed pages (fixes, heights,
// recorder header and, for flights with engine noise, the engine page). Run modally; the pages
// ask it for the flight, which it answers only while the document still holds the flight.
#include "ui/tabbed_dialog.h"

class CFlight;

class FFlightSummaryTabbed : public FTabOwnerDialog {
 public:
  static constexpr UINT kTemplateId = 1253;

  FFlightSummaryTabbed(CFlight* flight, CWnd* parent);

  // The flight while the document's flight list holds it, else null.
  CFlight* GetFlight() const;

  BOOL OnInitDialog() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  CFlight* flight_;  // not owned
};

// The Flight Summary of the document's current flight, as File > Analysis > Flight Summary
// opens it; nothing without one.
void RunFlightSummary(CFlight* flight, CWnd* parent);
