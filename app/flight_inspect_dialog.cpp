/*
 * Keeps a handle to the flight rather than a pointer and asks it again before each use, since the
 * flight can go while the window stays open. Opening attaches the edits and fills them, and
 * ShowFlight then sets the caption; a finished summary and a newly posted inspection both come
 * back to ShowFlight. An inspection arrives as a window message carrying a ticket, and a ticket
 * that yields no flight closes the window.
 */
#include "app/flight_inspect_dialog.h"

#include <new>

#include "analysis/performance.h"
#include "analysis/performance_dialog.h"
#include "app/skorvelan_doc.h"
#include "flight/flight.h"
#include "flight/flight_ticket.h"
#include "foundation/string_map.h"
#include "messages/private_messages.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_box.h"
#include "replay/flight_summary_dialog.h"
#include "ui/field_edit.h"

namespace {

constexpr struct {
  int id;
  const char* field;
} kFields[] = {{1329, "pilot1"}, {1203, "pilot2"}, {374, "glider type"}, {375, "glider registration"}, {376, "glider number"}};

constexpr int kFlightWindowKind = 1;

}  // namespace

FFlightInspectDialog::FFlightInspectDialog(CFlight* flight, DWORD placement)
    : FDialog(kTemplateId, nullptr), flight_(FlightHandle(flight)) {
  placementCode_ = placement;
  windowKind_ = kFlightWindowKind;
  subject_ = kFlightLayer;
  OnCommandId(kSummaryId, [this] { OnSummary(); });
  OnCommandId(kPerformanceId, [this] { OnPerformance(); });
}

FFlightInspectDialog::~FFlightInspectDialog() = default;

FFlightInspectDialog* FFlightInspectDialog::Open(CFlight* flight, DWORD placement) {
  // A failed allocation gives null here instead of throwing, which the next test and the caller
  // rely on.
  auto* dialog = new (std::nothrow) FFlightInspectDialog(flight, placement);
  if (dialog && !dialog->CreateModeless(nullptr)) {
    // Without a window nothing would ever delete it.
    delete dialog;
    dialog = nullptr;
  }
  return dialog;
}

BOOL FFlightInspectDialog::OnInitDialog() {
  // The index runs through edits_ and kFields together, so both must keep the same length, now
  // five. Each edit joins editList_, which lets one LoadAll fill them all.
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    edits_[i] = std::make_unique<FFieldEdit>();
    edits_[i]->Attach(static_cast<UINT>(kFields[i].id), this, kFields[i].field, &editList_);
  }
  if (CFlight* flight = GetFlight()) {
    editList_.LoadAll(flight->GetHeaderFields());
    for (const auto& field : kFields) MakeEditReadOnly(field.id);
  }
  const BOOL result = FDialog::OnInitDialog();
  ShowFlight();
  return result;
}

void FFlightInspectDialog::ShowFlight() {
  ShowTitle();
  CFlight* flight = GetFlight();
  AppendToCaption(flight ? flight->GetGliderIdentifier(0) : CString());
  if (flight) editList_.LoadAll(flight->GetHeaderFields());
}

void FFlightInspectDialog::OnSummary() {
  if (!flight_) return;
  RunFlightSummary(flight_, this);
  // The summary may have changed the header, or the flight may be gone.
  if (flight_) ShowFlight();
}

void FFlightInspectDialog::OnPerformance() {
  CFlight* flight = GetFlight();
  if (!flight) return;
  if (FPerformance* performance = flight->GetPerformance()) {
    FPerformanceDialog dialog(performance, this);
    dialog.DoModal();
  } else {
    ::MessageBeep(MB_ICONEXCLAMATION);
  }
}

void FFlightInspectDialog::OnInspect(const FFlightHandle& posted) {
  // Inspecting the flight already shown changes nothing. An empty handle fails the first half of
  // the test and goes on to close the window, even when the old flight is gone too and both
  // pointers are null.
  if (posted && posted.Get() == GetFlight()) return;
  flight_ = posted;
  if (!flight_) {
    CloseDialog();
    return;
  }
  ShowFlight();
}

BOOL FFlightInspectDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_INSPECT_OBJECT) {
    OnInspect(RedeemFlightTicket(static_cast<FFlightTicket>(lParam)));
    *result = 0;
    return TRUE;
  }
  return FDialog::OnWndMsg(message, wParam, lParam, result);
}

BOOL FFlightInspectDialog::PreTranslateMessage(MSG* msg) {
  FSkorvelanDoc* document = GetSkorvelanDoc();
  // A key the replay takes ends here, so the dialog's own keyboard handling does not act on it as
  // well.
  if (document && document->PreTranslateReplayKey(msg)) return TRUE;
  return FDialog::PreTranslateMessage(msg);
}
