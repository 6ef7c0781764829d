// Routes, bare point lists and area references in item E: "route ... 2NM either side",
// a list of positions drawn as one circle round them, and "danger area EG D123 active".
#include <cmath>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_distance.h"
#include "airspace_formats/ground_distance.h"
#include "foundation/import_status.h"
#include "geo/grid_circle.h"
#include "geo/gridpoint_list.h"
#include "messages/message.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"
#include "notam/notam_entity.h"
#include "notam/notam_phrase_words.h"
#include "notam/notam_radius.h"
#include "notam/string_ids.h"

namespace {

// Route points closer than this to one already taken are the same point.
constexpr double kSamePointDistance = 500;
// The margin of a circle drawn round a list of points: two nautical miles.
constexpr double kPointsMargin = 2 * FAirspaceDistance::kNauticalMile;
// The Q circle is drawn instead while it is at most this much larger, in percent.
constexpr double kQCirclePreference = 110;

// The comparison is strict: a point exactly 500 away is a new one.
BOOL NearAny(const FGridpointList& points, const FGridPoint& point) {
  for (int i = 0; i < points.GetPointCount(); ++i) {
    if (points.GetAt(i).DistanceTo(point) < kSamePointDistance) return TRUE;
  }
  return FALSE;
}

// A circle grown point by point to hold every point, about the centre of their bounds; points
// in a row (bounds without height or width) still get one.
FGridCircle EnclosingCircle(const FGridpointList& points) {
  FGridRect bounds;
  FGridCircle circle;
  for (int i = 0; i < points.GetPointCount(); ++i) {
    const FGridPoint point = points.GetAt(i);
    if (circle.IsDefined() && circle.Contains(point)) continue;
    bounds.Include(point);
    // The radius is half the diagonal of the bounds: 6000 by 8000 gives 5000. A row of points 6000
    // long and without height gives 3000, and a single point gives 0.
    circle = FGridCircle(bounds.GetCentre(), std::hypot(bounds.Width(), bounds.Height()) / 2);
  }
  return circle;
}

// The first word at or after the position that contains the text (case ignored), or equals it
// when whole; -1 when none.
int FindWordWith(const FItemWords& words, int position, const char* text, BOOL whole) {
  // The prefix keeps the two kinds of search for one text apart, as "=LIMIT" and "~LIMIT".
  return words.FindFrom(position, CString(whole ? "=" : "~") + text, [&](const CString& word) {
    return whole ? StrEquals(word, text, false) : StrContains(word, text, false);
  });
}

}  // namespace

// Tries each width word from the given position on until one has a distance before it. If none
// has, the nominal airway width is returned with a note in the status, and widthPosition stays -1,
// which tells callers that no width was read from the text.
double FNotamEntity::ReadRouteWidth(FImportStatus& status, int from, int& widthPosition) const {
  widthPosition = -1;
  if (const FAirspace* airspace = FAirspace::GetChartAirspace()) {
    const FStringList& widthWords = airspace->GetPhraseWords(kWidthWords);
    for (int j = FindListWord(itemWords_, from, widthWords); j >= 0; j = FindListWord(itemWords_, j + 1, widthWords)) {
      // The distance is looked for in the two words before the width word: "2" "NM" is read as a
      // pair, while in "ROUTE" "2NM" the second word holds it all.
      const double width = FNotamRadius(itemWords_.GetAt(j - 2), itemWords_.GetAt(j - 1), FALSE).GetRadius();
      if (width != -1) {
        widthPosition = j;
        return width;
      }
    }
  }
  status.AddInformation(FMessage::WithArgument(kIdsNominalAirwayWidth, GetTitle()).GetText());
  return kNominalAirwayWidth;
}

