/*
 * Matches a comma-separated pattern against the words of a NOTAM, element by element and without
 * going back. MatchElement compares a literal, opens a bracketed group or passes a # action to its
 * reader; success moves the position in Run, failure ends the match. Later elements build on what
 * earlier ones leave: the last matched word, the aerodrome name, and a heading, waypoint and
 * distance that together make one more point. Points reach the caller's list only when the whole
 * pattern fits; references, dates, times and ids stay in the object.
 */
#include "notam/notam_pattern.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "airspace/aerodrome_name_key.h"
#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_distance.h"
#include "airspace/airspace_entity.h"
#include "airspace/string_ids.h"
#include "airspace_formats/ground_distance.h"
#include "foundation/dword_option.h"
#include "foundation/import_status.h"
#include "geo/vector.h"
#include "map/string_ids.h"
#include "geo/waypoint.h"
#include "messages/col_str.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_numeric.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"
#include "messages/trace_format.h"
#include "notam/notam_geo_point.h"
#include "notam/notam_id.h"
#include "notam/notam_parse_report.h"
#include "notam/notam_word_point.h"
#include "notam/notam_words.h"
#include "notam/string_ids.h"
#include "platform/core/text_format.h"

namespace {

constexpr double kMetresPerNauticalMile = FAirspaceDistance::kNauticalMile;
constexpr double kMetresPerStatuteMile = 1609.3635698610094;
// A location's bracketed check farther than this from it is inconsistent.
constexpr double kConsistentWithin = 1500;
constexpr LONG kReportTableLine = 3;
constexpr int kTraceLabelWidth = 10;
// A pattern longer than this, or words longer than the limit below, take two report lines instead
// of one.
constexpr int kTraceShortPattern = 47;
constexpr int kTraceShortWords = 61;
// Fits 270 ABC 5NM: a heading from a named waypoint and a distance, which GetOffsetPoint turns
// into a point.
constexpr char kOffsetPattern[] = "#heading,#waypoint,#distance";
// Fits POINT ALPHA (coordinates), with POINT optional; the word taken by #skip becomes the point's
// name.
constexpr char kNamedPointPattern[] = "?point,#skip,(#coords)";

struct Action {
  LONG id;
  const char* name;
};

constexpr Action kActions[] = {
    {parse_actions::kSkip, "#skip"},         {parse_actions::kCoords, "#coords"},
    {parse_actions::kHeading, "#heading"},   {parse_actions::kWaypoint, "#waypoint"},
    {parse_actions::kDistance, "#distance"}, {parse_actions::kDate, "#date"},
    {parse_actions::kTime, "#time"},         {parse_actions::kLocation, "#location"},
    {parse_actions::kAerodrome, "#aerodrome"}, {parse_actions::kZoneRef, "#zoneref"},
    {parse_actions::kTraffic, "#traffic"},   {parse_actions::kTemporary, "#temporary"},
    {parse_actions::kNumList, "#numlist"},   {parse_actions::kQualifiers, "#qualifiers"},
    {parse_actions::kNotamId, "#notamid"},
};

// The distance units, compared exactly, as metres per unit; 0 for feet and unknown units.
double MetresPerUnit(const CString& unit) {
  if (unit == "M" || unit == "METRES") return 1;
  if (unit == "KM" || unit == "KMS") return 1000;
  if (unit == "NM" || unit == "NMS" || unit == "NMI") return kMetresPerNauticalMile;
  if (unit == "MI") return kMetresPerStatuteMile;
  return 0;
}

// The limit counts both ends: a bracket opening at word 10 may close at word 73, which makes 64
// words, but not at 74.
constexpr int kLongestGroup = 64;

// The words of the bracketed run that begins at the position: the first without its "(", the
// last without its ")". The index of the closing word, -1 when the position holds no "(" or the
// bracket closes kLongestGroup words on or further, and -2 when the text ends before a word
// ending with ")" (warned once for the text).

int CollectGroup(FNotamWords& words, int position, FStringList& group, FImportStatus& status) {
  if (!StrStartsWithChar(words.GetAt(position), '(')) return -1;
  const int closing = words.ClosingBracketFrom(position);
  if (closing < 0) {
    // Once for the text: every pattern tries every position, and each would warn again.
    if (words.TakeUnmatchedBracketWarning())
      status.AddWarning(FMessage::WithArgument(kIdsUnmatchedLeftBracket, status.GetSubject()).GetText());
    return -2;
  }
  // A bracketed check is a few words; a bracket closed only far on is a remark, not a group, and
  // collecting it from every opening word on the way would grow with the square of the text.
  if (closing - position >= kLongestGroup) return -1;
  for (int index = position; index <= closing; ++index) {
    // A group of one word loses both brackets, since it is the first and the closing word at once:
    // (ALPHA) gives ALPHA.
    CString word = index == position ? words.GetAt(index).Mid(1) : words.GetAt(index);
    if (index == closing) word = word.Left(word.GetLength() - 1);
    group.AddTail(word);
  }
  return closing;
}

// The airspace waypoint of the name (case ignored); null when none.
FAirspaceEntity* FindAirspaceWaypoint(FAirspace& airspace, const CString& name) {
  if (name.IsEmpty()) return nullptr;
  FPointerMapCursor cursor(&airspace.GetWaypointMap());
  while (cursor.Next()) {
    if (StrEquals(cursor.GetKey(), name, false)) return static_cast<FAirspaceEntity*>(cursor.GetValue());
  }
  return nullptr;
}

FGridPoint NamedPoint(const FGridPoint& point, const CString& name, LONG id = 0) { return FGridPoint(point, name, id); }

}  // namespace

