/*
 * Builds one airspace zone from the records of an OpenAir text file. Parse reads line by line,
 * hands each attribute or command to its handler, and stops in front of the record that opens the
 * next zone, which it puts back to be read again. Handlers add to the outline at once or keep
 * state for later: the centre and direction serve the arcs that follow, while airway points,
 * airway width and the type record wait for Finish. Trouble with a record goes to the import
 * status, and refused_ marks a zone that cannot stand as read.
 */
#include "airspace_formats/openair_entity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_path.h"
#include "airspace/airspace_segment.h"
#include "airspace/string_ids.h"
#include "airspace_formats/ground_distance.h"
#include "airspace_formats/import_steps.h"
#include "airspace_formats/openair_coordinate.h"
#include "airspace_formats/openair_item.h"
#include "airspace_formats/openair_merge.h"
#include "airspace_formats/string_ids.h"
#include "shapes/draw_command_names.h"
#include "flight/string_ids.h"
#include "foundation/digit_picture.h"
#include "foundation/import_status.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "foundation/text_file.h"
#include "geo/geo_coordinate.h"
#include "geo/geodesic.h"
#include "geo/grid_arc.h"
#include "geo/ground_arc.h"
#include "geo/projection.h"
#include "geo/string_ids.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_numeric.h"
#include "messages/str_search.h"
#include "platform/core/text_format.h"
#include "waypoints/string_ids.h"

namespace {

// Ids of the OpenAir class words (openair_vocabulary.cpp).
constexpr LONG kClassGP = 13;
constexpr LONG kVariableDirection = 3;
constexpr LONG kVariableCentre = 4;
constexpr LONG kVariableWidth = 5;
constexpr LONG kVariableZoom = 6;
// The type a zone gets when nothing gave it one.
constexpr DWORD kTypeOther = 63;

// The airspace type of an OpenAir class word that is no class of the airspace.
DWORD TypeOfClassWord(LONG classWordId) {
  switch (classWordId) {
    case 10: return airspace_types::kRestricted;
    case 11: return airspace_types::kDanger;
    case 12: return airspace_types::kProhibited;
    case kClassGP: return airspace_types::kProhibited;
    case 14: return airspace_types::kCtr;
    case 15: return 53;  // a window
    case 16:  // TMZ
    case 17:  // RMZ, a zone of mandatory radio as a TMZ is one of transponders
      return airspace_types::kCtaCtr;
    // Zero leaves the choice open: ParseType goes on to the airspace's own type names, and a zone
    // still without a type at the end gets kTypeOther from Finish.
    default: return 0;
  }
}

CString TokenNotRecognized(const CString& what, const CString& token) {
  return FMessage::WithTwoArguments(kIdsTokenNotRecognized, what, token).GetText();
}

// The record's tokens without the empty ones a blank before a comma or an equals sign leaves
// ("DB 52:07:57 N 013:25:08 E , ...", "V X = ..."), read in place: the k-th and the N - 1 after
// it, in one walk, empty past the end.
template <int N>
std::array<const CString*, N> WordsAt(const FOpenAirItem& item, int k) {
  // Static, so that the pointers for missing words stay valid after the return. The other pointers
  // lead into the item's token list and hold only until the item is read or classified again.
  static const CString kNone;
  std::array<const CString*, N> words;
  words.fill(&kNone);
  const FStringList& tokens = item.GetTokens();
  int found = 0;
  for (POSITION pos = tokens.GetHeadPosition(); pos && found < N;) {
    const CString& token = tokens.GetNext(pos);
    if (token.IsEmpty()) continue;
    // Only words that are not empty count towards k, and word 0 is the record word itself: in "V X
    // = 5" word 1 is "X" and word 2 is "5", however many blanks surround the equals sign.
    if (k > 0) {
      --k;
      continue;
    }
    words[static_cast<std::size_t>(found++)] = &token;
  }
  return words;
}

// The array is a temporary, but the reference leads to the token itself or to the static empty
// string, so it outlives this call.
const CString& WordAt(const FOpenAirItem& item, int k) { return *WordsAt<1>(item, k)[0]; }

// A hemisphere letter written against its number ("45:37:56N", "119:46.1W").
bool HasGluedHemisphere(const CString& token) {
  const int n = token.GetLength();
  // The digit in front is required so that a separate "N", or a word that merely ends in such a
  // letter, is not split.
  if (n < 2 || !platform::IsAsciiDigit(static_cast<unsigned char>(token[n - 2]))) return false;
  const char letter = platform::AsciiToUpper(token[n - 1]);
  return letter == 'N' || letter == 'S' || letter == 'E' || letter == 'W';
}

// The four words of a point from the k-th word on, as WordsAt counts them but with a glued
// hemisphere letter a word of its own: "45:37:56N 13:55:08E" reads as "45:37:56 N 13:55:08 E".
std::array<CString, 4> PointWordsAt(const FOpenAirItem& item, int k) {
  std::array<CString, 4> words;
  std::size_t found = 0;
  // Skipping counts the words after splitting, so a second point begins at word 5 whether or not
  // the letters are glued. In "DB 45:37:56N 13:55:08E, ..." the five skipped words are DB, a
  // number, N, a number and E, though they come from only three tokens.
  const auto take = [&](const CString& word) {
    if (k > 0)
      --k;
    else if (found < words.size())
      words[found++] = word;
  };
  const FStringList& tokens = item.GetTokens();
  for (POSITION pos = tokens.GetHeadPosition(); pos && found < words.size();) {
    const CString& token = tokens.GetNext(pos);
    if (token.IsEmpty()) continue;
    if (HasGluedHemisphere(token)) {
      take(token.Left(token.GetLength() - 1));
      take(token.Right(1));
    } else {
      take(token);
    }
  }
  return words;
}

CString FailedToProcess(const FOpenAirItem& item) {
  return FMessage::WithArgument(kIdsFailedToProcess, item.GetText()).GetText();
}

}  // namespace

