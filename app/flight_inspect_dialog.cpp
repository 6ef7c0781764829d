#include "app/flight_inspect_dialog.h"

#include <new>

#include "analysis/performance.h"
#include "analysis/performance_dialog.h"
#include "app/skorvelan_doc.h"
#include "flight/flight.h"
#include "flight/flight_list.h"
#include "foundation/string_map.h"
#include "messages/private_messages.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_box.h"
#include "platform/win/message_pointer.h"
#include "replay/flight_summary_dialog.h"
#include "ui/field_edit.h"

namespace {

constexpr struct {
  int id;
  const char* field;
} kFields[] = {{1329, "pilot1"}, {1203, "pilot2"}, {374, "glider type"}, {375, "glider registration"}, {376, "glider number"}};

constexpr int kFlightWindowKind = 1;

// The document's flight at the address; none when the flight has left the list (a posted
// address is compared, never read).
CFlight* DocumentFlight(const CObject* posted) {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  const FFlightList* flights = document ? document->GetFlightList() : nullptr;
  if (!posted || !flights) return nullptr;
  for (int i = 0; i < static_cast<int>(flights->GetCount()); ++i)
    if (CFlight* flight = flights->GetFlightAt(i); static_cast<const CObject*>(flight) == posted) return flight;
  return nullptr;
}

}  // namespace

FFlightInspectDialog::FFlightInspectDialog(CFlight* flight, DWORD placement)
    : FDialog(kTemplateId, nullptr), flight_(flight) {
  placementCode_ = placement;
  windowKind_ = kFlightWindowKind;
  subject_ = kFlightLayer;
  OnCommandId(kSummaryId, [this] { OnSummary(); });
  OnCommandId(kPerformanceId, [this] { OnPerformance(); });
}

FFlightInspectDialog::~FFlightInspectDialog() = default;

FFlightInspectDialog* FFlightInspectDialog::Open(CFlight* flight, DWORD placement) {
  auto* dialog = new (std::nothrow) FFlightInspectDialog(flight, placement);
  if (dialog && !dialog->CreateModeless(nullptr)) {
    // Without a window nothing would ever delete it.
    delete dialog;
    dialog = nullptr;
  }
  return dialog;
}

BOOL FFlightInspectDialog::OnInitDialog() {
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    edits_[i] = std::make_unique<FFieldEdit>();
    edits_[i]->Attach(static_cast<UINT>(kFields[i].id), this, kFields[i].field, &editList_);
  }
  if (flight_) {
    editList_.LoadAll(flight_->GetHeaderFields());
    for (const auto& field : kFields) MakeEditReadOnly(field.id);
  }
  const BOOL result = FDialog::OnInitDialog();
  ShowFlight();
  return result;
}

void FFlightInspectDialog::ShowFlight() {
  ShowTitle();
  AppendToCaption(flight_ ? flight_->GetGliderIdentifier(0) : CString());
  if (flight_) editList_.LoadAll(flight_->GetHeaderFields());
}

void FFlightInspectDialog::OnSummary() {
  if (!DocumentFlight(flight_)) return;
  RunFlightSummary(FlightHandle(flight_), this);
  // The summary may have changed the header, or the flight may be gone.
  if (DocumentFlight(flight_)) ShowFlight();
}

void FFlightInspectDialog::OnPerformance() {
  if (!DocumentFlight(flight_)) return;
  if (FPerformance* performance = flight_->GetPerformance()) {
    FPerformanceDialog dialog(performance, this);
    dialog.DoModal();
  } else {
    ::MessageBeep(MB_ICONEXCLAMATION);
  }
}

void FFlightInspectDialog::OnInspect(const CObject* posted) {
  if (posted && posted == flight_ && DocumentFlight(flight_)) return;
  flight_ = DocumentFlight(posted);
  if (!flight_) {
    CloseDialog();
    return;
  }
  ShowFlight();
}

BOOL FFlightInspectDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_INSPECT_OBJECT) {
    OnInspect(platform::PostedPointer<const CObject>(lParam));
    *result = 0;
    return TRUE;
  }
  return FDialog::OnWndMsg(message, wParam, lParam, result);
}

BOOL FFlightInspectDialog::PreTranslateMessage(MSG* msg) {
  FSkorvelanDoc* document = GetSkorvelanDoc();
  if (document && document->PreTranslateReplayKey(msg)) return TRUE;
  return FDialog::PreTranslateMessage(msg);
}
