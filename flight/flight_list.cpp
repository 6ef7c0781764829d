/*
 * Works on the open flights as one ordered list: colours them, picks the current one, and answers
 * selection, altitude and time questions over the whole set. Loops count up from index 0 and end
 * when GetFlightAt gives null past the tail, so the order of the list decides which flight answers
 * first. A flight's handles are armed once the list has accepted it and invalidated before the
 * list empties. The replay questions rest on FlyingTimes, which reduces a flight to the start and
 * end of its flying range, both ends included.
 */
#include "flight/flight_list.h"

#include <utility>
#include <vector>

#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "flight/track_selection.h"
#include "foundation/colour.h"
#include "foundation/colour_pair_lists.h"
#include "foundation/string_list.h"
#include "foundation/string_option.h"
#include "messages/main_window_hint.h"
#include "messages/update_hints.h"

namespace {

// The lowest LONG. A gap is returned without its sign, so a caller can tell this value from a real
// answer, 0 included.
constexpr LONG kUndefinedSeconds = static_cast<LONG>(0x80000000u);

void PostCurrentFlightChanged() { PostMainWindowHint(kHintFlightsChanged); }

}  // namespace

// The colour list must exist before RefreshColours runs, because that method returns at once
// without it.
FFlightList::FFlightList() : trackColours_(std::make_unique<FTrackColours>(40)) {
  RefreshColours();
}

// The flights' own deletion invalidates their handles.
FFlightList::~FFlightList() = default;

CFlight* FFlightList::GetFlightAt(int index) const { return static_cast<CFlight*>(GetAtOrNull(index)); }

CFlight* FFlightList::GetCurrentFlight() const { return static_cast<CFlight*>(GetHeadOrNull()); }

BOOL FFlightList::HoldsFlight(const CFlight* flight) const { return flight && Includes(flight); }

// The colour is chosen before the flight is added, so the flight's own old index is not counted
// against it. Handles are armed only when Add succeeds; a flight the list did not take gives none
// out.
void FFlightList::AddFlight(CFlight* flight) {
  if (!flight) return;
  AssignColour(flight);
  if (Add(flight)) flight->holding_.Arm(flight);
}

void FFlightList::ReplaceAll(CFlight* flight) {
  if (!flight) return;
  // Chosen while the old flights are still listed, so their colours count: replacing a single
  // flight of colour 0 gives the new one colour 1, as long as there are two colours.
  AssignColour(flight);
  RemoveAll();
  if (Add(flight)) flight->holding_.Arm(flight);
}

// The handles have to be closed before the base class runs, since it may delete the flights and
// the loop could then no longer reach them.
int FFlightList::RemoveAll() {
  // Invalidated even where the list does not delete: a flight that left is closed to its holders.
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) flight->holding_.Invalidate();
  return FObjectList::RemoveAll();
}

// Counts how often each index is in use, then scans for the smallest count. With indexes 0, 0 and
// 1 in use the counts begin 2, 1, 0, so the new flight gets 2.
void FFlightList::AssignColour(CFlight* flight) const {
  const int colours = static_cast<int>(trackColours_->GetCount());
  if (!flight || colours <= 0) return;
  std::vector<int> uses(static_cast<size_t>(colours), 0);
  for (int i = 0; CFlight* other = GetFlightAt(i); ++i) {
    const int index = other->GetTrackColourIndex();
    // An index outside the colour list is left out of the count; it would otherwise write past the
    // end of the vector.
    if (index >= 0 && index < colours) ++uses[static_cast<size_t>(index)];
  }
  int least = 0;
  for (int i = 1; i < colours; ++i)
    if (uses[static_cast<size_t>(i)] < uses[static_cast<size_t>(least)]) least = i;
  flight->SetTrackColourIndex(least);
}

// Two steps: the colour list is put in the order the style asks for, then the flights are numbered
// afresh from 0. The renumbering overwrites what AssignColour chose and happens even when the
// style names no usable pair.
void FFlightList::RefreshColours() {
  if (!trackColours_) return;
  FStringList style;
  style.SplitNested(FStringOption("MAP LAYER STYLES", "Flight", "((0,0,128),(128,255,255)),(2,2,2),2").GetValue(),
                    TRUE, TRUE);
  FStringList pair;
  if (!style.IsEmpty()) pair.SplitNested(style.GetHead(), TRUE, TRUE);
  if (pair.GetCount() >= 2) {
    // The second colour of the style's leading pair is the one looked up, and it is matched
    // against the first colour of each pair in the list.
    const COLORREF wanted = FColour::Parse(pair.GetAt(1)).GetRGB();
    const int colours = static_cast<int>(trackColours_->GetCount());
    for (int i = 0; i < colours; ++i) {
      // The order changes only when the list has exactly this colour; for any other colour it
      // stays as it was.
      if (trackColours_->GetPairAt(i).GetFirst() != wanted) continue;
      trackColours_->BringNearestToFront(wanted);
      break;
    }
  }
  const int colours = static_cast<int>(trackColours_->GetCount());
  if (colours <= 0) return;
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) flight->SetTrackColourIndex(i % colours);
}

void FFlightList::MakeCurrent(CFlight* flight) {
  // A lone flight is already the head, so there is nothing to announce. With several flights the
  // hint is posted even if the flight is at the head already.
  if (GetCount() <= 1 || !HoldsFlight(flight)) return;
  MoveToHead(flight);
  PostCurrentFlightChanged();
}

void FFlightList::NextFlight() {
  if (GetCount() <= 1) return;
  // The head goes to the tail: a, b, c becomes b, c, a, so repeated calls visit the flights in
  // turn.
  Rotate(TRUE);
  PostCurrentFlightChanged();
}