// The level list is a temporary that lives just until the base constructor returns, so the base
// must not hold on to it. The carried remarks are added before the zone reads any record of its
// own.
FOpenAirEntity::FOpenAirEntity(const FOpenAirMerge* importer, FStringList& carried)
    : FAirspaceZone(nullptr, CString(), CString(), 0, 0, *std::make_unique<FLevelList>(), FAirspaceLevel(), CString()),
      importer_(importer) {
  AddRemarks(carried);
}

FOpenAirEntity::~FOpenAirEntity() = default;

// Parse fixes chart_ at its start, so one zone's points go through one airspace. The ground
// distance helpers look up the chart airspace themselves, and the two agree only as long as it
// does not change during the reading.
const FAirspace* FOpenAirEntity::ChartAirspace() const {
  return chart_ ? chart_ : FAirspace::GetChartAirspace();
}

// Gives 0 without an importer, chart airspace or file, or when a record type has no handler; a
// faulty record alone still gives 1. The end of the file also gives 1, so the result does not tell
// whether a zone was found: read_ does. Once reading has begun, Finish runs on every way out of
// the loop.
int FOpenAirEntity::Parse(FTextFile* file, FImportStatus& status) {
  chart_ = FAirspace::GetChartAirspace();
  if (!importer_ || !chart_ || !file) return 0;
  // A provisional name, so that messages can say where the zone stands in the file before its name
  // record is read.
  SetName(file->DescribePosition());
  FOpenAirItem item(&importer_->GetKeywords());
  int result = 1;
  while (ReadOutsideLine(*file, item)) {
    importer_->SendReadPosition(*file);
    item.Classify(FOpenAirItem::kRecordSeparators);
    if (item.IsComment()) {
      // Comments wait here until the next record shows whose they are. A record handled by this
      // zone takes them into its notes; if the next zone's class record or a terrain outline ends
      // the reading instead, they stay in pending_.
      if (!item.IsIgnoredComment() && !item.GetText().IsEmpty()) pending_.AddTail(item.GetText());
      continue;
    }
    if (item.IsTerrain()) {
      // A terrain outline is no airspace: it ends the zone, and its points join none.
      if (read_) {
        file->UnreadLine();
        break;
      }
      // Comments before the zone's first record are its own, terrain or not.
      FStringList comments;
      importer_->SkipTerrain(*file, item, comments);
      AddRemarks(comments);
      continue;
    }
    // Every class record begins a zone: one without a name must not swallow the next.
    if (begun_ && item.IsType(kOpenAirClass)) {
      file->UnreadLine();
      break;
    }
    if (item.IsAttribute() || item.IsCommand()) {
      if (!read_) {
        // Kept because errors about the whole zone arise in Finish, when the item already holds a
        // later line.
        firstLine_ = FItem(item.GetId(), item.GetNameRef());
        SetName(file->DescribePosition());
      }
      read_ = TRUE;
      // read_ says that some record was met, begun_ that a further class record belongs to another
      // zone. The range test relies on the order of the record types, so an attribute inserted
      // between these two would also set begun_.
      if (item.IsCommand() || (item.GetType() >= kOpenAirName && item.GetType() <= kOpenAirLabelAt)) begun_ = TRUE;
    }
    if (item.IsAttribute()) {
      // The type has to be known from the ordinary separators before the same line can be split
      // again by the separators for names.
      if (item.IsType(kOpenAirName)) item.Classify(FOpenAirItem::kNameSeparators);
      if (!ParseAttribute(item, status)) result = 0;
      TakePendingIntoNotes();
    } else if (item.IsCommand()) {
      if (!ParseCommand(item, status)) result = 0;
      TakePendingIntoNotes();
    } else if (!item.IsGraphic()) {
      status.AddLineError(item, FMessage::WithArgument(kIdsRecordNotRecognized, item.GetText()).GetText());
    }
    if (result == 0) break;
  }
  Finish(status);
  return result;
}

