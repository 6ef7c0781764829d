// The wind passes of the track analysis: circling spans found in the per-fix columns, their
// turning-circle centres, the wind estimates made from them and the averages of runs of
// estimates.
#include <new>
#include <vector>

#include "analysis/circling_spans.h"
#include "analysis/track_analysis.h"
#include "analysis/track_row_walk.h"
#include "analysis/wind_average.h"
#include "analysis/wind_estimate.h"
#include "flight/turn_bisector.h"
#include "foundation/reporting.h"
#include "geo/grid_circle.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

namespace {

// A span is this many rows at least; so is a kept estimate.
constexpr LONG kLeastSpanRows = 6;
// The cap is tested before an estimate is added, so a total may end above it: 150 plus 80 gives
// 230, and only the next estimate is refused.
constexpr double kAverageWeightCap = 200.0;
constexpr WORD kClassifiedDirection = 0x000C;
constexpr WORD kRawDirection = 0x0003;

}  // namespace

// Fills the centre column for rows inside a marked span and leaves other rows untouched. The walk
// is unguarded, so reported errors do not end it.
void FTrackAnalysis::SetCircleCentres(const FWindAverageList* averages, const std::vector<RowTurn>& turns,
                                      LONG flagsCol, LONG spanRadiusCol, LONG centreCol) {
  FFixCursor current(range_);
  FFixCursor previous(current);
  WalkRows(run_, range_, false, current, previous,
           [&](LONG row, const FFixCursor& before, const FFixCursor& at, const FFixCursor& after) {
             const WORD flags = analysis_.GetWord(row, flagsCol);
             if (!(flags & (kSpanFirstRow | kSpanFurtherRow))) return;
             // Flags 0x0005 give 1 and 1, so same holds; 0x0009 gives 1 and 2, so it does not.
             const BOOL same = (flags & kRawDirection) == ((flags & kClassifiedDirection) >> 2);
             const double radius = calculation_.GetDecimal(row, spanRadiusCol);
             if (radius <= 0) {
               const FVector* wind = averages ? averages->GetAverageAt(row) : nullptr;
               calculation_.SetGridPointAt(row, centreCol, at.FitTurnCircle(before, after, same, wind, radius).GetCentre());
               return;
             }
             // The centre of FitTurnCircle's circle of a given radius, about the turn the pass's
             // geometry found under the same wind.
             calculation_.SetGridPointAt(row, centreCol, GetTurnBisector(turns, row, same).CentreOf(radius));
           });
}

// The order is fixed: centres are computed only for rows whose span bits are set, and the
// estimates work from those centres. A span is then cut into consecutive estimates for as long as
// it yields them.
void FTrackAnalysis::SetWindEstimates(const FWindAverageList* averages, const std::vector<RowTurn>& turns,
                                      FWindEstimateList* estimates, const WindColumns& columns, double spread,
                                      double maxFullTurn, double zeroFactor) {
  if (!range_.GetFlight() || !estimates) return;
  MarkCirclingSpans(analysis_, calculation_, columns.flags, columns.smoothFullTurn, columns.radius, columns.spanRadius,
                    spread, maxFullTurn);
  SetCircleCentres(averages, turns, columns.flags, columns.spanRadius, columns.centre);
  const LONG rows = analysis_.GetRowCount();
  RowLoop loop(run_, true);
  for (LONG row = 0; row < rows;) {
    if (!(analysis_.GetWord(row, columns.flags) & kSpanFirstRow)) {
      ++row;
      if (!loop.Next()) return;
      continue;
    }
    const double spanRadius = calculation_.GetDecimal(row, columns.spanRadius);
    // Each pass tries one estimate from start on. If a span from row 100 keeps rows 100 to 130,
    // the next try begins at 131, provided that row carries the further-row bit.
    for (LONG start = row;;) {
      auto* estimate = new (std::nothrow) FWindEstimate(this, averages, 0, columns.flags, columns.angle, columns.radius,
                                                        columns.centre, start, spanRadius, zeroFactor);
      if (!estimate) {
        ReportMemory("TrkAnlys:SetWndEsts:E001", StrTraceLong(start));
        return;
      }
      const FIntegerRange kept = estimate->GetRowRange();
      // Both ends count, so rows 10 to 15 make six and are kept, while 10 to 14 are dropped. After
      // a drop the outer loop steps on to the next first row, so the rest of the span gives no
      // more estimates.
      if (kept.IsUndefined() || kept.GetHighInt() - kept.GetLowInt() + 1 < kLeastSpanRows) {
        delete estimate;
        row = start + 1;
        break;
      }
      estimates->Add(estimate);
      if (kept.GetHighInt() < start) {
        ReportLogic("TrkAnlys:SetWndEsts:E002", StrJoin(StrTraceLong(start), StrTraceRange(kept)));
        return;
      }
      start = kept.GetHighInt() + 1;
      row = start;
      // start can equal rows here, so the bound is tested before the flag word is read.
      if (start >= rows || !(analysis_.GetWord(start, columns.flags) & kSpanFurtherRow)) break;
    }
    if (!loop.Next()) return;
  }
}

// Runs overlap: each estimate with weight starts one, and it is kept only if it reaches the cap
// with an estimate left over. Weights 120, 90 and 50 give one average of 210 from the first; the
// runs from the other two end at 140 and 50 and are deleted.
void FTrackAnalysis::SetWindAverages(const FWindEstimateList& estimates, FWindAverageList& averages) {
  // Walked by position: an estimate list is a linked list.
  std::vector<const FWindEstimate*> list;
  for (POSITION pos = estimates.GetHeadPosition(); pos;)
    list.push_back(static_cast<const FWindEstimate*>(FPointerList::ElementAt(estimates.GetNext(pos))));
  const size_t count = list.size();
  size_t stop = 0;  // one past the last refused estimate; 0 for none
  for (size_t first = 0; first < count; ++first) {
    // An estimate without weight starts no run, yet a run passes over it, because AddEstimate
    // still answers true.
    if (list[first]->GetWeight(0) <= 0) continue;
    auto* average = new (std::nothrow) FWindAverage(this);
    if (!average) {
      ReportMemory("TrkAnlys:SetWndAvges:E001", StrTraceInt(static_cast<int>(first)));
      return;
    }
    size_t next = first;
    while (next < count && average->AddEstimate(list[next], kAverageWeightCap)) ++next;
    if (next < count) {
      averages.Add(average);
      stop = next + 1;
    } else {
      delete average;
    }
  }
  // With no run kept, stop is still 0, so this one average is offered every estimate; it also
  // ensures that the list has a last average.
  if (averages.IsEmpty()) averages.Add(new FWindAverage(this));
  auto* last = static_cast<FWindAverage*>(averages.GetTailOrNull());
  // A cap of 0 lifts the limit, so a full average still accepts these.
  for (size_t rest = stop; rest < count; ++rest) last->AddEstimate(list[rest], 0);
}
