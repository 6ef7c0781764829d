// The task, waypoint and flight presentation profile dialogs.
#include "foundation/colour.h"
#include "foundation/csv_list.h"
#include "foundation/nested_csv_list.h"
#include "map/colour_pair_lists.h"
#include "map/map_document.h"
#include "map/profile_dialogs.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"

namespace {

constexpr UINT kLineButton = 10311;
constexpr UINT kFilterButton = 3;
constexpr UINT kColourCombo = 1338;
constexpr UINT kLineCombo = 1340;
constexpr UINT kFilterCombo = 1343;
constexpr UINT kSymbolCombo = 1346;
// Each kind takes four consecutive ids from its first one, because OnSaved writes that many:
// flight 3 to 6, waypoints 7 to 10 and tasks 11 to 14. Closer first ids would make one dialog
// overwrite another's colours.
constexpr LONG kFlightColours = 3;
constexpr LONG kWaypointColours = 7;
constexpr LONG kTaskColours = 11;

}  // namespace

FTrackProfileDialog::FTrackProfileDialog(UINT templateId, CWnd* parent, const CString& key, const char* site,
                                         LONG layerId, LONG firstColourId)
    : FLayerProfileDialog(templateId, parent, key, site), layerId_(layerId), firstColourId_(firstColourId) {}

BOOL FTrackProfileDialog::LoadColours(int index) {
  return GetCombo(index)->LoadColourPairs(GetComboId(index), this, FLayerColours(kPaletteBrightness), GetPlaceholders());
}

BOOL FTrackProfileDialog::LoadList(int index, const char* list, BOOL nested) {
  // A nested list keeps the commas inside parentheses, so "(5,1),(6,2),(9,3),(12,4)" gives four
  // items. The flat list splits at each comma, so "nothing,controls" gives two.
  const FStringList texts = nested ? FStringList(FNestedCSVList(list, FALSE, TRUE)) : FStringList(FCSVList(list, TRUE));
  return GetCombo(index)->LoadSampleItems(GetComboId(index), this, texts, GetPlaceholders());
}

void FTrackProfileDialog::OnSaved() {
  const COLORREF light = FLayerProfile::GetColour(style_, 1);
  const COLORREF dark = FLayerProfile::GetColour(style_, 0);
  // The colours are stored before the hint is posted, so whoever handles it finds the new ones.
  // Without an active document the hint is still posted.
  if (FDocument* document = GetActiveMapDocument()) {
    document->SetColour(firstColourId_, light);
    document->SetColour(firstColourId_ + 1, dark);
    document->SetColour(firstColourId_ + 2, light);
    document->SetColour(firstColourId_ + 3, FColour(light, 255).VaryBrightness(kZoneBrightness));
  }
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
    main->PostMessage(WM_POST_UPDATE_HINT, kHintLayerColour, layerId_);
}

FTaskDetailDialog::FTaskDetailDialog(CWnd* parent)
    : FTrackProfileDialog(kTemplate, parent, "Task", "TskDtlDlg:nBtnClkd", kLayerTask, kTaskColours) {
  AddPart(kColourButton, kColourCombo, &colour, 0);
  AddPart(kLineButton, kLineCombo, &line, 1);
  AddPart(kFilterButton, kFilterCombo, &filter, kFilterPart);
}

// The branches must match the parts added in the constructor: 0 is the colour and 1 the line. Any
// other index gets the filter texts.
BOOL FTaskDetailDialog::LoadCombo(int index) {
  if (index == 0) return LoadColours(index);
  if (index == 1) return LoadList(index, "(5,1),(6,2),(9,3),(12,4)", TRUE);
  return LoadList(index, "nothing,controls", FALSE);
}

FWaypointDetailDialog::FWaypointDetailDialog(CWnd* parent)
    : FTrackProfileDialog(kTemplate, parent, "Waypoints", "WptDtlDlg:nBtnClkd", kLayerWaypoints, kWaypointColours) {
  AddPart(kColourButton, kColourCombo, &colour, 0);
  AddPart(kFilterButton, kFilterCombo, &filter, kFilterPart);
}

BOOL FWaypointDetailDialog::LoadCombo(int index) {
  if (index == 0) return LoadColours(index);
  // There is no line part here, so index 1 has no branch of its own. The list gives three filters,
  // and the second and third split the letters of the first between them without overlap.
  return LoadList(index, "ADFfHLPSsTtXYyZz2,ADHLPXYyZz2,FfSsTt", FALSE);
}

FFlightDetailDialog::FFlightDetailDialog(CWnd* parent)
    : FTrackProfileDialog(kTemplate, parent, "Flight", "FliDtlDlg:nBtnClkd", kLayerFlight, kFlightColours) {
  AddPart(kColourButton, kColourCombo, &colour, 0);
  AddPart(kLineButton, kLineCombo, &line, 1);
  AddPart(kSymbolButton, kSymbolCombo, &symbol, 2);
}

BOOL FFlightDetailDialog::LoadCombo(int index) {
  if (index == 0) return LoadColours(index);
  // These line items have three numbers each, where those of the task dialog have two.
  if (index == 1) return LoadList(index, "(1,1,1),(2,2,1),(2,2,2),(3,3,2),(3,3,3)", TRUE);
  // The symbols come from a code list and not from sample texts, so the part loads itself and
  // LoadList is not used.
  return symbol.LoadCodeList(kSymbolCombo, this, FFlightSymbolStyles(), GetPlaceholders());
}