// The handlers' own results are dropped: each has already reported its trouble, and one bad
// attribute must not cost the zone its remaining records. Only a type without a case gives 0,
// which ends the reading.
int FOpenAirEntity::ParseAttribute(const FOpenAirItem& item, FImportStatus& status) {
  switch (item.GetType()) {
    case kOpenAirClass: ParseClass(item, status); return 1;
    case kOpenAirName: AnalyseName(item, status); return 1;
    case kOpenAirTop: SetTop(ParseLevel(item, status)); return 1;
    case kOpenAirBase: SetBaseLevel(ParseLevel(item, status)); return 1;
    case kOpenAirLabelAt: {
      // Unlike the outline's points this one does not pass refused_: an unreadable label position
      // is reported, and the zone is kept.
      const FGridPoint point = ParsePoint(item, 1, status);
      if (point.IsDefined()) labelPoints_.AddPoint(point);
      return 1;
    }
    case kOpenAirType: ParseType(item); return 1;
    // The extended format's frequency, station, identifier and activation times: nothing the
    // zone holds.
    case kOpenAirFrequency:
    case kOpenAirStation:
    case kOpenAirIdentifier:
    case kOpenAirActivation: return 1;
    default:
      ReportLogic("OpnAirEnty:Pse:E001", CString());
      return 0;
  }
}

// As with attributes, a failed arc or circle is reported by its handler and the reading goes on.
// Points that shape the outline pass refused_, because a zone that lost a corner would cover other
// ground than the file says.
int FOpenAirEntity::ParseCommand(const FOpenAirItem& item, FImportStatus& status) {
  switch (item.GetType()) {
    case kOpenAirVariable: ParseVariable(item, status); return 1;
    case kOpenAirPoint: AddLineTo(ParsePoint(item, 1, status, &refused_)); return 1;
    case kOpenAirArcByAngles: ParseArcByAngles(item, status); return 1;
    case kOpenAirAirway: {
      const FGridPoint point = ParsePoint(item, 1, status, &refused_);
      if (point.IsDefined()) airwayPoints_.AddPoint(point);
      return 1;
    }
    case kOpenAirArcByPoints: ParseArc(item, status); return 1;
    case kOpenAirCircle: ParseCircle(item, status); return 1;
    default:
      ReportLogic("OpnAirEnty:Pse:E002", CString());
      return 0;
  }
}

void FOpenAirEntity::TakePendingIntoNotes() {
  // In place: a copy of the notes for every record after a comment would grow with the square.
  for (POSITION pos = pending_.GetHeadPosition(); pos;) AddNote(pending_.GetNext(pos));
  pending_.RemoveAll();
}

