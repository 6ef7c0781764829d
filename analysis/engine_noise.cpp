/*
 * Turns the noise values of a flight's fixes into levels, an automatic threshold and a list of
 * engine runs within the flying range. Analyse works in order of dependence: the median feeds the
 * background level, that and the landing level feed the automatic threshold, and the runs need the
 * active threshold. Statistics already worked out are kept, while runs and duration are found
 * again at each call. Fixes count from 1 and values_ from 0, so fix n has values_[n - 1], and
 * there may be fewer values than fixes.
 */
#include "analysis/engine_noise.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "foundation/rounded_division.h"
#include "foundation/string_option.h"
#include "storage/record_block.h"

namespace {

constexpr int kLeastBackground = 20;
constexpr int kWindowSeconds = 30;
constexpr int kNoMaximum = static_cast<int>(0x80000000u);

// Levels are worked out in 64 bits and held to what an int keeps.
int ClampedLevel(long long level) {
  return static_cast<int>(std::clamp<long long>(level, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

FEngineNoise::FEngineNoise(CFlight* flight)
    : flight_(flight),
      threshold_(FIntegerOption("ENGINE ANALYSIS,NoiseThreshold,-1").GetValue()),
      sample_(FIntegerOption("ENGINE ANALYSIS,NoiseSample,2").GetValue()),
      persistence_(FIntegerOption("ENGINE ANALYSIS,NoisePersist,10").GetValue()) {
  // A flight being imported has its blocks reserved: one value a fix, so the list grows once.
  if (flight_) {
    const FRecordBlock* last = flight_->GetLastBlock();
    // Room is the fixes already recorded, the free slots of the last block and a full block for
    // each one reserved.
    const LONG room = flight_->CountRecords() + (last ? flight_->GetSlots() - last->GetCount() : 0) +
                      flight_->GetSlots() * flight_->GetReservedBlockCount();
    // A negative count cast to size_t would ask for an enormous reserve, hence the floor of 0.
    values_.reserve(static_cast<size_t>(std::max<LONG>(room, 0)));
  }
}

FIndexRange FEngineNoise::GetFlyingRange() const {
  if (!flight_) return FIndexRange();
  const FFlightRange range = flight_->GetFlightRange();
  return FIndexRange(range.GetLow(), range.GetHigh());
}

void FEngineNoise::Analyse() {
  if (median_ < 0) median_ = FindMedianLevel();
  if (maximum_ < 0) {
    const FIndexRange range = GetFlyingRange();
    // Without values in the flying range the maximum stays at the lowest int: HasNoise is then
    // false at a limit of 10, and the next Analyse, finding it negative, looks again.
    maximum_ = kNoMaximum;
    for (DWORD fix = range.GetLow(); !range.IsEmpty() && fix <= range.GetHigh() && fix <= values_.size(); ++fix)
      maximum_ = std::max(maximum_, values_[fix - 1]);
  }
  if (auto_ < 0) auto_ = SetAutomaticLevel();
  // This must follow the automatic level, which GetActiveThreshold returns when the threshold is
  // -1.
  runs_ = FindRuns(GetActiveThreshold(), sample_, persistence_);
  duration_ = GetRunSeconds(runs_);
}

void FEngineNoise::SetThreshold(int threshold) {
  threshold_ = threshold;
  FIntegerOption("ENGINE ANALYSIS,NoiseThreshold,-1").SetValue(threshold);
  Analyse();
  if (flight_) flight_->SetModified(kModifiedEngineAnalysis);
}

BOOL FEngineNoise::HasNoise() const { return maximum_ >= FIntegerOption("ENGINE ANALYSIS,NoiseExist,10").GetValue(); }

int FEngineNoise::FindMedianLevel() const {
  const FIndexRange range = GetFlyingRange();
  // A median left at -1 is raised to kLeastBackground in SetAutomaticLevel, so the background
  // level still comes out as 40.
  if (range.IsEmpty()) return -1;
  // A selection over a copy: its cost follows the fixes, never the largest value, which a
  // damaged file may make anything.
  std::vector<int> levels;
  levels.reserve(range.GetHigh() - range.GetLow() + 1);
  for (DWORD fix = range.GetLow(); fix <= range.GetHigh(); ++fix) {
    levels.push_back(std::max(0, GetValue(static_cast<int>(fix) - 1)));
  }
  // The level is one above the median value, the mean of the middle two for an even count.
  const size_t n = levels.size();
  // The lower middle: index 1 of 4 values, index 2 of 5. After nth_element nothing behind it is
  // smaller, so the upper middle is the least of the rest. For {3, 5, 8, 20} the levels are 6 and
  // 9, and their mean is cut to 7.
  const auto middle = levels.begin() + static_cast<std::ptrdiff_t>((n - 1) / 2);
  std::nth_element(levels.begin(), middle, levels.end());
  const long long lower = *middle + 1LL;
  if (n % 2 == 1) return ClampedLevel(lower);
  const long long upper = *std::min_element(middle + 1, levels.end()) + 1LL;
  return ClampedLevel((lower + upper) / 2);
}

std::vector<FIndexRange> FEngineNoise::FindRuns(int threshold, int leastFixes, int leastSeconds) const {
  std::vector<FIndexRange> runs;
  const FIndexRange range = GetFlyingRange();
  if (values_.empty() || range.IsEmpty()) return runs;
  if (threshold == -1) threshold = auto_;
  // The same test serves runs and gaps, and both the fix count and the seconds must be reached.
  const auto lasts = [&](const FIndexRange& stretch) {
    return static_cast<int>(stretch.GetHigh() - stretch.GetLow() + 1) >= leastFixes &&
           GetRunSeconds({stretch}) >= leastSeconds;
  };
  FIndexRange run;
  FIndexRange gap;
  for (DWORD fix = range.GetLow(); fix <= range.GetHigh() && fix <= values_.size(); ++fix) {
    const int value = values_[fix - 1];
    if (run.IsEmpty()) {
      if (value >= threshold) run = FIndexRange(fix, fix);
    } else if (value >= threshold) {
      // A gap that has not lasted is bridged: the run stretches over it to this fix, and the gap
      // starts afresh.
      run.Include(fix);
      gap = FIndexRange();
    } else if (gap.IsEmpty()) {
      gap = FIndexRange(fix, fix);
    } else {
      gap.Include(fix);
      // Tested from the second quiet fix on, so a single one never ends a run. The run ends at its
      // last loud fix, and one too short is dropped with its gap.
      if (lasts(gap)) {
        if (lasts(run)) runs.push_back(run);
        run = gap = FIndexRange();
      }
    }
  }
  // A run still open at the end of the range needs no closing gap, only enough length of its own.
  if (!run.IsEmpty() && lasts(run)) runs.push_back(run);
  return runs;
}

int FEngineNoise::GetRunSeconds(const std::vector<FIndexRange>& ranges) const {
  int seconds = 0;
  for (const FIndexRange& range : ranges) seconds += FFlightRange(range.GetLow(), range.GetHigh(), flight_).GetSeconds();
  return seconds;
}

FIndexRange FEngineNoise::Window(DWORD fix, BOOL backward) const {
  FIndexRange window(fix, fix);
  FFixCursor cursor(flight_, static_cast<LONG>(fix));
  // The fix that brings the window to 30 s is included, so with sparse fixes it may be longer; at
  // the end of the flight it stays shorter.
  while (FFlightRange(window.GetLow(), window.GetHigh(), flight_).GetSeconds() < kWindowSeconds &&
         (backward ? cursor.Previous() : cursor.Next()))
    window.Include(static_cast<DWORD>(cursor.GetRecordNumber()));
  return window;
}

// The range must hold a fix, as an even count of zero would read before the first value;
// SetAutomaticLevel tests its overlaps for that. Unlike FindMedianLevel it adds no one: {4, 9}
// gives 6.
int FEngineNoise::MedianInRange(const FIndexRange& range) const {
  std::vector<int> values;
  for (DWORD fix = range.GetLow(); fix <= range.GetHigh(); ++fix) values.push_back(GetValue(static_cast<int>(fix) - 1));
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : ClampedLevel((values[middle - 1] + 0LL + values[middle]) / 2);
}

int FEngineNoise::SetAutomaticLevel() {
  // Twice the median, but at least 40: a median of 35 gives 70, one of 12 gives 40.
  background_ = ClampedLevel(2LL * std::max(median_, kLeastBackground));
  const std::vector<FIndexRange> runs = FindRuns(background_, sample_, persistence_);
  const FIndexRange flying = GetFlyingRange();
  if (!flying.IsEmpty()) {
    const FIndexRange launch = Window(flying.GetLow(), FALSE);
    for (const FIndexRange& run : runs)
      if (run.Overlaps(launch) || launch.Overlaps(run)) {
        if (const FIndexRange overlap = run.Intersect(launch); !overlap.IsEmpty()) launch_ = MedianInRange(overlap);
        break;
      }
  }
  int level = ClampedLevel(3LL * background_);
  if (!flying.IsEmpty()) {
    const FIndexRange landing = Window(flying.GetHigh(), TRUE);
    // Walked from the back, so the last run touching the landing window decides.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
      if (run->Overlaps(landing) || landing.Overlaps(*run)) {
        if (const FIndexRange overlap = run->Intersect(landing); !overlap.IsEmpty()) level = landing_ = MedianInRange(overlap);
        break;
      }
  }
  // With a background of 40, a landing level of 100 gives 240; without a landing run the level is
  // 120 and the threshold 280.
  return ClampedLevel(background_ + 2LL * level);
}

FStringMap FEngineNoise::TryThreshold(int threshold) {
  trialRuns_ = FindRuns(threshold, sample_, persistence_);
  FStringMap map;
  map.SetIntValue("threshold", threshold);
  map.SetIntValue("duration", GetRunSeconds(trialRuns_));
  map.SetIntValue("starts", static_cast<LONG>(trialRuns_.size()));
  map.SetIntValue("active", threshold == -1 ? auto_ : threshold);
  return map;
}

FIntegerRange FEngineNoise::GetGraphRange() const {
  // Both thresholds count, so each stays on the axis even above the loudest value; a largest of
  // 437 gives 440 and then 450.
  const int largest = std::max({maximum_, GetActiveThreshold(), auto_});
  return FIntegerRange(0, ClampedLevel(RoundAwayToMultiple(largest, 10, FALSE) + 10LL));
}
