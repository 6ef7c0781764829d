#pragma once
// FNotamPattern: a small token pattern matched against the words of a NOTAM text line, such as
// "#heading,#waypoint,#distance" or "#aerodrome,?aerodrome,?and,atz,#zoneref(ATZ)". Its
// elements are literal words, optional words ("?w"), search words ("*w"), bracketed groups
// matched against a bracketed run of words, and actions ("#name", FParseActions) that read
// points, a heading, a waypoint, a distance, a date, a time, an aerodrome, referenced airspace
// entities and NOTAM identifiers. A match keeps what its actions found until the next one.
#include <vector>

#include "shapes/entity_list.h"
#include "foundation/date.h"
#include "foundation/item_list.h"
#include "foundation/nested_csv_list.h"
#include "foundation/time_of_day.h"
#include "geo/grid_point.h"
#include "geo/gridpoint_list.h"

class FAirspace;
class FImportStatus;
class FNotamWords;

namespace parse_actions {
constexpr LONG kLiteral = 0;
constexpr LONG kOptional = 3;
constexpr LONG kGroup = 4;
constexpr LONG kSkip = 5;
constexpr LONG kCoords = 6;
constexpr LONG kHeading = 7;
constexpr LONG kWaypoint = 8;
constexpr LONG kDistance = 9;
constexpr LONG kDate = 10;
constexpr LONG kTime = 11;
constexpr LONG kLocation = 12;
constexpr LONG kAerodrome = 13;
constexpr LONG kZoneRef = 14;
constexpr LONG kTraffic = 15;
constexpr LONG kTemporary = 16;
constexpr LONG kNumList = 17;
constexpr LONG kQualifiers = 18;
constexpr LONG kNotamId = 19;
constexpr LONG kSearch = 20;
}  // namespace parse_actions

// The 15 actions ("#skip" 5 … "#notamid" 19) by which "#" elements are recognised.
class FParseActions : public FItemList {
 public:
  FParseActions();
  // 3 optional, 20 search, 4 group, an action's id (its name compared without case, any
  // bracketed argument after it), else 0 (a literal word, "#foo" included).
  LONG GetElementKind(const CString& element) const;
};

class FNotamPattern : public FNestedCSVList {
 public:
  FNotamPattern(const CString& text, int depth);
  // The elements and the last word, aerodrome name and captured text; nothing found yet.
  FNotamPattern(const FNotamPattern& other);
  ~FNotamPattern() override;

  // Empties the points; heading, waypoint and distance unset.
  void Reset();
  // 1 when every element matched in turn from the word at the position, which then stands
  // after the last word consumed; its points go into output. 0 leaves the position as it was.
  int Match(const FStringList& words, FGridpointList& output, FImportStatus& status, int& position);
  // The first position from start to last (both included) at which the pattern matches: start
  // becomes it and end the position after the match, whose points the pattern keeps. A match
  // that consumes no word is a logic error and counts as none. 0 when none.
  int Find(const FStringList* words, FImportStatus& status, int& start, int& end, int last);
  // The same over words indexed once for several searches.
  int Find(FNotamWords& words, FImportStatus& status, int& start, int& end, int last);

  const CString& GetCapturedText() const { return captured_; }
  const CString& GetCurrentElement() const { return element_; }
  const CString& GetLastWord() const { return lastWord_; }
  const CString& GetAerodromeName() const { return aerodromeName_; }
  // The text between the current element's first "(" and its ")".
  CString GetArgument() const;
  FDate GetDate() const { return date_; }
  FTime GetTime() const { return time_; }
  BOOL HasDate() const;
  BOOL HasTime() const;
  double GetHeading() const { return heading_; }
  FGridPoint GetWaypoint() const { return waypoint_; }
  double GetDistance() const { return distance_; }
  FGridpointList& GetPoints() { return points_; }
  FEntityList& GetReferences() { return references_; }
  // The name of the first item of the id (19: the NOTAM identifier); empty when none.
  CString GetItemName(LONG id) const;
  int GetDepth() const { return depth_; }

  // Each stores the value and tells whether it is set.
  BOOL SetHeading(double degrees);
  BOOL SetDistance(double metres);
  BOOL SetWaypoint(const FGridPoint& point);
  // The point at the distance from the waypoint along the heading (clockwise from grid
  // north); undefined unless all three are set.
  FGridPoint GetOffsetPoint() const;

 private:
  struct Run;
  // Match over indexed words: nested matches and searches share their index.
  int MatchAt(FNotamWords& words, FGridpointList& output, FImportStatus& status, int& position);
  BOOL MatchElement(LONG kind, Run& run);
  BOOL MatchGroup(Run& run);
  BOOL RunAction(LONG kind, Run& run);
  BOOL ReadCoords(Run& run);
  BOOL ReadDistance(Run& run);
  BOOL ReadLocation(Run& run);
  BOOL ReadAerodrome(Run& run);
  BOOL FindZoneReferences(const FAirspace& airspace);
  BOOL ReadTraffic(Run& run);
  BOOL ReadTemporary(Run& run);
  BOOL ReadNumberedReferences(Run& run, BOOL qualifiers);
  void TraceMatch(const FNotamWords& words, int start, int end, FImportStatus& status) const;

  std::vector<LONG> kinds_;  // each element's, read once: the elements never change
  FGridpointList points_;
  double heading_ = -1;
  FGridPoint waypoint_;
  double distance_ = -1;
  FDate date_;
  FTime time_;
  FEntityList references_;
  CString element_;
  CString lastWord_;
  CString aerodromeName_;
  CString captured_;
  FItemList items_;
  int depth_;
};