// The order matters. The type is settled first, since naming and labelling use it; the airway and
// the closing side come next, because NameUnnamed asks for content and takes its position from the
// bounds; labels come last, on the finished outline. Label points from the file replace the
// computed label positions.
void FOpenAirEntity::Finish(FImportStatus& status) {
  // The extended format's type record names the zone's kind more closely than its class.
  if (recordType_ != 0) SetType(recordType_);
  if (GetType() == 0) SetType(kTypeOther);
  if (airwayPoints_.GetPointCount() > 0 && !refused_) BuildAirway(status);
  // The format leaves a polygon's closing side implicit; without it the outline misses a side.
  if (!GetCommands().FindFirst(kDrawCircle)) CloseOutline();
  if (read_ && GetTitle().IsEmpty()) NameUnnamed(status);
  MakeLabel();
  if (labelPoints_.GetPointCount() > 0) {
    for (POSITION pos = labelPoints_.GetHeadPosition(); pos;)
      AddLabel(*static_cast<const FGridPoint*>(static_cast<FObject*>(labelPoints_.GetNext(pos))));
  } else {
    MakeLabels(status);
  }
}

// A zone with an outline but no title is kept under a made-up name built from its kind and the
// centre of its bounds. With neither title nor outline nothing is left to keep, so it is refused.
void FOpenAirEntity::NameUnnamed(FImportStatus& status) {
  if (!HasContent()) {
    status.AddLineError(firstLine_, StrLoad(kIdsZoneWithoutNameOrOutline));
    refused_ = TRUE;
    return;
  }
  const FAirspace* airspace = ChartAirspace();
  const FProjection* projection = airspace ? airspace->GetProjection() : nullptr;
  const FGeoPoint position = projection ? projection->GridToGeo(GetBounds().GetCentre()) : FGeoPoint();
  // The class word as the file gave it says more than the type, so "ctr" becomes "CTR"; the type's
  // name serves only when there was no class word.
  const CString kind = classWord_.IsEmpty() && airspace ? airspace->GetAirspaceTypes().GetNameById(static_cast<LONG>(GetType()))
                                                        : StrUpper(classWord_);
  const CString name = FMessage::WithTwoArguments(kIdsUnnamedZone, kind, position.FormatDMSColons()).GetText();
  SetName(name);
  SetTitle(name);
  status.AddLineWarning(firstLine_, FMessage::WithArgument(kIdsZoneWithoutName, name).GetText());
}

void FOpenAirEntity::BuildAirway(FImportStatus& status) {
  // "V W=" is the airway's whole width; a segment holds half of it on each side.
  const double half = GroundToGridAt(airwayPoints_.GetCentroid(), airwayWidth_ / 2);
  // A zero, negative or NaN width comes back from GroundToGridAt unchanged and is caught here
  // together with an airway of a single point.
  if (airwayPoints_.GetPointCount() < 2 || !(half > 0)) {
    status.AddWarning(FMessage::WithArgument(kIdsInsufficientCoordinates, GetQualifiedName()).GetText());
    return;
  }
  // A path of its own, never joined to the airspace, so that no other zone or waypoint changes.
  FAirspacePath path(CString(), GetTitle(), CString());
  auto* segment = new (std::nothrow)
      FAirspaceSegment(&path, CString(), GetTitle(), GetClass(), GetEffectiveBase(), GetEffectiveTop(), half, half);
  if (!segment) {
    ReportMemory("OpnAirEnty:Awy:E001", CString());
    return;
  }
  path.AddChild(segment);
  segment->ResolveXmlPoints(&airwayPoints_, status);
  segment->PrepareSections(nullptr, nullptr);
  segment->MakeEndChange(status);
  segment->MakeEdges(nullptr, nullptr, status);
  segment->MakeZone();
  const FAirspaceZone* zone = segment->GetZone();
  if (!zone) return;
  // Only the outline is taken over, and it has to be taken here, because the local path ends with
  // this function.
  AddPolygon(FGridPolyline(zone->GetOutlinePolygon(), CString()));
  // A width no chart can hold ("V W=10000") is refused at its record.
  if (!InsideTheWorld(GetBounds())) RefuseAtWidth(status);
}