// Holds references to the caller's objects but its own copy of the position, so the caller's
// position does not move when a later element fails.
struct FNotamPattern::Run {
  FNotamWords& words;
  FGridpointList& output;
  FImportStatus& status;
  int position;
};

FParseActions::FParseActions() {
  for (const Action& action : kActions) AddItem(action.id, action.name, FALSE);
}

// The first character decides the kind, and plain text is a literal. An action is looked up
// without its argument: #numlist(X) is found as #numlist, and GetArgument reads the X later.
LONG FParseActions::GetElementKind(const CString& element) const {
  if (StrStartsWithChar(element, '?')) return parse_actions::kOptional;
  if (StrStartsWithChar(element, '*')) return parse_actions::kSearch;
  if (StrStartsWithChar(element, '(') && StrEndsWithChar(element, ')')) return parse_actions::kGroup;
  if (StrStartsWithChar(element, '#')) {
    const int bracket = element.Find('(');
    return FindIdByName(bracket < 0 ? element : element.Left(bracket), FALSE);
  }
  return parse_actions::kLiteral;
}

FNotamPattern::FNotamPattern(const CString& text, int depth)
    : FNestedCSVList(text, FALSE, FALSE), points_(StrPluralFromId(kIdsPointWord)), depth_(depth + 1) {
  // Read only: made once for every pattern of every NOTAM.
  static const FParseActions actions;
  // One kind per element, in list order; MatchAt walks both side by side, so they must stay the
  // same length.
  for (POSITION pos = GetHeadPosition(); pos;) kinds_.push_back(actions.GetElementKind(GetNext(pos)));
  references_.GetItem().SetName(StrPluralFromId(kIdsReferenceWord));
  Reset();
}

// A copy takes over the element kinds, the last word, the aerodrome name and the captured text,
// but starts without points, references, items, date or time.
FNotamPattern::FNotamPattern(const FNotamPattern& other)
    : FNestedCSVList(other),
      kinds_(other.kinds_),
      points_(StrPluralFromId(kIdsPointWord)),
      lastWord_(other.lastWord_),
      aerodromeName_(other.aerodromeName_),
      captured_(other.captured_),
      depth_(other.depth_ + 1) {
  references_.GetItem().SetName(StrPluralFromId(kIdsReferenceWord));
  Reset();
}

