/*
 * Assembles the tabbed summary of one flight and runs it modally. The dialog keeps a handle
 * instead of a bare pointer and looks the flight up again at each use, so every user of GetFlight
 * must expect null. Pages get the flight by sending WM_GET_CURRENT_FLIGHT, which OnWndMsg answers.
 */
#include "replay/flight_summary_dialog.h"

#include <utility>

#include "analysis/fix_summary_dialog.h"
#include "analysis/height_summary_dialog.h"
#include "analysis/record_summary_dialog.h"
#include "flight/flight.h"
#include "messages/private_messages.h"
#include "replay/engine_summary_dialog.h"

FFlightSummaryTabbed::FFlightSummaryTabbed(FFlightHandle flight, CWnd* parent)
    : FTabOwnerDialog(kTemplateId, parent), flight_(std::move(flight)) {}

BOOL FFlightSummaryTabbed::OnInitDialog() {
  // Each page deletes itself with its window.
  AddPage(new FFixSummaryDialog(this));
  AddPage(new FHeightSummaryDialog(this));
  AddPage(new FRecordSummaryDialog(this));
  const CFlight* flight = GetFlight();
  // The engine page is added only when there is noise to show, so it need not cope with a flight
  // that had none at opening.
  if (flight && flight->GetEngineNoise()) AddPage(new FEngineSummaryDialog(this));
  const BOOL result = FTabOwnerDialog::OnInitDialog();
  // The window may no longer exist after the base's initialisation, and the caption needs one.
  if (!m_hWnd) return result;
  if (flight) AppendToCaption(flight->GetFileName());
  return result;
}

BOOL FFlightSummaryTabbed::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // TRUE marks the message as handled even when the answer is null, so the base never sees this
  // request.
  if (message == WM_GET_CURRENT_FLIGHT) {
    *result = reinterpret_cast<LRESULT>(GetFlight());
    return TRUE;
  }
  return FTabOwnerDialog::OnWndMsg(message, wParam, lParam, result);
}

void RunFlightSummary(const FFlightHandle& flight, CWnd* parent) {
  if (!flight) return;
  FFlightSummaryTabbed dialog(flight, parent);
  dialog.DoModal();
}
