/*
 * Turns a flight's fixes into stretches of clipped polyline and answers drawing, nearest-fix and
 * range queries on them. Build walks the fixes from a given number, lets the polyline clip each
 * one and records both the range of fixes covered and the fix behind each point. The queries first
 * cut that range to the drawn range, then use the point table to get from fixes to points. The
 * scratch passes from one Build to the next and remembers the block where the last walk stopped.
 * FTrackFeature itself supplies neutral answers for children that are no stretch.
 */
#include "flight_ui/track_feature.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "flight/fix_cursor.h"
#include "flight/fix_record.h"
#include "flight/flight.h"
#include "flight_ui/flight_feature.h"
#include "foundation/range_list.h"
#include "graphics/oro_context.h"
#include "graphics/track_polyline.h"

namespace {

// Turn rates at or above a quarter turn a second are drawn as taut curves.
constexpr double kQuarterTurn = 1.5707963268;
constexpr double kSmoothScaleLimit = 33;

POINT RecordPoint(const FFixCursor& cursor) {
  const BYTE* record = cursor.GetRecord();
  return POINT{FixRecordLong(record, kFixEasting), FixRecordLong(record, kFixNorthing)};
}

// Hands visit(number, grid point) the fixes from first on, in order, until it returns false.
// Straight through the blocks' records: a table cursor looks its block up in the table at each
// step into the next, which costs a long flight more than its fixes do. The walk starts from the
// block start holds when that block begins no later than first, and leaves there the block it
// stopped in, so that stretch after stretch does not count the blocks from the first again.
template <class Visit>
void WalkFixes(CFlight* flight, DWORD first, FFixWalkStart& start, Visit&& visit) {
  if (!flight || first == 0) return;
  // The remembered block helps only when it begins at or before the wanted fix and still exists;
  // otherwise the count restarts at block 0 and fix 1.
  if (start.number > first || start.block >= flight->GetBlockCount()) start = FFixWalkStart();
  const LONG length = flight->GetRecordLength();
  DWORD number = start.number;  // of the block's first record
  for (int b = start.block; b < flight->GetBlockCount(); ++b) {
    const FRecordBlock* block = flight->GetBlockAt(b);
    const DWORD count = block && block->GetCount() > 0 ? static_cast<DWORD>(block->GetCount()) : 0;
    // With 100 records in the first block and first = 101, 1 + 100 <= 101 passes the block over
    // and the next begins at number 101. With first = 100 the block is entered and 99 records are
    // skipped.
    if (number + count <= first) {
      number += count;
      continue;
    }
    // Stored on entering each block, so whichever way the walk ends, the start names the last
    // block visited.
    start = FFixWalkStart{b, number};
    const DWORD skip = first > number ? first - number : 0;
    const BYTE* record = block->AddressRecord(0) + static_cast<std::ptrdiff_t>(skip) * length;
    for (DWORD i = skip; i < count; ++i, record += length) {
      if (!visit(number + i, POINT{FixRecordLong(record, kFixEasting), FixRecordLong(record, kFixNorthing)})) return;
    }
    number += count;
  }
}

}  // namespace

FTrackFeature::FTrackFeature(ROroLayer* layer, FFlightFeature* flightFeature)
    : ROroFeature(layer, FGridPoint(), nullptr), flightFeature_(flightFeature) {}

CFlight* FTrackFeature::GetFlight() const { return flightFeature_ ? flightFeature_->GetFlight() : nullptr; }

CString FTrackFeature::GetTraceName() const {
  const CFlight* flight = GetFlight();
  return GetDisplayName() + " " + (flight ? flight->GetFileName() : CString());
}

BOOL FTrackFeature::DrawStretch(const FIndexRange& drawn, ROroContext* context, const FRect& pixels) {
  (void)drawn, (void)context, (void)pixels;
  return FALSE;
}

BOOL FTrackFeature::FindNearestFix(DWORD& index, double& best, const FIndexRange& drawn, const FGridRect& rect) {
  (void)index, (void)best, (void)drawn, (void)rect;
  return FALSE;
}