FNotamPattern::~FNotamPattern() = default;

// Clears only what makes points. The last word, aerodrome name, captured text, date, time, items
// and references survive into the next match on the same object. Here -1 means not set, because 0
// is a valid heading and distance.
void FNotamPattern::Reset() {
  points_.RemoveAll();
  heading_ = -1;
  waypoint_ = FGridPoint();
  distance_ = -1;
}

// Reads the bracketed part of the current element: #zoneref(CTR) gives CTR, no bracket gives an
// empty string, and a missing closing bracket gives the rest.
CString FNotamPattern::GetArgument() const {
  const int open = element_.Find('(');
  if (open < 0) return CString();
  CString argument = element_.Mid(open + 1);
  const int close = argument.Find(')');
  return close < 0 ? argument : argument.Left(close);
}

BOOL FNotamPattern::HasDate() const { return date_.IsDefined() && date_.GetDigits() != "00000000"; }

BOOL FNotamPattern::HasTime() const { return time_.IsDefined(); }

CString FNotamPattern::GetItemName(LONG id) const { return items_.GetNameById(id); }

BOOL FNotamPattern::SetHeading(double degrees) {
  heading_ = degrees;
  return degrees > -1;
}

BOOL FNotamPattern::SetDistance(double metres) {
  distance_ = metres;
  return metres > -1;
}

BOOL FNotamPattern::SetWaypoint(const FGridPoint& point) {
  waypoint_ = point;
  return !point.IsUndefined();
}

// Undefined unless heading, waypoint and distance have all been set, so a pattern with only some
// of them adds no extra point.
FGridPoint FNotamPattern::GetOffsetPoint() const {
  if (heading_ <= -1 || distance_ <= -1 || waypoint_.IsUndefined()) return FGridPoint();
  constexpr double pi = std::numbers::pi;
  // Headings run clockwise from north, the angle for cos and sin anticlockwise from the x axis.
  // Heading 90 gives 0, straight along x; heading 270 gives -pi, which the next line turns into
  // pi.
  double angle = std::fmod(pi / 2 - heading_ * pi / 180, 2 * pi);
  if (angle < 0) angle += 2 * pi;
  const double grid = GroundToGridAt(waypoint_, distance_);
  return FGridPoint(waypoint_.GetX() + grid * std::cos(angle), waypoint_.GetY() + grid * std::sin(angle));
}

// Wraps the words anew on each call. Code that already has an FNotamWords uses MatchAt, as
// ReadLocation does, and so shares its once-per-text bracket warning.
int FNotamPattern::Match(const FStringList& words, FGridpointList& output, FImportStatus& status, int& position) {
  FNotamWords indexed(words);
  return MatchAt(indexed, output, status, position);
}

// Starts the pattern at the given position. On failure it returns 0 with output and position as
// they were, though references or items gathered before the failing element stay in the object.
int FNotamPattern::MatchAt(FNotamWords& words, FGridpointList& output, FImportStatus& status,
                           int& position) {
  Reset();
  Run run{words, output, status, position};
  // The elements in turn, as a queue that a failure stops.
  size_t element = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++element) {
    element_ = GetNext(pos);
    if (!MatchElement(kinds_[element], run)) return 0;
  }
  // Worked out after the last element, so heading, waypoint and distance may stand in any order in
  // a pattern; the resulting point follows those read from coordinates.
  const FGridPoint offset = GetOffsetPoint();
  if (!offset.IsUndefined()) points_.AddPoint(offset);
  for (int i = 0; i < points_.GetPointCount(); ++i) output.AddPoint(points_.GetAt(i));
  TraceMatch(words, position, run.position, status);
  position = run.position;
  return 1;
}

