// A thermal result as a row of the thermal list: its depth, its text, its times by column and
// its symbol in the row.
#include "analysis/thermal_result.h"

#include <cstdlib>

#include "flight/fix_cursor.h"
#include "flight/flight_range.h"
#include "foundation/rect.h"
#include "graphics/device_helpers.h"
#include "platform/gdi/cdc.h"

namespace {

// DrawCell doubles these sizes on a dc whose y runs upwards; Draw uses the inset as it stands and
// takes the side from the row's height.
constexpr LONG kRowSymbolInset = 3;
constexpr LONG kRowSymbolSide = 33;
constexpr int kRowSizeClass = 6;
constexpr LONG kEngineCellInset = 4;

}  // namespace

int FThermalResult::GetListLevel() const {
  switch (GetKind()) {
    case kResultLaunch:
    case kResultClimb:
      return 1;
    case kResultGlide:
      return 2;
    default:
      return 0;
  }
}

char FThermalResult::GetTypeLetter() const {
  switch (GetKind()) {
    case kResultLaunch: return 'A';
    case kResultEngine: return 'E';
    case kResultClimb: return 'C';
    case kResultGlide: return 'G';
    default: return '*';
  }
}

CString FThermalResult::GetStartTimeText() const {
  return FFixCursor(flight_, static_cast<LONG>(range_.GetLow())).GetTime().Format24Hour();
}

CString FThermalResult::GetListText() const { return GetStartTimeText() + CString(GetTypeLetter()); }

FTime FThermalResult::GetTime(int columnCode) const {
  switch (columnCode) {
    case kResultColumnStartTime:
      return FFixCursor(flight_, static_cast<LONG>(range_.GetLow())).GetTime();
    case kResultColumnDuration:
      // The elapsed seconds travel as an FTime, so a duration has the same type as a start time.
      return FTime::FromSeconds(FFlightRange(range_.GetLow(), range_.GetHigh(), flight_).GetSeconds());
    default:
      return FTime();
  }
}

void FThermalResult::DrawCell(CDC* dc, const RECT& cell) {
  if (!dc) return;
  // Printing doubles the sizes and turns y upwards.
  const LONG s = PMapMode(*dc).GetYDirection();
  // Steps across take k alone and steps down take k and s, so the same sums move inwards from the
  // top whichever way y runs.
  const LONG k = s < 0 ? 2 : 1;
  if (GetKind() == kResultEngine) {
    // The bare shape in the cell's height.
    const LONG height = std::abs(cell.bottom - cell.top), in = kEngineCellInset * k;
    // The right edge comes from the cell's height, not its width: a screen cell 40 high gives a
    // shape 32 by 32, starting 4 in.
    DrawSymbolShape(dc, FRect(cell.left + in, cell.top + in * s, cell.left + height - in, cell.bottom - in * s), FALSE,
                    kRowSizeClass);
    return;
  }
  const LONG inset = kRowSymbolInset * k, side = kRowSymbolSide * k;
  // A printed row with left 0 and top 100 has inset 6 and side 66: x runs from 6 to 72 and y from
  // 94 down to 28.
  const FRect square(cell.left + inset, cell.top + inset * s, cell.left + inset + side, cell.top + (inset + side) * s);
  DrawSymbol(dc, square, FALSE, kRowSizeClass);
}

void FThermalResult::Draw(CDC* dc, const RECT& rect, BOOL selected) {
  const LONG side = std::abs(rect.bottom - rect.top);
  // The direction is read from the rectangle, not from the dc, so top and bottom both move inwards
  // even when top is the larger y.
  const LONG step = rect.bottom >= rect.top ? 1 : -1;
  const FRect square(rect.left + kRowSymbolInset, rect.top + kRowSymbolInset * step, rect.left + side - kRowSymbolInset,
                     rect.bottom - kRowSymbolInset * step);
  DrawSymbol(dc, square, selected, kRowSizeClass);
}
