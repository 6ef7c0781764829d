#pragma once
// FFlightList: the document's open flights, owned; the head is the current flight. It gives each
// flight a track colour, marks fixes in the flights' track selections and asks every flight at
// once. A change of the current flight is announced by a posted hint 32, so the views update
// after the change is complete.
//
// The list is its flights' owner: a flight it takes gives out handles (FFlightHandle), which
// answer null once the list deletes it, empties or goes. No other list owns a listed flight.
#include <memory>

#include "flight/flight_fix.h"
#include "foundation/time_range.h"
#include "foundation/pointer_list.h"
#include "geo/altitude_range.h"

class CFlight;
class FReportSink;
class FTask;
class FTrackColours;
class FWorkProgress;

class FFlightList : public FObjectList {
 public:
  FFlightList();
  ~FFlightList() override;

  CFlight* GetCurrentFlight() const;
  CFlight* GetFlightAt(int index) const;
  // Whether the flight is one of the list's (a posted flight may have left it).
  BOOL HoldsFlight(const CFlight* flight) const;

  // With the least used track colour, at the tail; null does nothing.
  void AddFlight(CFlight* flight);
  // With the least used track colour, in place of every other flight (deleted, their handles
  // invalidated); null does nothing.
  void ReplaceAll(CFlight* flight);
  // Every flight's handles invalidated, then the flights deleted.
  int RemoveAll() override;
  // The colour index used by the fewest flights of the list, the lowest on a tie.
  void AssignColour(CFlight* flight) const;
  // The colour list rotated to the "Flight" layer style's colour; each flight's index by position.
  void RefreshColours();
  const FTrackColours* GetTrackColours() const { return trackColours_.get(); }

  // With more than one flight: the flight becomes (or the next becomes) the current one, and
  // hint 32 is posted to the main window.
  void MakeCurrent(CFlight* flight);
  void NextFlight();

  FFlightFix* SetMarkedFix(const FFlightFix& fix);
  const FFlightFix& GetMarkedFix() const { return markedFix_; }
  // The fix's flight selects it; for a fix of no listed flight every flight drops its last
  // selected fix. The fix's flight, or null.
  CFlight* SelectFix(const FFlightFix& fix);
  void ClearSelections();
  void MarkModified(DWORD bits);
  // Each flight against the task handed in (the document's current task).
  void ConfirmTaskAnalyses(const FTask* task, int flag, FReportSink& reports, FWorkProgress& progress);
  void CopyPerformances();
  void ConfirmPerformances();
  void AnalyseThermals(const FTask* task, FReportSink& reports, FWorkProgress& progress);
  // The fix's flight selects the range's start fix, then its end fix; the end fix's flight.
  CFlight* SelectRange(const FFlightFix& start, const FFlightFix& end);
  // The union of the flights' altitude ranges; undefined for an empty list.
  FAltitudeRange GetAltitudeRange() const;
  // The union of the flights' selection time ranges; undefined when no flight has a selection.
  FTimeRange GetSelectionTimeRange(BOOL clear) const;
  // The earliest take-off and latest landing over the flights (undefined for an empty list), and
  // the range between them, which replay runs through.
  FTime GetEarliestStart() const;
  FTime GetLatestEnd() const;
  FTimeRange GetTimeRange() const;
  // The first flight whose take-off to landing contains the time; null when none does.
  CFlight* FindFlightAtTime(const FTime& time) const;
  // The first defined answer of the flights in list order, else 0x80000000.
  LONG SecondsToNeighbourFix(const FTime& time, BOOL next) const;

 private:
  std::unique_ptr<FTrackColours> trackColours_;
  FFlightFix markedFix_;
};

// Seconds from the time to the fix after (next) or before the fix closest to it, either way a
// positive gap; 0x80000000 when the time is outside the flight's flying range or there is no such fix.
LONG SecondsToNeighbourFix(CFlight* flight, const FTime& time, BOOL next);
