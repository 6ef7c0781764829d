#include "analysis/result_summary.h"

#include "analysis/thermal_analysis.h"
#include "analysis/thermal_analysis_listbox.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "foundation/decimal.h"
#include "graphics/colour.h"
#include "graphics/colour_list.h"
#include "graphics/dc_selection.h"
#include "graphics/rect.h"
#include "messages/application.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr char kSummaryPicture[] = "99999999990.0999999999999999";

bool InsideStretch(const FIndexRange& inner, const FIndexRange& outer) {
  return !inner.IsEmpty() && inner.GetLow() >= outer.GetLow() && inner.GetHigh() <= outer.GetHigh();
}

}  // namespace

FResultSummary::FResultSummary(const FThermalAnalysis* analysis, const FIndexRange& range)
    : FThermalResult(analysis ? analysis->GetFlight() : nullptr, range, kResultSummary), analysis_(analysis) {
  if (!analysis_) return;
  for (int i = 0; i < analysis_->GetResultCount(); ++i) {
    const FThermalResult* result = analysis_->GetResult(i);
    if (!result || !result->IsClimb() || !InsideStretch(result->GetRange(), range)) continue;
    const FFlightRange climb(result->GetRange().GetLow(), result->GetRange().GetHigh(), GetFlight());
    climbSeconds_ += climb.GetSeconds();
    gain_ += climb.GetAltitudeGain();
  }
}

FDecimal* FResultSummary::MakeValue(int code) const {
  switch (code) {
    case kResultColumnGain:
      return new FDecimal(gain_, 0, CString(), kSummaryPicture);
    case kResultColumnClimbRate:
      return new FDecimal(climbSeconds_ > 0 ? gain_ / climbSeconds_ : 0, 0, CString(), kSummaryPicture);
    default:
      return FThermalResult::MakeValue(code);
  }
}

FTime FResultSummary::GetTime(int columnCode) const {
  if (columnCode == kResultColumnDuration) return FTime::FromSeconds(climbSeconds_);
  return FThermalResult::GetTime(columnCode);
}

BOOL FResultSummary::LoadListbox(FThermalAnalysisListbox* list, int level) const {
  if (!list || !analysis_) return FALSE;
  for (int i = 0; i < analysis_->GetResultCount(); ++i) {
    const FThermalResult* result = analysis_->GetResult(i);
    if (!result || !InsideStretch(result->GetRange(), GetRange()) || result->GetListLevel() > level) continue;
    if (!list->AddResult(const_cast<FThermalResult*>(result))) {
      if (FApplication* app = GetApplication()) app->ReportSystemError("ResSum:LoadLbox:E001", CString());
      return FALSE;
    }
  }
  return TRUE;
}

COLORREF FFlightResultSummary::GetSymbolColour(BOOL selected) const {
  const COLORREF colour = GetFlight() ? GetFlight()->GetColourList().GetHeadRGB() : 0x808080;
  return selected ? FColour(colour, 255).VaryBrightness(224) : colour;
}

void FFlightResultSummary::DrawSymbol(CDC* dc, const FRect& rect, BOOL selected, int) const {
  if (!dc || rect.IsUndefined()) return;
  rect.Fill(dc, selected ? 0x808000 : 0xC0C0C0);
  // "(10,85),(50,15),(90,85)" in percent of the box, outlined in black.
  const LONG w = rect.right - rect.left, h = rect.bottom - rect.top;
  const POINT corners[] = {{rect.left + w / 10, rect.top + h * 85 / 100},
                           {rect.left + w / 2, rect.top + h * 15 / 100},
                           {rect.left + w * 9 / 10, rect.top + h * 85 / 100}};
  FDCSelection tools(dc);
  tools.SelectSolidBrush(GetSymbolColour(selected));
  tools.SelectPen(PS_SOLID, 2, 0x000000);
  dc->Polygon(corners, 3);
}
