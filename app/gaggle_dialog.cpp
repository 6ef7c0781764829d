/*
 * Shows the document's flights as list rows and lets the user add files to the document or take
 * flights out of it. Opening the dialog and adding files both end in AddFlightRows, which walks
 * the document's list and gives a row to a flight that lacks one. Removal runs the other way, from
 * the selected rows to their flights to the document. The list holds plain pointers to row objects
 * that rows_ owns, so the two must be changed together and in the right order.
 */
#include "app/gaggle_dialog.h"

#include "analysis/performance.h"
#include "app/skorvelan_doc.h"
#include "flight/flight.h"
#include "flight/flight_list.h"
#include "flight/flight_ticket.h"
#include "flight/string_ids.h"
#include "foundation/definition_list.h"
#include "foundation/file_type_ids.h"
#include "foundation/paths.h"
#include "foundation/pointer_list.h"
#include "foundation/string_map.h"
#include "foundation/string_option.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "messages/update_hints.h"
#include "platform/win/control_messages.h"
#include "platform/win/list_view.h"
#include "platform/win/message_pointer.h"
#include "platform/win/painting.h"
#include "shell/posted_flight.h"
#include "storage/file_type_list.h"
#include "ui/path_prompts.h"

namespace {

constexpr char kColumns[] =
    "(Number,Number,8,C,,G),(Type,Type,20,,,N),(Pilot,Pilot,24,,,N),(Achievement,Achievement,20,,,),"
    "(File Path,File Path,32,L),";
constexpr char kUpperCaseWords[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";
constexpr UINT kIdsSelectGaggleFlights = 386;  // "Select Flights for Gaggle"

const RECT kPlacedByTemplate{kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate};

FFlightList* DocumentFlights() {
  FSkorvelanDoc* document = GetSkorvelanDoc();
  return document ? document->GetFlightList() : nullptr;
}

CString HeaderValue(const CFlight& flight, const char* field) {
  return StrTitleCase(flight.GetHeaderFields().GetValue(field), kUpperCaseWords, CString());
}

}  // namespace

FGaggleDialog::FGaggleDialog(CWnd* parent) : FDialog(kTemplateId, parent) {
  OnCommandId(kAddId, [this] { OnAdd(); });
  OnCommandId(kRemoveId, [this] { OnRemove(); });
}

BOOL FGaggleDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  // The rows depend on both the control and its subclassing; if either fails the dialog still
  // opens, and the later handlers test list_.m_hWnd before using the list. Remove starts disabled
  // because nothing is selected yet.
  if (GetControl(kListId, TRUE) &&
      list_.SubclassItemWithColumns(kListId, this, FDefinitionList::FDefinitionListFromText(kColumns, 1), kPlacedByTemplate)) {
    AddFlightRows();
    DisableItem(kRemoveId);
  }
  return TRUE;
}

void FGaggleDialog::AddRow(CFlight* flight) {
  // Skipping flights already shown is what lets AddFlightRows run again after each added path
  // without duplicating rows.
  if (!flight || FindFlightRow(flight) >= 0) return;
  FStringMap values;
  values.Store("Number", flight->GetGliderIdentifier(0));
  values.Store("Type", HeaderValue(*flight, "glider type"));
  values.Store("Pilot", HeaderValue(*flight, "pilot1"));
  const FPerformance* performance = flight->GetPerformance();
  values.Store("Achievement", performance ? performance->GetResultText() : CString());
  values.Store("File Path", flight->GetFilePath());
  // The row object is stored before the list receives its address. Being held by unique_ptr, it
  // keeps that address when the vector grows.
  rows_.push_back(std::make_unique<FFlightRow>(flight));
  list_.AddRow(list_.GetItemCount(), values, rows_.back().get());
}

// Goes from flight to row object to list index, since the list knows its items by the row object's
// address.
int FGaggleDialog::FindFlightRow(const CFlight* flight) const {
  for (const auto& row : rows_)
    if (row->GetFlight() == flight) return list_.FindItemByData(row.get());
  return -1;
}

void FGaggleDialog::AddFlightRows() {
  FFlightList* flights = DocumentFlights();
  if (!flights || !list_.m_hWnd) return;
  for (int i = 0; i < static_cast<int>(flights->GetCount()); ++i) AddRow(flights->GetFlightAt(i));
}

void FGaggleDialog::OnAdd() {
  FSkorvelanDoc* document = GetSkorvelanDoc();
  if (!document) return;
  FInputPathPrompt prompt(FFileTypeList{kFileTypeIgc, kFileTypeFlight}, kIdsSelectGaggleFlights,
                          FStringOption("PATHS", "Flight", CString()).GetValue());
  const FStringList paths = prompt.GetList();
  ::UpdateWindow(m_hWnd);
  for (POSITION at = paths.GetHeadPosition(); at;) {
    // Paths keep their case: this file system tells "A.fli" from "a.fli".
    const CString path = paths.GetNext(at);
    if (PathGetFileTypeId(path) == kFileTypeFlight) document->OpenFlight(path, TRUE);
    else document->RunImport(path, FSkorvelanDoc::kImportAdd);
    AddFlightRows();
    if (list_.m_hWnd) ::InvalidateRect(list_.m_hWnd, nullptr, TRUE);
  }
  // Posted once, after the whole batch, with the document's first flight, or null when the
  // document has none.
  FFlightList* flights = DocumentFlights();
  PostFlightHint(kHintFlightOpened, PostFlightTicket(flights ? flights->GetFlightAt(0) : nullptr));
}

void FGaggleDialog::OnRemove() {
  FSkorvelanDoc* document = GetSkorvelanDoc();
  if (!document || !list_.m_hWnd) return;
  const FPointerList selected = list_.GetSelectedData();
  const int count = static_cast<int>(selected.GetCount());
  std::vector<CFlight*> flights;
  for (int i = 0; i < count; ++i) {
    const auto* row = dynamic_cast<const FFlightRow*>(selected.GetAtOrNull(i));
    // An entry without a row object becomes null rather than being skipped, so flights keeps count
    // elements for the loop below.
    flights.push_back(row ? row->GetFlight() : nullptr);
  }
  // The rows go first: their flights are deleted below, and a row's object with its row.
  list_.DeleteSelectedItems();
  // Objects whose address the list no longer finds belonged to deleted rows. Remaining rows keep
  // theirs, as the list still points at them.
  std::erase_if(rows_, [this](const auto& row) { return list_.FindItemByData(row.get()) < 0; });
  // The flag is true on the final removal of the batch: three selected rows give false, false,
  // true. An empty selection makes no call.
  for (int i = 0; i < count; ++i) document->RemoveFlight(flights[static_cast<size_t>(i)], i == count - 1);
  UpdateRemove();
}

void FGaggleDialog::UpdateRemove() { EnableItem(kRemoveId, list_.m_hWnd && list_.GetSelectedCount() > 0); }

BOOL FGaggleDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = platform::MessagePointer<const NMHDR>(lParam);
  if (header && header->code == LVN_ITEMCHANGED && header->idFrom == static_cast<UINT_PTR>(kListId)) {
    UpdateRemove();
    *result = 0;
    return TRUE;
  }
  return FDialog::OnNotify(wParam, lParam, result);
}