BOOL FNotamPattern::MatchElement(LONG kind, Run& run) {
  const CString word = run.words.GetAt(run.position);
  switch (kind) {
    case parse_actions::kLiteral:
      if (!StrEquals(word, element_, false)) return FALSE;
      // Keeps the pattern's spelling, not the bulletin's; ReadNumberedReferences puts this word in
      // front of each number to form a name.
      lastWord_ = element_;
      ++run.position;
      return TRUE;
    case parse_actions::kOptional:
      if (StrEquals(word, element_.Mid(1), false)) {
        lastWord_ = element_.Mid(1);
        ++run.position;
      }
      // A missing optional word is no failure: the position stays and the next element tries the
      // same word.
      return TRUE;
    case parse_actions::kSearch: {
      const int found = run.words.FindFrom(run.position, element_.Mid(1), FALSE);
      // Words before the one found are skipped. Searching from 0 in AREA CLOSED SEE NOTAM, *see is
      // found at 2 and the next element starts at 3.
      if (found < run.position) return FALSE;
      lastWord_ = element_.Mid(1);
      run.position = found + 1;
      return TRUE;
    }
    case parse_actions::kGroup:
      return MatchGroup(run);
    default:
      return RunAction(kind, run);
  }
}

// Matches the text inside the brackets as a pattern of its own, against the group's words from 0.
// Its points go straight into points_ and so become part of the outer match.
BOOL FNotamPattern::MatchGroup(Run& run) {
  FStringList group;
  const int closing = CollectGroup(run.words, run.position, group, run.status);
  if (closing < 0) return FALSE;
  FNotamPattern inner(StrTrimmed(element_.Mid(1, element_.GetLength() - 2)), depth_);
  int inside = 0;
  if (!inner.Match(group, points_, run.status, inside)) return FALSE;
  // Moves past the closing bracket even if the inner pattern left words over.
  run.position = closing + 1;
  return TRUE;
}