// Reads a route that begins after the position, with its points in text order. A result of 0
// leaves the position alone, so the caller can try another reading from the same place. The word
// "radius" ends the list of points.
int FNotamEntity::ParseRoute1(FImportStatus& status, int& position, int limit) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return 0;
  const int k = FindListWord(itemWords_, position + 1, airspace->GetPhraseWords(kRouteWords));
  if (k < 0) return 0;
  const int count = static_cast<int>(itemWords_.GetCount());
  FGridpointList points;
  int at = k + 1, lastEnd = k + 1;
  while (at < count && !StrEquals(itemWords_.GetAt(at), "radius", false)) {
    // The loop has no step of its own: it relies on ParsePointAt to move the index on, also when
    // it reads no point.
    const FGridPoint point = ParsePointAt(at);
    if (point.IsUndefined()) continue;
    // Only the first point is held to the limit; once it has ended in time, later points may lie
    // beyond it.
    if (points.GetPointCount() == 0 && at > limit) return 0;
    // A repeated point neither joins the route nor moves its end, so A, B, A becomes the single
    // leg A to B.
    if (NearAny(points, point)) continue;
    points.AddPoint(point);
    lastEnd = at;
  }
  if (points.GetPointCount() < 2) return 0;
  int widthPosition = -1;
  const double width = ReadRouteWidth(status, position + 1, widthPosition);
  // The width may stand before or after the points, so the position moves to whichever ends later.
  // With the last point ending at 12 and the width word at 15, it becomes 15.
  if (BuildRoute(points, width, width)) position = widthPosition > lastEnd ? widthPosition : lastEnd;
  ReportPhrase(status, "NtmNtty:PseRte1", k, position);
  return 1;
}

// Reads the whole item for one route, without a limit or a stop at "radius". Unlike ParseRoute1 it
// places the points by distance instead of text order, and its result is that of BuildRoute.
int FNotamEntity::ParseRoute2(FImportStatus& status) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return 0;
  const int k = FindListWord(itemWords_, 0, airspace->GetPhraseWords(kRouteWords));
  if (k < 0) return 0;
  const int count = static_cast<int>(itemWords_.GetCount());
  FGridpointList points;
  int lastEnd = k + 1;
  for (int at = k + 1; at < count;) {
    const FGridPoint point = ParsePointAt(at);
    if (point.IsUndefined()) continue;
    points.InsertByDistance(point, TRUE);
    lastEnd = at;
  }
  if (points.GetPointCount() < 2) return 0;
  int widthPosition = -1;
  const double width = ReadRouteWidth(status, 0, widthPosition);
  SetRouteWidths(width, width);
  ReportPhrase(status, "NtmNtty:PseRte2", k, widthPosition + 1 > lastEnd ? widthPosition + 1 : lastEnd);
  return BuildRoute(points, width, width);
}

// Draws a circle for points that stand without a route: one point gets a circle of its own,
// several get either the Q circle or a circle round them.
int FNotamEntity::ParsePoints(FImportStatus& status) {
  FGridpointList points;
  int at = 0, firstEnd = -1, lastEnd = 0;
  for (FGridPoint point = FindNextPoint(at); point.IsDefined(); point = FindNextPoint(at)) {
    points.AddPoint(point);
    if (firstEnd < 0) firstEnd = at;
    lastEnd = at;
  }
  if (points.GetPointCount() == 0) return 0;
  if (points.GetPointCount() == 1) {
    GenerateCircle(status, points.GetAt(0), -1, nullptr);
  } else {
    // Radii on the ground: the enclosing circle is found on the grid.
    const FGridCircle q(qCentre_, GroundToGridAt(qCentre_, qRadius_));
    const FGridCircle around = EnclosingCircle(points);
    const double enlarged = GridToGroundAt(around.GetCentre(), around.GetRadius()) + kPointsMargin;
    // The Q circle must hold all the points and not be much too large. If the points need 5000 m,
    // the margin of 3704 m makes 8704 m: a Q radius of 9260 m is 106 percent of that and is used,
    // while 11112 m is 128 percent and is not.
    if (q.IsDefined() && qRadius_ > 0 && q.ContainsAll(points) && 100 * qRadius_ / enlarged <= kQCirclePreference) {
      GenerateCircle(status, qCentre_, qRadius_, nullptr);
    } else {
      GenerateCircle(status, around.GetCentre(), enlarged, &points);
      status.AddInformation(FMessage::WithArgument(kIdsNominalCircleAdded, GetTitle()).GetText());
    }
  }
  // Success is judged by the drawing itself, so a circle that could not be made counts as no
  // phrase found.
  if (!HasDrawingChildren()) return 0;
  ReportPhrase(status, "NtmNtty:PsePnts", firstEnd - 2, lastEnd);
  return 1;
}