// Called both at the width's own record and from Finish, when that record is long past; the error
// is therefore tied to the stored widthLine_. The message names just what stands before the first
// blank, tab or equals sign, for "V W=10000" the "V".
void FOpenAirEntity::RefuseAtWidth(FImportStatus& status) {
  status.AddLineError(widthLine_, FMessage::WithArgument(kIdsFailedToProcess, widthLine_.GetNameRef().SpanExcluding(" \t=")).GetText());
  refused_ = TRUE;
}

// The word is first looked up among the airspace's classes and only then among the OpenAir class
// words. A repeated class record can still change the class, but the first word and the first type
// found stay.
int FOpenAirEntity::ParseClass(const FOpenAirItem& item, FImportStatus& status) {
  const FAirspace* airspace = ChartAirspace();
  if (!importer_ || !airspace) return 0;
  const CString word = item.GetTokens().GetAt(1);
  if (classWord_.IsEmpty()) classWord_ = word;
  DWORD candidate = 0;
  const LONG airspaceClass = word.IsEmpty() ? 0 : airspace->GetAirspaceClasses().FindIdByName(word, FALSE);
  // Ids below 3, among them the 0 of an empty word, do not count as a class here and go on to the
  // class words.
  if (airspaceClass >= 3) {
    SetClass(airspaceClass);
    candidate = airspace_types::kCtaCtr;
  } else {
    const LONG classWord = importer_->GetKeywords().FindClass(word);
    candidate = TypeOfClassWord(classWord);
    if (classWord == kClassGP) {
      AddNote(FMessage::WithArgument(kIdsAppliesOnlyTo, StrPluralFromId(kIdsGliderWord)).GetText());
    }
    // "UNC" and "UKN" (unclassified, unknown) are class words without a type of their own.
    if (classWord == 0) status.AddLineError(item, TokenNotRecognized(StrLoad(kIdsHeaderClass), word));
  }
  if (GetType() == 0) SetType(candidate);
  return 1;
}

// The type is set aside in recordType_, not applied, so that it wins over the class and the name
// wherever the record stands; Finish applies it. Of several such records the last with a known
// type counts.
void FOpenAirEntity::ParseType(const FOpenAirItem& item) {
  const FAirspace* airspace = ChartAirspace();
  if (!importer_ || !airspace) return;
  const CString& word = WordAt(item, 1);
  if (word.IsEmpty()) return;
  DWORD type = TypeOfClassWord(importer_->GetKeywords().FindClass(word));
  // The airspace's own types; those from 200 on are drawings, not zones.
  const LONG named = airspace->GetAirspaceTypes().FindIdByName(word, FALSE);
  if (type == 0 && named > 0 && named < 200) type = static_cast<DWORD>(named);
  // A type the airspace does not have ("GSEC", "FIR") is passed over.
  if (type != 0) recordType_ = type;
}

// When the name cannot be analysed the title stays as it was; if that is empty, Finish treats the
// zone as unnamed.
int FOpenAirEntity::AnalyseName(const FOpenAirItem& item, FImportStatus& status) {
  const FAirspace* airspace = ChartAirspace();
  if (!importer_ || !airspace) return 0;
  if (!zoneName_.Analyse(item, status, airspace, &importer_->GetKeywords().GetNameDropWords()))
    return 0;
  SetName(zoneName_.GetTitle());
  SetTitle(zoneName_.GetTitle());
  // The class record's type comes first: "AC W" named "Dortmund Nord-CTR" stays a window.
  if (zoneName_.GetTypeCode() != 0 && GetType() == 0) SetType(static_cast<DWORD>(zoneName_.GetTypeCode()));
  return 1;
}

// A level that cannot be read costs only a warning and leaves a default level, so the zone itself
// survives.
FAirspaceLevel FOpenAirEntity::ParseLevel(const FOpenAirItem& item, FImportStatus& status) const {
  if (!importer_) return FAirspaceLevel();
  BOOL unitMissing = FALSE;
  const CString text = OpenAirLevelText(item.GetTokens().Mid(1, 0), importer_->GetKeywords().GetQualifiers(), unitMissing);
  if (unitMissing) status.AddLineWarning(item, FMessage::WithArgument(kIdsUnknownUnits, item.GetText()).GetText());
  const FAirspaceLevel level(text, 0);
  // A level without its number, or beyond any height, is refused as the level reads it.
  if (level.GetMessageId() != 0) {
    status.AddLineWarning(item, FMessage::WithArgument(static_cast<UINT>(level.GetMessageId()), text).GetText());
    return FAirspaceLevel();
  }
  return level;
}

