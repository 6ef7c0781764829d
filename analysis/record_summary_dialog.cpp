/*
 * Shows seven header fields of a flight in edit boxes on a dialog tab and writes them back on OK.
 * One table pairs control ids with field names; it drives both the attaching of the boxes and the
 * recognition of their edits. Fill loads the boxes from the flight, OnCommand marks the page
 * changed, and Apply saves through a string map and clears the mark.
 */
#include "analysis/record_summary_dialog.h"

#include "analysis/fix_summary_dialog.h"
#include "analysis/string_ids.h"
#include "flight/flight.h"
#include "foundation/string_map.h"
#include "messages/private_messages.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "ui/field_edit.h"
#include "ui/field_edit_list.h"

namespace {

struct RecordPageField {
  UINT id;
  const char* name;
};
// The loop in OnInitDialog repeats the count 7 and indexes edits_ by row, so a new row means
// changing them together.
constexpr RecordPageField kRecordPageFields[7] = {{1329, "pilot1"},      {1203, "pilot2"},       {374, "glider type"},
                                    {375, "glider registration"}, {376, "glider number"}, {380, "comp title"},
                                    {1202, "comp class"}};

}  // namespace

FRecordSummaryDialog::FRecordSummaryDialog(CWnd* owner) : FTabModeless(kTemplateId, owner, kIdsRecordTab) {
  CreateSummaryPage(this, owner, "RecSmryDlg:Cstr:E001");
}

FRecordSummaryDialog::~FRecordSummaryDialog() = default;

BOOL FRecordSummaryDialog::OnInitDialog() {
  SetTracking(FALSE);
  const BOOL result = FTabModeless::OnInitDialog();
  for (int i = 0; i < 7; ++i) {
    edits_[i] = std::make_unique<FFieldEdit>();
    edits_[i]->Attach(kRecordPageFields[i].id, this, kRecordPageFields[i].name, GetFieldEdits());
  }
  Fill();
  DisableItem(IDOK);
  SetDefaultButton(IDCANCEL);
  SetTracking(TRUE);
  return result;
}

void FRecordSummaryDialog::Fill() {
  const CFlight* flight = GetFlight();
  if (!flight) return;
  // Restores the caller's state instead of switching tracking on: called from OnInitDialog, it
  // finds FALSE and leaves FALSE.
  const BOOL tracking = IsTracking();
  SetTracking(FALSE);
  GetFieldEdits()->LoadAll(flight->GetHeaderFields());
  SetTracking(tracking);
}

void FRecordSummaryDialog::Apply() {
  CFlight* flight = GetFlight();
  if (!IsChanged() || !flight) return;
  FStringMap fields;
  GetFieldEdits()->SaveAll(fields);
  flight->SetHeaderFields(fields);
  ClearChanged();
}

BOOL FRecordSummaryDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Returning TRUE keeps the OK click from the base class.
  if (message == WM_BUTTON_CLICKED && wParam == IDOK) {
    Apply();
    *result = 0;
    return TRUE;
  }
  return FTabModeless::OnWndMsg(message, wParam, lParam, result);
}

BOOL FRecordSummaryDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == EN_CHANGE) {
    for (const RecordPageField& field : kRecordPageFields)
      if (LOWORD(wParam) == field.id) {
        MarkChanged();
        return TRUE;
      }
  }
  return FTabModeless::OnCommand(wParam, lParam);
}
