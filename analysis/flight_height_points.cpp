// FFlightSummary::AnalyseHeights: the low and high points after the launch and the greatest
// height gain, over the raw altitudes read once into a table by fix number.
#include <vector>

#include "analysis/flight_summary.h"
#include "analysis/thermal_analysis.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"

namespace {

// Raw altitudes of the fixes from first to last; fix numbers outside read as absent.
class AltitudeTable {
 public:
  AltitudeTable(CFlight* flight, LONG first, LONG last) : first_(first) {
    FFixCursor cursor(flight, first);
    while (!cursor.IsUnpositioned() && cursor.GetRecordNumber() <= last) {
      altitudes_.push_back(cursor.GetAltitude(0));
      if (!cursor.Next()) break;
    }
  }
  bool Has(LONG fix) const { return fix >= first_ && fix - first_ < static_cast<LONG>(altitudes_.size()); }
  double At(LONG fix) const { return altitudes_[static_cast<size_t>(fix - first_)]; }
  LONG Last() const { return first_ + static_cast<LONG>(altitudes_.size()) - 1; }

  // Walking forward, a fix is kept only when strictly higher: the first of equal highs.
  LONG Highest(LONG from, LONG to) const {
    if (!Has(from)) return 0;
    LONG best = from;
    for (LONG f = from + 1; f <= to && Has(f); ++f)
      if (At(f) > At(best)) best = f;
    return best;
  }
  // Highest(from, to) for every from at or after the first, each answered at once: the search
  // below asks it from every low point, so scanning each time would cost fixes × low points.
  void PrepareHighestUpTo(LONG first, LONG to) {
    if (to > Last()) to = Last();
    highestUpTo_.clear();
    highestFirst_ = first;
    highestTo_ = to;
    if (!Has(first) || to < first) return;
    highestUpTo_.resize(static_cast<size_t>(to - first + 1));
    highestUpTo_.back() = to;
    // The first of equal highs: a fix as high as the best after it takes its place.
    for (LONG f = to - 1; f >= first; --f) {
      const LONG after = highestUpTo_[static_cast<size_t>(f + 1 - first)];
      highestUpTo_[static_cast<size_t>(f - first)] = At(f) >= At(after) ? f : after;
    }
  }
  LONG HighestUpTo(LONG from) const {
    if (from >= highestFirst_ && from - highestFirst_ < static_cast<LONG>(highestUpTo_.size()))
      return highestUpTo_[static_cast<size_t>(from - highestFirst_)];
    return Highest(from, highestTo_);
  }
  // Walking backward, a fix is kept only when strictly lower: the last of equal lows.
  LONG Lowest(LONG from, LONG to) const {
    if (to > Last()) to = Last();
    if (!Has(to) || to < from) return 0;
    LONG best = to;
    for (LONG f = to - 1; f >= from; --f)
      if (At(f) < At(best)) best = f;
    return best;
  }
  // From the fix on, while the altitude does not fall, then while it does not rise: the fix
  // where it rises again, or the limit when that comes first.
  LONG NextLowPoint(LONG from, LONG limit) const {
    LONG f = from;
    while (f < limit && Has(f + 1) && At(f + 1) >= At(f)) ++f;
    while (f < limit && Has(f + 1) && At(f + 1) <= At(f)) ++f;
    return f < limit ? f + 1 : limit;
  }

 private:
  LONG first_;
  std::vector<double> altitudes_;
  LONG highestFirst_ = 0;
  LONG highestTo_ = 0;
  std::vector<LONG> highestUpTo_;
};

}  // namespace

void FFlightSummary::AnalyseHeights() {
  if (!flight_) return;
  const FThermalAnalysesList* analyses = flight_->GetThermalAnalysesList();
  const auto* thermals = analyses ? dynamic_cast<const FThermalAnalysis*>(analyses->GetHeadOrNull()) : nullptr;
  const FThermalResult* launch = thermals ? thermals->GetLaunchResult() : nullptr;
  const LONG launchEnd = launch ? static_cast<LONG>(launch->GetRange().GetHigh()) : takeOffFix_;
  if (launchEnd == 0) return;
  const FThermalResult* climb = thermals ? thermals->FindLastGainAbove(100.0) : nullptr;
  const LONG searchStart = climb ? static_cast<LONG>(climb->GetRange().GetLow()) : launchEnd;

  const LONG first = searchStart < launchEnd ? searchStart : launchEnd;
  AltitudeTable altitudes(flight_, first, landingFix_);
  const LONG top = altitudes.Highest(searchStart, landingFix_);
  if (top == 0 || top == launchEnd) return;

  lowPointFix_ = altitudes.Lowest(launchEnd, top);
  highPointFix_ = altitudes.Highest(launchEnd, top);
  gainLowFix_ = altitudes.Lowest(launchEnd, highPointFix_);
  gainHighFix_ = highPointFix_;
  if (!altitudes.Has(gainLowFix_) || !altitudes.Has(gainHighFix_)) return;
  double bestGain = altitudes.At(gainHighFix_) - altitudes.At(gainLowFix_);

  LONG g = highPointFix_;
  altitudes.PrepareHighestUpTo(g, top);
  while (g != 0 && g <= top) {
    const LONG l = altitudes.NextLowPoint(g, top);
    if (l == 0 || l <= g) break;
    const LONG h = altitudes.HighestUpTo(l);
    if (h == 0 || h <= l) break;
    const LONG u = altitudes.Lowest(l, h);
    if (u == 0) break;
    if (altitudes.At(h) - altitudes.At(u) > bestGain) {
      bestGain = altitudes.At(h) - altitudes.At(u);
      gainLowFix_ = u;
      gainHighFix_ = h;
    }
    g = h;
  }
}