// An unreadable coordinate is an error and sets the flag, whereas a readable point that the
// projection cannot place gives only a warning and an undefined result. The flag is set but not
// cleared here, so one bad point marks the zone even if good ones follow. After a bad latitude the
// longitude is not tried, which keeps it to one error per point.
FGridPoint FOpenAirEntity::ParsePoint(const FOpenAirItem& item, int k, FImportStatus& status, BOOL* unreadable) const {
  const std::array<CString, 4> words = PointWordsAt(item, k);
  const FGeoCoordinate latitude = ReadOpenAirCoordinate(words[0], words[1], true);
  if (latitude.GetError() != 0) {
    // The message shows the text in the blank-separated form given to the general reader, not the
    // word as the file had it.
    status.AddLineError(item, FMessage::WithArgument(latitude.GetError(), OpenAirCoordinateText(words[0]) + words[1]).GetText());
    if (unreadable) *unreadable = TRUE;
    return FGridPoint();
  }
  const FGeoCoordinate longitude = ReadOpenAirCoordinate(words[2], words[3], false);
  if (longitude.GetError() != 0) {
    status.AddLineError(item, FMessage::WithArgument(longitude.GetError(), OpenAirCoordinateText(words[2]) + words[3]).GetText());
    if (unreadable) *unreadable = TRUE;
    return FGridPoint();
  }
  const FGeoPoint geo(latitude.GetValue(), longitude.GetValue());
  const FAirspace* airspace = ChartAirspace();
  const FProjection* projection = airspace ? airspace->GetProjection() : nullptr;
  const FGridPoint point = projection ? projection->ToGrid(geo) : FGridPoint();
  if (point.IsUndefined() && FAirspace::CurrentChart())
    status.AddLineWarning(
        item, FMessage::WithTwoArguments(kIdsOutsideChart, geo.Format(), FAirspace::CurrentChartName()).GetText());
  return point;
}

int FOpenAirEntity::ParseVariable(const FOpenAirItem& item, FImportStatus& status) {
  const CString& name = WordAt(item, 1);
  // Without an importer the id is 0, which ends in the error for an unknown name.
  switch (importer_ ? importer_->GetKeywords().FindVariable(name) : 0) {
    case kVariableDirection: {
      // A value other than plus or minus is reported and the earlier direction stays in force.
      const CString& value = WordAt(item, 2);
      if (value == "+")
        direction_ = kArcClockwise;
      else if (value == "-")
        direction_ = kArcAnticlockwise;
      else
        status.AddLineError(item, TokenNotRecognized(StrJoinIds(kIdsVariableWord, kIdsValueWord), value));
      return 1;
    }
    // A failed read leaves the centre undefined instead of keeping the last one, so later arcs are
    // not drawn about the wrong point.
    case kVariableCentre: centre_ = ParsePoint(item, 2, status, &refused_); return 1;
    case kVariableWidth: {
      const double miles = platform::ParseDouble(WordAt(item, 2).view());
      if (std::isfinite(miles) && miles > 0) {
        // "V W=2" gives 3704 m. The limit below is about 40,030 km, some 21,600 NM: a width of
        // 32767 is refused at once, while 10000 passes here and is caught by the bounds check in
        // BuildAirway.
        airwayWidth_ = miles * kMetresPerNauticalMile;
        widthLine_ = FItem(item.GetId(), item.GetNameRef());
        // Wider than the Earth is round: no airway, whatever its points.
        if (airwayWidth_ > 2 * kLargestGroundRadius) RefuseAtWidth(status);
      } else {
        status.AddLineError(item, TokenNotRecognized(StrJoinIds(kIdsVariableWord, kIdsValueWord), WordAt(item, 2)));
      }
      return 1;
    }
    case kVariableZoom: return 1;
    default:
      status.AddLineError(item, TokenNotRecognized(StrJoinIds(kIdsVariableWord, kIdsNameWord), name));
      return 1;
  }
}