BOOL FNotamPattern::RunAction(LONG kind, Run& run) {
  const CString word = run.words.GetAt(run.position);
  switch (kind) {
    case parse_actions::kSkip:
      captured_ = word;
      ++run.position;
      return TRUE;
    case parse_actions::kCoords:
      return ReadCoords(run);
    case parse_actions::kHeading: {
      if (!StrIsNumeric(word, false) || word == ".") return FALSE;
      const double value = platform::ParseDouble(word.view());
      // 0 and 360 both pass, and both point north in GetOffsetPoint.
      if (value < 0 || value > 360 || !SetHeading(value)) return FALSE;
      ++run.position;
      return TRUE;
    }
    case parse_actions::kWaypoint: {
      FAirspace* airspace = FAirspace::GetChartAirspace();
      const FAirspaceEntity* entity = airspace ? FindAirspaceWaypoint(*airspace, word) : nullptr;
      if (!entity) return FALSE;
      const FWaypoint waypoint = entity->GetWaypoint();
      if (!SetWaypoint(NamedPoint(waypoint.GetGridPoint(), waypoint.GetWaypointName(), airspace_kinds::kWaypoint)))
        return FALSE;
      ++run.position;
      return TRUE;
    }
    case parse_actions::kDistance:
      return ReadDistance(run);
    case parse_actions::kDate: {
      CString text = StrTrimmed(word);
      if (text.IsEmpty() || !StrConsistsOf(text, "0123456789\\/")) return FALSE;
      text.Replace('\\', '/');
      const FReverseDate date(text, '/');
      if (!date.IsDefined() || date.GetDigits() == "00000000") return FALSE;
      date_ = date;
      ++run.position;
      return TRUE;
    }
    case parse_actions::kTime: {
      const CString text = StrTrimmed(word);
      if (text.IsEmpty() || !StrConsistsOf(text, "0123456789:")) return FALSE;
      const FClockTime time(text, ':');
      if (!time.IsDefined()) return FALSE;
      time_ = time;
      ++run.position;
      return TRUE;
    }
    case parse_actions::kLocation:
      return ReadLocation(run);
    case parse_actions::kAerodrome:
      return ReadAerodrome(run);
    case parse_actions::kZoneRef: {
      const FAirspace* airspace = FAirspace::GetChartAirspace();
      // Uses up no words: it works from the aerodrome name an earlier #aerodrome stored.
      return airspace && FindZoneReferences(*airspace);
    }
    case parse_actions::kTraffic:
      return ReadTraffic(run);
    case parse_actions::kTemporary:
      return ReadTemporary(run);
    case parse_actions::kNumList:
      return ReadNumberedReferences(run, FALSE);
    case parse_actions::kQualifiers:
      return ReadNumberedReferences(run, TRUE);
    case parse_actions::kNotamId: {
      const CString id = NormaliseNotamId(word, true);
      ++run.position;
      if (id.IsEmpty()) return FALSE;
      items_.AddItem(parse_actions::kNotamId, id, FALSE);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL FNotamPattern::ReadCoords(Run& run) {
  int used = 0;
  // Two words are offered because a coordinate pair may be split by a space; used tells how many
  // were taken.
  const FGridPoint grid = ReadNotamGridPoint(run.words.GetAt(run.position), run.words.GetAt(run.position + 1), used);
  if (grid.IsUndefined()) return FALSE;
  points_.AddPoint(grid);
  run.position += used;
  return TRUE;
}

BOOL FNotamPattern::ReadDistance(Run& run) {
  const CString word = run.words.GetAt(run.position);
  int letters = 0;
  // Counts the letters at the end of the word to split off a unit. 2.5KM gives 2.5 and KM, one
  // word, 2500 metres; for 2.5 KM no letters are found and the next word is the unit, two words.
  while (letters < word.GetLength() && std::isalpha(static_cast<unsigned char>(word[word.GetLength() - 1 - letters])))
    ++letters;
  CString number = word;
  CString unit;
  int used = 1;
  if (letters > 0) {
    number = word.Left(word.GetLength() - letters);
    unit = word.Right(letters);
  } else {
    unit = run.words.GetAt(run.position + 1);
    used = 2;
  }
  const double factor = MetresPerUnit(unit);
  if (number.IsEmpty() || number == "." || !StrIsNumeric(number, false) || factor == 0) return FALSE;
  if (!SetDistance(platform::ParseDouble(number.view()) * factor)) return FALSE;
  run.position += used;
  return TRUE;
}

// Tries five readings in turn: airspace waypoint, aerodrome, identifier, offset from a waypoint,
// named point with coordinates. The first that gives a defined point wins, and used holds the
// number of words it took.
BOOL FNotamPattern::ReadLocation(Run& run) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  const CString word = run.words.GetAt(run.position);
  FGridPoint location;
  int used = 0;
  if (airspace) {
    if (const FAirspaceEntity* entity = FindAirspaceWaypoint(*airspace, word)) {
      const FWaypoint waypoint = entity->GetWaypoint();
      location = NamedPoint(waypoint.GetGridPoint(), waypoint.GetWaypointName());
      used = 1;
    }
  }
  if (location.IsUndefined() && airspace) {
    const FNotamWords::Aerodrome& found = run.words.AerodromeAt(*airspace, run.position);
    if (found.entity) {
      location = NamedPoint(found.entity->GetThirdPoint(), found.key);
      used = found.lookedUp;
    }
  }
  if (location.IsUndefined() && airspace) {
    if (const auto* entity = static_cast<const FDrawingEntity*>(airspace->GetIdentifierMap().Find(word))) {
      location = NamedPoint(entity->GetThirdPoint(), word);
      used = 1;
    }
  }
  if (location.IsUndefined()) {
    FNotamPattern offset(kOffsetPattern, depth_);
    FGridpointList found;
    int at = run.position;
    if (offset.MatchAt(run.words, found, run.status, at) && found.GetPointCount() > 0) {
      location = found.GetAt(0);
      used = at - run.position;
    }
  }
  if (location.IsUndefined()) {
    // Comes last because it is the loosest: #skip accepts any word, provided bracketed coordinates
    // follow.
    FNotamPattern named(kNamedPointPattern, 0);
    FGridpointList found;
    int at = run.position;
    if (named.MatchAt(run.words, found, run.status, at) && found.GetPointCount() > 0) {
      location = NamedPoint(found.GetAt(0), named.GetCapturedText());
      used = at - run.position;
    }
  }
  if (location.IsUndefined()) return FALSE;
  run.position += used;

  // A bracketed check after the location: coordinates, else a named point.
  FStringList group;
  // The bracket can only add a warning; it does not change or reject the location. If no closing
  // bracket is found in reach, the position stays at the opening word.
  if (StrStartsWithChar(run.words.GetAt(run.position), '(')) {
    const int closing = CollectGroup(run.words, run.position, group, run.status);
    if (closing >= 0) {
      int checkWords = 0;
      const int first = 0;
      FGridPoint check = ReadNotamGridPoint(group.GetAt(first), group.GetAt(first + 1), checkWords);
      if (check.IsUndefined() && airspace) {
        if (const auto* entity = static_cast<const FDrawingEntity*>(airspace->GetIdentifierMap().Find(group.GetHead())))
          check = entity->GetThirdPoint();
      }
      if (!check.IsUndefined() && check.DistanceTo(location) > kConsistentWithin)
        run.status.AddWarning(FMessage::WithThreeArguments(kIdsInconsistentLocations, run.status.GetSubject(),
                                                           location.GetName(), group.JoinWith(" "))
                                  .GetText());
      run.position = closing + 1;
    }
  }
  points_.AddPoint(location);
  return TRUE;
}

BOOL FNotamPattern::ReadAerodrome(Run& run) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return FALSE;
  const FNotamWords::Aerodrome& found = run.words.AerodromeAt(*airspace, run.position);
  if (!found.entity) return FALSE;
  CString name = StrTrimmed(found.entity->GetTitle());
  // The suffixes come off in this order, one of each at most: a name ending in the aerodrome word
  // and then ATZ loses both, the other way round only the aerodrome word.
  for (const CString& suffix : {CString("ATZ"), StrLoad(kIdsAerodromeWord), StrLoad(kIdsHeliportWord)}) {
    if (StrEndsWith(name, suffix, false)) name = StrTrimmed(name.Left(name.GetLength() - suffix.GetLength()));
  }
  aerodromeName_ = name;
  run.position += found.keyWords;
  return TRUE;
}

BOOL FNotamPattern::FindZoneReferences(const FAirspace& airspace) {
  const CString type = GetArgument();
  const LONG typeId = type.IsEmpty() ? 0 : airspace.GetAirspaceTypes().FindIdByName(type, TRUE);
  // Fails without an #aerodrome before it or with a type the airspace does not know. With BIGGIN
  // HILL stored, #zoneref(CTR) looks for BIGGIN HILL CTR.
  if (aerodromeName_.IsEmpty() || typeId == 0) return FALSE;
  FPointerList found;
  FDWORDList types;
  types.AddValue(static_cast<DWORD>(typeId));
  if (!airspace.CollectEntitiesByName(found, types, aerodromeName_ + " " + type)) return FALSE;
  references_.AddAll(found);
  return TRUE;
}

BOOL FNotamPattern::ReadTraffic(Run& run) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return FALSE;
  // Longest phrase first, so a long name is not cut short by one that matches its first words.
  for (int count = airspace->GetMaxKeyWords(kIdsTrafficWord); count >= 1; --count) {
    FStringList phraseWords;
    for (int i = 0; i < count; ++i) phraseWords.AddTail(run.words.GetAt(run.position + i));
    const FAerodromeNameKey key(phraseWords);
    if (key.GetKey().IsEmpty() || !airspace->GetTrafficKeyMap().Find(key.GetKey())) continue;
    const int words = CountKeyWords(key.GetKey());
    const CString zoneWord = run.words.GetAt(run.position + words);
    BOOL zoneWordFound = FALSE;
    const FStringList& zoneWords = airspace->GetZoneWords();
    for (POSITION pos = zoneWords.GetHeadPosition(); pos && !zoneWordFound;)
      zoneWordFound = StrStartsWith(zoneWord, zoneWords.GetNext(pos), true, CString());
    // A known name without a zone word after it ends the attempt; shorter phrases are not tried.
    if (!zoneWordFound) return FALSE;
    FStringList phrase;
    // The <= takes in the zone word: with words at 2, three words are joined and the position
    // moves by 3.
    for (int i = 0; i <= words; ++i) phrase.AddTail(run.words.GetAt(run.position + i));
    FPointerList found;
    if (!airspace->CollectEntitiesByName(found, FAirTrafficTypes(), phrase.JoinWith(" "))) return FALSE;
    references_.AddAll(found);
    run.position += words + 1;
    return TRUE;
  }
  return FALSE;
}