// Reads references that follow an area type word. For a type word followed by "AREA", "EG" and
// "D123", the search starts at "EG", which is passed over even if it resolves to nothing. "D123"
// is tried without the type first and, failing that, with it.
int FNotamEntity::ParseReferenceKey(FImportStatus& status) {
  const FAirspaceEGTypes areaTypes;
  const int count = static_cast<int>(itemWords_.GetCount());
  int t = 0;
  LONG type = 0;
  // The loop steps once more after the match, which the decrement below takes back.
  for (; t < count && type == 0; ++t) type = areaTypes.FindIdByName(itemWords_.GetAt(t), FALSE);
  if (type == 0) return 0;
  --t;
  int i = t + 1;
  while (i < count && (StrStartsWith(itemWords_.GetAt(i), "area", false, CString()) ||
                       StrStartsWith(itemWords_.GetAt(i), "activ", false, CString()) ||
                       StrStartsWith(itemWords_.GetAt(i), "deactiv", false, CString())))
    ++i;
  for (; i < count; ++i) {
    if (!ResolveReference(i, 0, status) && !StrStartsWith(itemWords_.GetAt(i), "eg", false, CString())) break;
  }
  // The word that ended the run gets a second try, now with the type found; if there is still no
  // reference, the word after it gets one too.
  ResolveReference(i, static_cast<DWORD>(type), status);
  if (references_.IsEmpty()) {
    ++i;
    ResolveReference(i, static_cast<DWORD>(type), status);
  }
  if (references_.IsEmpty()) return 0;
  ReportPhrase(status, "NtmNtty:PseRefKey", t, i + 1);
  return 1;
}

// Tries every word before the given one, without stopping at those that do not resolve, and
// returns the earliest that did. For "D123 AND D124 ACTIVE" from 3, that is 0 if both areas
// resolve; if nothing resolves, it is the starting position.
int FNotamEntity::ResolveBackwards(int from, FImportStatus& status) {
  int first = from;
  for (int i = from - 1; i >= 0; --i) {
    if (ResolveReference(i, 0, status)) first = i;
  }
  return first;
}

// Makes three attempts in order: references after a reference word, before a word containing
// "ACTIV", and before "LIMIT" or a word containing "CHANGE". They share references_, and a later
// attempt runs only while it is still empty.
int FNotamEntity::ParseReferencePhrase(FImportStatus& status) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return 0;
  const int count = static_cast<int>(itemWords_.GetCount());
  const int k = FindListWord(itemWords_, 0, airspace->GetPhraseWords(kReferenceWords));
  if (k >= 0) {
    int last = k;
    for (int i = k + 1; i < count; ++i) {
      if (ResolveReference(i, 0, status)) last = i;
    }
    if (!references_.IsEmpty()) {
      ReportPhrase(status, "NtmNtty:PseRefPhrse:X1", k, last + 1);
      return 1;
    }
  }
  const int active = FindWordWith(itemWords_, 0, "ACTIV", FALSE);
  if (active >= 0) {
    const int first = ResolveBackwards(active, status);
    if (!references_.IsEmpty()) {
      ReportPhrase(status, "NtmNtty:PseRefPhrse:X2", first, active + 1);
      return 1;
    }
  }
  // Both words are tried and the reported phrase spans them: with "LIMIT" at 5 and "CHANGE" at 8
  // the end is 9, and the start is the earlier of the two results.
  int first = count, end = 0;
  for (const int word : {FindWordWith(itemWords_, 0, "LIMIT", TRUE),
                         FindWordWith(itemWords_, 0, "CHANGE", FALSE)}) {
    if (word < 0) continue;
    const int from = ResolveBackwards(word, status);
    if (from < first) first = from;
    if (word + 1 > end) end = word + 1;
  }
  if (references_.IsEmpty()) return 0;
  ReportPhrase(status, "NtmNtty:PseRefPhrse:X3", first, end);
  return 1;
}
