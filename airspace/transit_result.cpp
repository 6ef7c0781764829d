/*
 * Holds one zone and the range of fixes a flight spent in it, and presents them as times, heights,
 * texts, a thumbnail and a report line. The analysis constructs it at the entry fix and calls
 * Extend for later fixes until that returns FALSE. Times, heights and the grid rectangle come from
 * the range, while name, limits and drawing go through GetZone, which looks the zone up anew. A
 * transit therefore keeps its times after the zone is deleted, but loses its name.
 */
#include "airspace/transit_result.h"

#include <memory>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_entity.h"
#include "airspace/transit_cursor.h"
#include "charts/chart.h"
#include "flight/fix_cursor.h"
#include "flight/flight_fix.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "geo/oro_transform.h"
#include "graphics/oro_context.h"
#include "map/drawing_feature.h"
#include "graphics/application.h"
#include "messages/col_str.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace.h"
#include "messages/trace_text.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr COLORREF kThumbnailGrey = RGB(128, 128, 128);
constexpr COLORREF kThumbnailPen = RGB(255, 255, 255);
constexpr int kThumbnailMargin = 4;
constexpr const char* kHeightPicture = "99999999990.0999999999999999";
constexpr const char* kReportHeightPicture = "99990";
constexpr const char* kHeightUnits = "Height";

}  // namespace

FTransitResult::FTransitResult(const FTransitCursor& cursor, FAirspaceEntity* zone)
    : FEntity(0, CString(), nullptr), zone_(zone), range_(0, 0, cursor.GetFlight()) {
  if (!cursor.IsUnpositioned()) range_.Include(cursor);
}

// The stored pointer may outlive its zone, so it serves only as a key for the lookup, and what the
// lookup finds is used. Callers have to expect null, also when there is no chart airspace.
FAirspaceEntity* FTransitResult::GetZone() const {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  FAirspaceEntity* zone = airspace ? airspace->FindAirspaceEntity(zone_) : nullptr;
  return zone && FAirspaceEntity::IsAirspaceKind(zone->GetEntityKind()) ? zone : nullptr;
}

BOOL FTransitResult::IsWindow() const {
  const FAirspaceEntity* zone = GetZone();
  return zone && zone->HasType(kWindowType);
}

BOOL FTransitResult::Extend(const FTransitCursor& cursor) {
  if (cursor.IsUnpositioned()) return FALSE;
  const FAirspaceEntity* zone = GetZone();
  // Fails without touching the range, so the exit stays at the last fix inside and the caller can
  // close the transit.
  if (!zone || !zone->ContainsAt(cursor.GetGridPoint(), cursor.GetAltitudeFeet())) return FALSE;
  range_.Include(cursor);
  return TRUE;
}

FGridRect FTransitResult::GetGridRect() const { return range_.GetGridRect(); }

FTime FTransitResult::GetTime(int columnCode) const {
  if (columnCode != kEntryTime && columnCode != kExitTime) return FEntity::GetTime(columnCode);
  if (range_.IsEmpty()) return FTime();
  return columnCode == kEntryTime ? range_.GetStartTime() : range_.GetEndTime();
}

double FTransitResult::GetEndAltitude(BOOL exit) const {
  // Read with the offset but not in feet, unlike the altitude that Extend tests: 500 m with an
  // offset of 20 gives 520.
  return exit ? range_.GetEndAltitude(kAltitudeWithOffset) : range_.GetStartAltitude(kAltitudeWithOffset);
}

FDecimal* FTransitResult::GetDecimal(int columnCode) const {
  if (columnCode != kEntryHeight && columnCode != kExitHeight) return FEntity::GetDecimal(columnCode);
  // The caller owns the new object.
  return new FDecimal(GetEndAltitude(columnCode == kExitHeight), 0, CString(), kHeightPicture);
}