BOOL FTrackFeature::AppendDrawnRange(const FIndexRange& drawn, FIndexRangeList& ranges) {
  (void)drawn, (void)ranges;
  return FALSE;
}

FFlightRange FTrackFeature::GetRange() const { return FFlightRange(); }

// The polyline exists from construction on, so the point count can be asked before Build has run.
FTrackPolylineFeature::FTrackPolylineFeature(ROroLayer* layer, FFlightFeature* flightFeature)
    : FTrackFeature(layer, flightFeature), polyline_(std::make_unique<FTrackPolyline>(1, 0)) {}

FTrackPolylineFeature::~FTrackPolylineFeature() = default;

int FTrackPolylineFeature::GetPointCount() const { return polyline_->GetUsed(); }

FStretchScratch::FStretchScratch(int fixes) : points(FTrackPolyline::Gathering(fixes)) {}

FStretchScratch::~FStretchScratch() = default;

int FStretchScratch::GetRoom() const { return points->GetCount(); }

DWORD FTrackPolylineFeature::Build(CFlight* flight, DWORD first, const FTrackArea& area, FStretchScratch& scratch) {
  range_ = FFlightRange(0, 0, flight);
  pointFixes_.clear();
  if (!flight) return first;
  FTrackPolyline& run = *scratch.points;
  std::vector<DWORD>& fixes = scratch.fixes;
  // Points and fixes are emptied for each stretch, while scratch.start is kept on purpose to spare
  // the next walk the blocks already passed.
  run.Restart();
  fixes.clear();
  // The fixes come rising: the first one kept is the range's low end, the last its high end.
  DWORD low = 0, high = 0;
  auto keep = [&](DWORD number) {
    // Fix numbers begin at 1, so 0 can mean that no fix has been kept yet.
    if (low == 0) low = number;
    high = number;
  };
  // The fixes list must grow in step with the polyline's points. Say fixes 1 to 3 lie outside, 4
  // enters, 5 shares its pixel, 6 is inside and 7 leaves: the range becomes 3 to 7, but the points
  // come from 3, 4, 6 and 7. Fixes outside are passed over until the run has begun; after that the
  // first one ends it.
  WalkFixes(flight, first, scratch.start, [&](DWORD number, const POINT& point) {
    const int result = run.AddClipped(area, point);
    if (result == kTrackInside) {
      keep(number);
      fixes.push_back(number);
    } else if (result == kTrackSamePixel) {
      keep(number);
    } else if (result == kTrackEntered) {
      keep(number - 1);
      keep(number);
      fixes.push_back(number - 1);
      fixes.push_back(number);
    } else if (result == kTrackLeft) {
      keep(number);
      fixes.push_back(number);
      return false;
    } else if (low != 0) {
      return false;
    }
    return true;
  });
  if (low != 0) range_ = FFlightRange(low, high, flight);
  // Copied rather than moved, so the scratch keeps its capacity for the next stretch.
  pointFixes_.assign(fixes.begin(), fixes.end());
  polyline_ = FTrackPolyline::StrokedCopy(run);
  return range_.GetHigh();
}

// With points made from fixes 3, 4, 6 and 7, fix 5 gives point 1, the one made from fix 4. A fix
// before the first point gives point 0.
int FTrackPolylineFeature::PointOfFix(DWORD fix) const {
  const auto after = std::upper_bound(pointFixes_.begin(), pointFixes_.end(), fix);
  return after == pointFixes_.begin() ? 0 : static_cast<int>(after - pointFixes_.begin()) - 1;
}

BOOL FTrackPolylineFeature::StartsBefore(const FIndexRange& drawn) const {
  // The comparison is strict because a stretch that begins at the drawn range's last fix has no
  // line to show yet: one starting at 7 answers false for a range ending at 7 and true for one
  // ending at 8.
  return GetPointCount() >= 2 && range_.GetLow() < drawn.GetHigh();
}

