/*
 * Builds the profile dialog from three parts, each a button, a combo and an index. LoadCombo picks
 * what to load by the same index, so the two must stay in step: 0 colours, 1 lines, otherwise
 * symbols.
 */
#include "flight_ui/flight_detail_dialog.h"

#include "map/map_document.h"

namespace {

constexpr UINT kSymbolCombo = 1346;
constexpr LONG kFlightColours = 3;

}  // namespace

FFlightDetailDialog::FFlightDetailDialog(CWnd* parent)
    : FTrackProfileDialog(kTemplate, parent, "Flight", "FliDtlDlg:nBtnClkd", kLayerFlight, kFlightColours) {
  AddPart(kColourButton, kColourCombo, &colour, 0);
  AddPart(kLineButton, kLineCombo, &line, 1);
  AddPart(kSymbolButton, kSymbolCombo, &symbol, 2);
}

BOOL FFlightDetailDialog::LoadCombo(int index) {
  if (index == 0) return LoadColours(index);
  if (index == 1) return LoadList(index, "(1,1,1),(2,2,1),(2,2,2),(3,3,2),(3,3,3)", TRUE);
  return symbol.LoadCodeList(kSymbolCombo, this, FFlightSymbolStyles(), GetPlaceholders());
}