int FOpenAirEntity::ParseArc(const FOpenAirItem& item, FImportStatus& status) {
  const FGridPoint start = ParsePoint(item, 1, status, &refused_);
  const FGridPoint end = ParsePoint(item, 5, status, &refused_);
  FGridArc arc;
  // The radius is the distance from the centre to the start; the end may lie at another distance,
  // which is checked further down.
  if (centre_.IsDefined() && start.IsDefined() && end.IsDefined())
    arc = FGridArc(FDecLine(start, end), FGridCircle(centre_, centre_.DistanceTo(start)), direction_);
  const FGridPoint current = GetCurrentPoint();
  // The arc has to continue the outline. A gap of more than 0.1 grid metres is bridged by a
  // straight line and reported; as the first piece of an outline the arc has no current point to
  // meet.
  if (start.IsDefined() && current.IsDefined() && current.DistanceTo(start) > 0.1) {
    const double gap = current.DistanceTo(start);
    AddLineTo(start);
    status.AddLineWarning(item, FMessage::WithTwoArguments(kIdsGapFromCurrentPoint, FormatByPicture(gap, kDistancePicture),
                                                           StrLoad(kIdsStartOfArc))
                                    .GetText());
  }
  if (arc.IsValid()) {
    // Ends at unequal distances are common through rounding, so up to 100 grid metres pass
    // silently, and beyond that the arc is still drawn, with a warning.
    const double difference = std::fabs(centre_.DistanceTo(start) - centre_.DistanceTo(end));
    if (difference > 100)
      status.AddLineWarning(
          item, FMessage::WithArgument(kIdsArcRadiusDiffers, FormatByPicture(difference, kDistancePicture)).GetText());
  }
  const FProjection* projection = ChartProjection();
  int added = 0;
  if (arc.IsValid() && projection) {
    const FGeoPoint centre = projection->GridToGeo(centre_);
    const FGeoPoint from = projection->GridToGeo(start);
    const FGeoPoint to = projection->GridToGeo(end);
    const bool clockwise = arc.IsClockwise() != FALSE;
    // The first ground arc is only measured against the grid circle; the second is the one turned
    // into points if the circle strays too far. The last argument asks for the file's own end
    // points to be kept exactly.
    added = AddGroundArc(arc, FGroundArc::Through(centre, from, to, clockwise, true),
                         FGroundArc::Through(centre, from, to, clockwise, false), true);
  } else {
    // An arc left empty by an undefined point comes this way too, so that one check of the result
    // reports it.
    added = AddArc(arc);
  }
  if (!added) {
    status.AddLineError(item, FailedToProcess(item));
    return 0;
  }
  return 1;
}

int FOpenAirEntity::ParseArcByAngles(const FOpenAirItem& item, FImportStatus& status) {
  const double miles = platform::ParseDouble(WordAt(item, 1).view());
  const double from = platform::ParseDouble(WordAt(item, 2).view());
  const double to = platform::ParseDouble(WordAt(item, 3).view());
  const FProjection* projection = ChartProjection();
  // Missing words come back empty and only at the end of the record, so testing the third shows
  // that the radius and both angles are there.
  if (!projection || centre_.IsUndefined() || WordAt(item, 3).IsEmpty() || !(miles > 0) || !std::isfinite(miles) ||
      !std::isfinite(from) || !std::isfinite(to)) {
    status.AddLineError(item, FailedToProcess(item));
    return 0;
  }
  // The limit is about 20,015 km or 10,807 NM, and a radius beyond it refuses the whole zone.
  if (miles * kMetresPerNauticalMile > kLargestGroundRadius) {
    status.AddLineError(item, FailedToProcess(item));
    refused_ = TRUE;
    return 0;
  }
  // The ends lie at the radius on the ground, at bearings from true north.
  const double metres = miles * kMetresPerNauticalMile;
  const FGeoPoint centre = projection->GridToGeo(centre_);
  const FGridPoint start = projection->ToGrid(GreatCircleDestination(centre, from, metres));
  const FGridPoint end = projection->ToGrid(GreatCircleDestination(centre, to, metres));
  if (start.IsUndefined() || end.IsUndefined()) {
    status.AddLineError(item, FailedToProcess(item));
    return 0;
  }
  // The grid scale changes with latitude, so start and end can lie at different grid distances
  // from the centre although their ground distance is the same. This circle, sized by the start,
  // is therefore only a candidate that AddGroundArc checks against the true arc.
  const FGridArc arc(FDecLine(start, end), FGridCircle(centre_, centre_.DistanceTo(start)), direction_);
  const FGroundArc ground = FGroundArc::Between(centre, metres, from, to, direction_ == kArcClockwise);
  // The ends were computed, not read, so the flattened arc may keep its own.
  if (!AddGroundArc(arc, ground, ground, false)) {
    status.AddLineError(item, FailedToProcess(item));
    return 0;
  }
  return 1;
}

