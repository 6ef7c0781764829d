// A thermal result as a row of the thermal list: its depth, its text, its times by column and
// its symbol in the row.
#include "analysis/thermal_result.h"

#include "flight/fix_cursor.h"
#include "flight/flight_range.h"
#include "graphics/rect.h"

namespace {

constexpr LONG kRowSymbolInset = 3;
constexpr LONG kRowSymbolSide = 33;
constexpr int kRowSizeClass = 6;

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
      return FTime::FromSeconds(FFlightRange(range_.GetLow(), range_.GetHigh(), flight_).GetSeconds());
    default:
      return FTime();
  }
}

void FThermalResult::DrawCell(CDC* dc, const RECT& cell) {
  const FRect square(cell.left + kRowSymbolInset, cell.top + kRowSymbolInset, cell.left + kRowSymbolInset + kRowSymbolSide,
                     cell.top + kRowSymbolInset + kRowSymbolSide);
  DrawSymbol(dc, square, FALSE, kRowSizeClass);
}

void FThermalResult::Draw(CDC* dc, const RECT& rect, BOOL selected) {
  const LONG side = std::abs(rect.bottom - rect.top);
  const LONG step = rect.bottom >= rect.top ? 1 : -1;
  const FRect square(rect.left + kRowSymbolInset, rect.top + kRowSymbolInset * step, rect.left + side - kRowSymbolInset,
                     rect.bottom - kRowSymbolInset * step);
  DrawSymbol(dc, square, selected, kRowSizeClass);
}
