// The backdrop and airspace presentation profile dialogs: the profiles of what comes with the chart.
#include "foundation/csv_list.h"
#include "foundation/nested_csv_list.h"
#include "map/colour_pair_lists.h"
#include "map/profile_dialogs.h"
#include "platform/win/control_messages.h"

namespace {

// The colour and filter ids serve both dialogs, while the line and style ids are used by the
// airspace dialog alone, so renumbering a shared id touches both templates.
constexpr UINT kLineButton = 10311;
constexpr UINT kStyleButton = 9045;
constexpr UINT kFilterButton = 3;
constexpr UINT kColourCombo = 1338;
constexpr UINT kLineCombo = 1340;
constexpr UINT kStyleCombo = 1350;
constexpr UINT kFilterCombo = 1343;

// The caller picks the parser. The line styles, such as "(2,1),(3,1)", have commas inside their
// entries as well as between them, so they need the nested one.
FStringList Entries(const char* list, BOOL nested) {
  if (nested) return FNestedCSVList(list, FALSE, TRUE);
  return FCSVList(list, TRUE);
}

}  // namespace

FAirShadingStyles::FAirShadingStyles() : FDWORDList(TRUE) {
  AddValue(0);
  AddValue(1);
}

FBackdropDetailDialog::FBackdropDetailDialog(CWnd* parent)
    : FLayerProfileDialog(kTemplate, parent, "Backdrop", "BkdrpDtlDlg:nBtnClkd") {
  AddPart(kColourButton, kColourCombo, &colour, 0);
  AddPart(kFilterButton, kFilterCombo, &filter, kFilterPart);
}

// Index 0 is the colour part and every other value falls to the filter; a third part would need
// its own branch here and in ShowPart.
BOOL FBackdropDetailDialog::LoadCombo(int index) {
  if (index == 0) return colour.LoadSampleItems(kColourCombo, this, Entries("track,briefing", FALSE), GetPlaceholders());
  return filter.LoadSampleItems(kFilterCombo, this, Entries("text,nothing", TRUE), GetPlaceholders());
}

// Colour samples follow the current style with an empty filter. Filter samples are drawn in the
// fixed "photo" style, so a change of style_ leaves them alone.
void FBackdropDetailDialog::ShowPart(int index) {
  if (index == 0)
    colour.SetSampleValues(style_, CString());
  else
    filter.SetSampleValues("photo", filter_);
}

// The base class takes the new values first, then the list is scrolled back to its first entry.
// The handle check skips the message while the combo has no window.
void FAirLineCombo::SetSampleValues(const CString& style, const CString& filter) {
  FPartCombo<FAirSampleCombo>::SetSampleValues(style, filter);
  if (m_hWnd) SendMessage(CB_SETTOPINDEX, 0, 0);
}

FAirspaceDetailDialog::FAirspaceDetailDialog(CWnd* parent)
    : FLayerProfileDialog(kTemplate, parent, "Airspace", "AirDtlDlg:nBtnClkd") {
  AddPart(kColourButton, kColourCombo, &colour, 0);
  AddPart(kLineButton, kLineCombo, &line, 1);
  AddPart(kStyleButton, kStyleCombo, &style, 2);
  AddPart(kFilterButton, kFilterCombo, &filter, kFilterPart);
}

// Cases 0 to 2 use the same numbers as the AddPart calls; the filter is left to the default
// branch.
BOOL FAirspaceDetailDialog::LoadCombo(int index) {
  switch (index) {
    case 0:
      return colour.LoadColourPairs(kColourCombo, this, FAirLineColours(), GetPlaceholders());
    case 1:
      return line.LoadSampleItems(kLineCombo, this, Entries("(2,1),(3,1),(4,2),(5,2)", TRUE), GetPlaceholders());
    case 2:
      return style.LoadCodeList(kStyleCombo, this, FAirShadingStyles(), GetPlaceholders());
    default:
      return filter.LoadSampleItems(kFilterCombo, this, Entries("waypoints,nothing", FALSE), GetPlaceholders());
  }
}