CString FTransitResult::GetString(int columnCode) const {
  if (columnCode != kZoneName && columnCode != kLimits) return FEntity::GetString(columnCode);
  const FAirspaceEntity* zone = GetZone();
  if (!zone) return CString();
  return columnCode == kZoneName ? zone->GetFullTitle() : zone->GetLevelsText();
}

CString FTransitResult::GetDescription() const {
  const FAirspaceEntity* zone = GetZone();
  // The two parts are joined without a blank, as in "DANGER ONE10:00:11"; without the zone the
  // time stands alone.
  return (zone ? zone->GetInheritedTitle() : CString()) + GetTime(kEntryTime).GetString(CString());
}

void FTransitResult::Draw(CDC* dc, const RECT& rect, int flag) {
  (void)flag;
  if (!dc) return;
  // Painted before the zone is looked up, so a transit whose zone is gone shows a plain grey
  // field.
  HBRUSH grey = ::CreateSolidBrush(kThumbnailGrey);
  ::FillRect(dc->m_hDC, &rect, grey);
  ::DeleteObject(grey);
  FAirspaceEntity* zone = GetZone();
  const FChart* chart = FAirspace::CurrentChart();
  if (!zone || !chart) return;
  const FRect inner(rect.left + kThumbnailMargin, rect.top + kThumbnailMargin, rect.right - kThumbnailMargin,
                    rect.bottom - kThumbnailMargin);
  // The margin takes 4 from each side, so a rectangle 8 wide or high leaves nothing to scale the
  // zone into.
  if (inner.right <= inner.left || inner.bottom <= inner.top) return;
  const ROroTransform transform(zone->GetBounds(), inner, chart, 0);
  ROroContext context(dc, &transform, 0);
  // PopPens below pairs with this call, so a failed push returns before it.
  if (!context.PushPens(kThumbnailPen, kThumbnailPen, kThumbnailPen, PS_SOLID, PS_SOLID, 1)) return;
  FDrawingFeature feature(nullptr, zone);
  feature.DrawLines(&context, nullptr);
  context.PopPens();
}

CString FTransitResult::MakeReportEnd(BOOL exit) const {
  // The place is read from the flight by fix number, so the flight and its fixes must still be
  // there.
  const FFixCursor fix(range_.GetFlight(), static_cast<LONG>(exit ? range_.GetHigh() : range_.GetLow()));
  CString text = GetTime(exit ? kExitTime : kEntryTime).Format24Hour();
  StrAppendWord(text, fix.GetGeoPoint().Format());
  FDecimal height(GetEndAltitude(exit), 0, CString(), kReportHeightPicture);
  StrAppendWord(text, height.GetStringInUnits(kHeightUnits, kReportHeightPicture, TRUE));
  return text;
}

void FTransitResult::Report(FStringList* lines) {
  if (!lines) return;
  // Cells are cut or padded to fixed widths, so with the zone gone the first two are blank and the
  // entry column still begins in place.
  const std::vector<CString> cells = {ColStrFit(GetString(kZoneName), kZoneColumnWidth, kColStrLeft),
                                      ColStrFit(GetString(kLimits), kLimitsColumnWidth, kColStrLeft),
                                      ColStrFit(MakeReportEnd(FALSE), kEndColumnWidth, kColStrLeft),
                                      ColStrFit(MakeReportEnd(TRUE), kEndColumnWidth, kColStrLeft)};
  lines->AddTail(FMessage::WithArgumentList(kIdsThirtyCells, cells, 0).GetText());
}

CString FTransitResult::Dump(const CString& detail) {
  const FAirspaceEntity* zone = GetZone();
  if (FTrace* trace = GetRunLog() ? GetRunLog()->GetTrace() : nullptr) {
    CString text = StrTraceText(zone ? zone->GetQualifiedName() : CString());
    StrAppendWord(text, StrDescribeFlightRange(range_));
    trace->Write(text, 0);
  }
  // The detail comes back unchanged, whether or not a trace was written.
  return detail;
}