BOOL FTrackPolylineFeature::DrawStretch(const FIndexRange& drawn, ROroContext* context, const FRect& pixels) {
  (void)pixels;
  const FIndexRange overlap = range_.Intersect(drawn);
  if (context && !overlap.IsEmpty()) {
    if (context->GetScale().GetValue() <= kSmoothScaleLimit) {
      DrawSmooth(context, overlap);
    } else {
      polyline_->DrawLines(context, nullptr, PointOfFix(overlap.GetLow()), PointOfFix(overlap.GetHigh()));
    }
  }
  return StartsBefore(drawn);
}

// If fixes 13 to 15 of an overlap 10 to 20 turn fast, the curves run 10 to 13, 13 to 16 and 16 to
// 20. Neighbours share their boundary fix, so the track shows no gap.
void FTrackPolylineFeature::DrawSmooth(ROroContext* context, const FIndexRange& overlap) {
  CFlight* flight = GetFlight();
  if (!flight) return;
  FPlusContext& plus = context->GetPlusContext();
  auto curve = [&](DWORD from, DWORD to, bool taut) {
    const int first = PointOfFix(from);
    const int last = PointOfFix(to);
    // Both fixes fall on one point, so there is nothing to draw; the next curve starts from that
    // same point and still joins.
    if (last <= first) return;
    plus.PushTension(taut ? 1.0f : 0.5f);
    polyline_->DrawCurve(context, nullptr, first, last);
    plus.PopTension();
  };
  DWORD start = overlap.GetLow();
  bool taut = false;
  // The turn rates straight from the analysis's rows; without an analysis every rate is 0.
  const FFlightAnalysesSlot* analysis = flight->GetAnalyses();
  if (analysis && analysis->HasTurnRates()) {
    const FFlightRange flying = flight->GetFlightRange();
    const DWORD last = std::min<DWORD>(overlap.GetHigh(), static_cast<DWORD>(flight->CountRecords()));
    for (DWORD n = start; n <= last; ++n) {
      // The turn-rate rows count from the first fix of the flight range, so fixes outside it must
      // not be looked up; they count as not turning.
      const bool inFlight = !flying.IsEmpty() && n >= flying.GetLow() && n <= flying.GetHigh();
      const bool side = inFlight && analysis->GetTurnRate(static_cast<int>(n - flying.GetLow())) >= kQuarterTurn;
      if (n == start) {
        taut = side;
      } else if (side != taut) {
        curve(start, n, taut);
        start = n;
        taut = side;
      }
    }
  }
  // Draws what is left after the last change, or the whole overlap as one curve when there are no
  // turn rates.
  if (start < overlap.GetHigh()) curve(start, overlap.GetHigh(), taut);
}

// The caller's best is both the limit to beat and the result, so passing the same variable to
// stretch after stretch finds the nearest fix of them all. On equal distances the fix found first
// stays.
BOOL FTrackPolylineFeature::FindNearestFix(DWORD& index, double& best, const FIndexRange& drawn,
                                           const FGridRect& rect) {
  const FIndexRange overlap = range_.Intersect(drawn);
  CFlight* flight = GetFlight();
  if (flight && !overlap.IsEmpty()) {
    const FGridPoint centre = rect.GetCentre();
    FProximityCursor cursor(flight, rect);
    while (cursor.Next()) {
      const DWORD number = static_cast<DWORD>(cursor.GetRecordNumber());
      if (number < overlap.GetLow()) continue;
      // Stopping here relies on the cursor giving the fix numbers in rising order.
      if (number > overlap.GetHigh()) break;
      const POINT point = RecordPoint(cursor);
      if (!rect.ContainsPoint(&point)) continue;
      const double dx = point.x - centre.GetX(), dy = point.y - centre.GetY();
      // Squared in double: 50,000 m already gives 2.5e9, more than a LONG can hold.
      const double distance = dx * dx + dy * dy;
      if (distance < best) {
        best = distance;
        index = number;
      }
    }
  }
  return StartsBefore(drawn);
}

BOOL FTrackPolylineFeature::AppendDrawnRange(const FIndexRange& drawn, FIndexRangeList& ranges) {
  const FIndexRange overlap = range_.Intersect(drawn);
  if (!overlap.IsEmpty()) ranges.AddCopy(overlap);
  return StartsBefore(drawn);
}