BOOL FNotamPattern::ReadTemporary(Run& run) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return FALSE;
  for (int count = airspace->GetMaxKeyWords(kIdsTemporaryWord); count >= 1; --count) {
    FStringList name;
    for (int i = 0; i < count; ++i) name.AddTail(run.words.GetAt(run.position + i));
    if (FAirspaceEntity* entity = airspace->FindTemporary(name.JoinWith(" "))) {
      references_.Add(entity);
      run.position += count;
      return TRUE;
    }
  }
  return FALSE;
}

// Collects a run of numbers, or with qualifiers a run of known last title words, and looks each up
// behind the last matched word. After danger, the words 04 AND 5 ACTIVE give danger 4 and danger
// 5, and the position stops at ACTIVE.
BOOL FNotamPattern::ReadNumberedReferences(Run& run, BOOL qualifiers) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  const CString type = GetArgument();
  const LONG typeId = airspace && !type.IsEmpty() ? airspace->GetAirspaceTypes().FindIdByName(type, TRUE) : 0;
  if (typeId == 0 || lastWord_.IsEmpty() || (!qualifiers && element_.IsEmpty())) return FALSE;
  const FStringList known = qualifiers ? airspace->ListLastTitleWords(static_cast<DWORD>(typeId)) : FStringList();
  FStringList kept;
  int at = run.position;
  for (;; ++at) {
    const CString word = run.words.GetAt(at);
    if (at >= static_cast<int>(run.words.GetCount())) break;
    if (StrEquals(word, "and", false)) continue;
    if (qualifiers ? !known.Contains(word, FALSE) : !StrIsDigits(word)) break;
    kept.AddTail(qualifiers ? word : StrFromInt(static_cast<int>(platform::ParseInteger(word.view()))));
  }
  for (POSITION pos = kept.GetHeadPosition(); pos;) {
    // A name with no entity is passed over, so one unknown number does not spoil the rest.
    if (FAirspaceEntity* entity =
            airspace->FindEntityByKindAndName(static_cast<DWORD>(typeId), lastWord_ + " " + kept.GetNext(pos)))
      references_.Add(entity);
  }
  if (references_.IsEmpty()) return FALSE;
  run.position = at;
  return TRUE;
}

void FNotamPattern::TraceMatch(const FNotamWords& words, int start, int end, FImportStatus& status) const {
  // Leaves before any text is built, because this runs after every successful match.
  if (!FFlagOption(kNotamParseReport).IsSet()) return;
  const CString pattern = StrLabelled(StrLoad(kIdsPatternWord), JoinWith(","), false, kTraceLabelWidth);
  FStringList consumed;
  for (int i = start; i < end; ++i) consumed.AddTail(words.GetAt(i));
  const CString tokens = consumed.JoinWith(" ");
  if (pattern.GetLength() > kTraceShortPattern || tokens.GetLength() > kTraceShortWords) {
    status.AddReportLine(kReportTableLine, pattern);
    status.AddReportLine(kReportTableLine,
                         StrLabelled(StrPluralFromId(kIdsTokenWord), tokens, false, kTraceLabelWidth));
    return;
  }
  status.AddReportLine(kReportTableLine, ColStrFit(pattern, kTraceShortPattern, 1) + " - " + tokens);
}