// The pointer leads to the list's own copy, which the next call overwrites and which lives no
// longer than the list.
FFlightFix* FFlightList::SetMarkedFix(const FFlightFix& fix) {
  markedFix_ = fix;
  return &markedFix_;
}

CFlight* FFlightList::SelectFix(const FFlightFix& fix) {
  // A fix with an undefined time counts as no fix, even when its flight is listed.
  CFlight* owner = fix.IsTimeUndefined() || !HoldsFlight(fix.GetFlight()) ? nullptr : fix.GetFlight();
  if (owner) {
    owner->GetTrackSelection()->Select(static_cast<DWORD>(fix.GetRecordNumber()));
    return owner;
  }
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) flight->GetTrackSelection()->Select(0);
  return nullptr;
}

void FFlightList::ClearSelections() {
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) flight->GetTrackSelection()->RemoveAll();
}

void FFlightList::MarkModified(DWORD bits) {
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) flight->SetModified(bits);
}

void FFlightList::ConfirmTaskAnalyses(const FTask* task, int flag, FReportSink& reports, FWorkProgress& progress) {
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) flight->ConfirmTaskAnalysis(task, flag, reports, progress);
}

void FFlightList::CopyPerformances() {
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) flight->CopyPerformance(1);
}

void FFlightList::ConfirmPerformances() {
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) flight->ConfirmPerformance();
}

void FFlightList::AnalyseThermals(const FTask* task, FReportSink& reports, FWorkProgress& progress) {
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) flight->AnalyseThermals(task, reports, progress);
}

CFlight* FFlightList::SelectRange(const FFlightFix& start, const FFlightFix& end) {
  // The start goes first so that the end is the last selected fix. If the start belongs to no
  // listed flight, every flight loses its last selection before the end is selected.
  SelectFix(start);
  return SelectFix(end);
}

FAltitudeRange FFlightList::GetAltitudeRange() const {
  FAltitudeRange all;
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) {
    const FAltitudeRange range = flight->GetAltitudeRange();
    // A flight without a defined range is passed over and does not affect the union.
    if (!range.IsUndefined()) all.IncludeRange(range);
  }
  return all;
}

FTimeRange FFlightList::GetSelectionTimeRange(BOOL clear) const {
  FTimeRange all;
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) all.IncludeRange(flight->GetSelectionTimeRange(clear));
  return all;
}

namespace {
// The times the flight is drawn and replayed over: its flying range, which for a session with
// no take-off found runs from the first fix (its take-off and landing fixes are both the last).
std::pair<FTime, FTime> FlyingTimes(CFlight* flight) {
  const FFlightRange flying = flight->GetFlightRange();
  return {flying.GetStartTime(), flying.GetEndTime()};
}
}  // namespace

// Comparisons with an undefined time are false, so an undefined flight time never replaces.
FTime FFlightList::GetEarliestStart() const {
  FTime earliest;
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) {
    const FTime start = FlyingTimes(flight).first;
    // The first flight's start is taken as it is. If that is undefined, the next flight's replaces
    // it, so one flight without times does not hide the others.
    if (!earliest.IsDefined() || start.IsNotAfter(earliest)) earliest = start;
  }
  return earliest;
}

FTime FFlightList::GetLatestEnd() const {
  FTime latest;
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) {
    const FTime end = FlyingTimes(flight).second;
    if (!latest.IsDefined() || end.IsNotBefore(latest)) latest = end;
  }
  return latest;
}

FTimeRange FFlightList::GetTimeRange() const { return FTimeRange(GetEarliestStart(), GetLatestEnd()); }

CFlight* FFlightList::FindFlightAtTime(const FTime& time) const {
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) {
    const auto [start, end] = FlyingTimes(flight);
    // Both ends count as inside. Where flights overlap in time, the one nearer the head is
    // returned.
    if (time.IsNotBefore(start) && time.IsNotAfter(end)) return flight;
  }
  return nullptr;
}

LONG FFlightList::SecondsToNeighbourFix(const FTime& time, BOOL next) const {
  for (int i = 0; CFlight* flight = GetFlightAt(i); ++i) {
    // The leading :: reaches the free function; without it the name would find this member, which
    // takes no flight.
    const LONG seconds = ::SecondsToNeighbourFix(flight, time, next);
    if (seconds != kUndefinedSeconds) return seconds;
  }
  return kUndefinedSeconds;
}

LONG SecondsToNeighbourFix(CFlight* flight, const FTime& time, BOOL next) {
  if (!flight || !time.IsDefined()) return kUndefinedSeconds;
  const auto [start, end] = FlyingTimes(flight);
  if (!start.IsDefined() || !end.IsDefined() || time.IsBefore(start) || time.IsAfter(end)) return kUndefinedSeconds;
  // The step starts from the fix closest to the time, but the gap is measured from the time
  // itself. With fixes every 10 s, 1024 is closest to 1020, so next gives 1030 and a gap of 6,
  // while previous gives 1010 and a gap of 14.
  FFixCursor cursor(flight);
  if (!cursor.SetClosest(time)) return kUndefinedSeconds;
  if (!(next ? cursor.Next() : cursor.Previous()) || cursor.IsUnpositioned()) return kUndefinedSeconds;
  // Fix times run on past midnight, so the plain difference is the gap either way; wrapping it
  // would send a step back almost a day.
  const LONG gap = cursor.GetTime().GetSeconds() - time.GetSeconds();
  return gap < 0 ? -gap : gap;
}