int FOpenAirEntity::ParseCircle(const FOpenAirItem& item, FImportStatus& status) {
  // "DC 1.10" gives 1.10 * 1852 = 2037.2 ground metres.
  const double ground = platform::ParseDouble(item.GetTokens().GetAt(1).view()) * kMetresPerNauticalMile;
  // A circle past half the Earth's circumference ("DC 32767") has bounds beyond the world.
  if (ground > 0 && CircleLeavesTheWorld(centre_, ground)) {
    status.AddLineError(item, FailedToProcess(item));
    refused_ = TRUE;
    return 0;
  }
  const double radius = GroundToGridAt(centre_, ground);
  // "inf" and "nan" read as numbers; no circle is made of them.
  const int result = std::isfinite(radius) ? AddGroundCircle(radius, ground) : 0;
  if (!result) status.AddLineError(item, FailedToProcess(item));
  return result;
}

const FProjection* FOpenAirEntity::ChartProjection() const {
  const FAirspace* airspace = ChartAirspace();
  return airspace ? airspace->GetProjection() : nullptr;
}

// Chooses between a true arc command and a chain of short lines. While the grid circle stays
// within kGridCircleHolds of the sphere arc, the compact command is kept; otherwise the ground arc
// is flattened into points.
int FOpenAirEntity::AddGroundArc(const FGridArc& arc, const FGroundArc& sphere, const FGroundArc& ground, bool exactEnds) {
  const FProjection* projection = ChartProjection();
  std::vector<FGridPoint> points;
  if (arc.IsValid() && projection && GridCircleStray(sphere, arc.GetCentre(), arc.GetRadius(), *projection) > kGridCircleHolds)
    points = FlattenGroundArc(ground, *projection);
  // No points means that the circle holds, the arc is invalid or the projection is absent; a
  // single point makes no line. AddArc decides in all these cases, after a line to the arc's start
  // closes any gap over 0.1.
  if (points.size() < 2) {
    const FGridPoint current = GetCurrentPoint();
    if (arc.IsValid() && current.IsDefined() && current.DistanceTo(arc.GetStart()) > 0.1) AddLineTo(arc.GetStart());
    return AddArc(arc);
  }
  // Computed ends could miss the file's points by a rounding error and leave a tiny gap to the
  // neighbouring sides.
  if (exactEnds) {
    points.front() = arc.GetStart();
    points.back() = arc.GetEnd();
  }
  for (const FGridPoint& point : points) AddLineTo(point);
  return 1;
}

// Both values describe the same radius: gridRadius draws the plain circle, and metres gives the
// ground circle it is measured against. The plain circle is used when it strays little enough or
// no ring can be made.
int FOpenAirEntity::AddGroundCircle(double gridRadius, double metres) {
  const FProjection* projection = ChartProjection();
  if (projection && centre_.IsDefined() && gridRadius > 0) {
    const FGroundArc circle = FGroundArc::Circle(projection->GridToGeo(centre_), metres);
    std::vector<FGridPoint> ring;
    if (GridCircleStray(circle, centre_, gridRadius, *projection) > kGridCircleHolds) ring = FlattenGroundArc(circle, *projection);
    // The last point repeats the first, so four points are the least that enclose an area, a
    // triangle.
    if (ring.size() > 3) {
      // A ring of its own, closed exactly.
      ring.back() = ring.front();
      MoveTo(ring.front());
      for (const FGridPoint& point : ring) AddLineTo(point);
      return 1;
    }
  }
  return AddCircle(centre_, gridRadius);
}

// Needs the final type, so Finish calls it only after the type record and the fallback type have
// been applied.
void FOpenAirEntity::MakeLabel() {
  SetLabel(zoneName_.MakeLabel(static_cast<LONG>(GetEffectiveType()), ChartAirspace()));
}
