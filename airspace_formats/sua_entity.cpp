/*
 * Builds one airspace zone from the records of an SUA text. ParseRecords reads line by line, fills
 * type, title and levels itself and passes drawing records to ParseCircle, ParsePoint and
 * ParseArc, which turn their keyword groups into grid points through ParseCoordinates. A bad
 * record is reported to the import status and reading goes on. Once the zone's last record is
 * read, the outline is closed and MakeName derives title, notes and label, either from plain text
 * or, through AnalyseName, from a comment marked ">>".
 */
#include "airspace_formats/sua_entity.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <string_view>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace_formats/ground_distance.h"
#include "airspace_formats/import_steps.h"
#include "messages/work_progress.h"
#include "airspace_formats/openair_vocabulary.h"
#include "airspace_formats/string_ids.h"
#include "airspace_formats/sua_merge.h"
#include "airspace_formats/sua_vocabulary.h"
#include "foundation/definition_list.h"
#include "foundation/digit_picture.h"
#include "foundation/import_status.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "geo/geo_coordinate.h"
#include "geo/projection.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"
#include "messages/title_case.h"
#include "platform/core/text_format.h"
#include "waypoints/string_ids.h"

namespace {

// Degrees, minutes and seconds in fixed widths, the sense letter first ("N513000").
constexpr int kSuaCoordinateFormat = 1;
// Serves twice: AnalyseName gives it to the title casing, and MakeLabelFromText splits it into the
// words that can begin a label. A change for one use also changes the other.
constexpr const char* kZoneAbbreviations = "ATZ,MATZ,CTLZ,CTR,MCTR,SCTR,CTA,LCTA,SCTA,TCA,MTCA,SRA,TMA,MTMA,LTA,TMZ,TRA";
constexpr const char* kRomanNumerals =
    "(I,1),(II,2),(III,3),(IV,4),(V,5),(VI,6),(VII,7),(VIII,8),(IX,9),(X,10),(XI,11),(XII,12),(XIII,13),(XIV,14),"
    "(XV,15),(XVI,16),(XVII,17),(XVIII,18),(XIX,19),(XX,20)";
constexpr const char* kTypeAcronyms = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";


// Splits at the first equals sign, so "TITLE=A=B" gives "A=B". A line without one gives the same
// empty value as "TITLE=".
CString ValueAfterEquals(const CString& line) {
  const int at = line.Find('=');
  return at < 0 ? CString() : StrTrimmed(line.Mid(at + 1));
}

// The whole word must be a number: "-12", "123.5" and ".5" pass, while "1.2.3", "1e5" and a lone
// sign or point do not.
BOOL IsDecimalNumber(const CString& word) {
  if (word.IsEmpty()) return FALSE;
  BOOL digit = FALSE;
  BOOL point = FALSE;
  for (int i = 0; i < word.GetLength(); ++i) {
    const char c = word[i];
    if (std::isdigit(static_cast<unsigned char>(c))) digit = TRUE;
    else if (c == '.' && !point) point = TRUE;
    else if (!((c == '-' || c == '+') && i == 0)) return FALSE;
  }
  return digit;
}

// The first value of a keyword group ("RADIUS,5" gives 5) in metres; -1 without one.
double GroupDistance(const CString& group) {
  const CString value = FStringList::SplitAtChar(group, ',', TRUE).GetAt(1);
  if (value.IsEmpty()) return -1;
  const double miles = platform::ParseDouble(value.view());
  // A value that is not finite also becomes -1, so callers need only test the sign. "-3" comes
  // through as a negative distance.
  return std::isfinite(miles) ? miles * kMetresPerNauticalMile : -1;
}

// The value of the first ";"-separated entry that begins with the key (case ignored).
CString EntryValue(const CString& text, const char* key) {
  const FStringList entries = FStringList::SplitAtChar(text, ';', TRUE);
  const CString prefix = key;
  for (POSITION pos = entries.GetHeadPosition(); pos;) {
    const CString& entry = entries.GetNext(pos);
    // The key is compared without its colon, so a new key must not be the beginning of another
    // key's word, or the first such entry would answer for both.
    if (entry.Left(prefix.GetLength()).CompareNoCase(prefix) == 0) return StrTrimmed(StrAfterChar(entry, ':'));
  }
  return CString();
}

}  // namespace

FSUAEntity::FSUAEntity(const FStringList* titleComments)
    : FAirspaceZone(nullptr, CString(), CString(), 0, 0, *std::make_unique<FLevelList>(), FAirspaceLevel(), CString()) {
  if (titleComments) titleComments_ = *titleComments;
}

FSUAEntity::~FSUAEntity() = default;

int FSUAEntity::ParseRecords(FSUAMerge* importer, FTextFile* file, FImportStatus& status) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  // No line has been consumed yet, so a caller that loops over zones must stop at 0 or it would
  // meet the same line again.
  if (!importer || !airspace || !file) return 0;
  CString identifier;
  // The file's name keeps the zones of two merged files apart: the same line number alone
  // would make the second file's zone replace the first's.
  identifier.Format("zone line %d (%s)", file->GetLineCount(), PathGetFileName(importer->GetPath()).GetString());
  // Set before the records are read because the level warnings quote GetName(). An ID entry in a
  // marked comment replaces it later, in AnalyseName.
  SetName(identifier);
  const FSUAKeywords& keywords = importer->GetKeywords();
  FItem line;
  while (ReadOutsideLine(*file, line)) {
    importer->Progress().Set(file->GetNextLineOffset());
    const CString text = line.GetNameRef();
    if (text.Left(1) == "#") {
      // Goes to the importer, not to this zone, whose comments were fixed at construction. A block
      // between two zones thus titles the second.
      importer->ReadComment(line);
      continue;
    }
    const LONG record = keywords.FindZoneRecord(text);
    BOOL ends = FALSE;
    switch (record) {
      case kSuaType: {
        // The break leaves only the switch; ends carries the decision to the check below it. An
        // unknown type stores 0 and leaves the slot open, so after "TYPE=X" a "TYPE=R" still
        // belongs to this zone.
        if ((ends = GetType() != 0)) break;
        const CString value = StrUpper(keywords.MapType(ValueAfterEquals(text)));
        const LONG type = airspace->GetAirspaceTypes().FindIdByName(value, TRUE);
        SetType(static_cast<DWORD>(type));
        if (type == 0) status.AddError(FMessage::WithTwoArguments(kIdsUnknownKeywordIn, value, text).GetText());
        break;
      }
      case kSuaTitle: {
        if ((ends = !titleText_.IsEmpty())) break;
        titleText_ = ValueAfterEquals(text);
        // Marks the slot as filled. Left empty, it would let the next zone's TITLE be read into
        // this one.
        if (titleText_.IsEmpty()) titleText_ = "none";
        break;
      }
      case kSuaBase:
      case kSuaTops: {
        const BOOL base = record == kSuaBase;
        if ((ends = !(base ? GetBase() : GetTop()).IsEmpty())) break;
        const CString value = ValueAfterEquals(text);
        const FSUALevel level(value, &keywords.GetLevelWords(), base ? 0 : 1000000);
        if (base)
          SetBaseLevel(level);
        else
          SetTop(level);
        if (level.GetMessageId() != 0)
          status.AddWarning(FMessage::WithTwoArguments(base ? kIdsBaseNotParsed : kIdsTopNotParsed, GetName(),
                                                       FMessage::WithArgument(level.GetMessageId(), value).GetText())
                                .GetText());
        break;
      }
      // The offsets are the lengths of the record words, 6, 9 and 14, so that only the groups
      // remain. POINT passes its whole line because the record word is itself the group's keyword.
      case kSuaCircle: ParseCircle(line, text.Mid(6), status); break;
      case kSuaPoint: ParsePoint(line, status); break;
      case kSuaClockwise: ParseArc(line, text.Mid(9), TRUE, status); break;
      case kSuaAnticlockwise: ParseArc(line, text.Mid(14), FALSE, status); break;
      default: break;
    }
    if (ends) {
      // The line is the first record of the next zone, which would lose it otherwise.
      file->UnreadLine();
      break;
    }
  }
  // Waits for the last record: more points could follow until then, and AnalyseName needs the
  // type, which may stand after the title.
  CloseOutline();
  MakeName(status);
  MakeLabels(status);
  return 1;
}

FGridPoint FSUAEntity::ParseCoordinates(const CString& group, const FItem& line, FImportStatus& status) const {
  const FStringList words = FStringList::SplitAtChar(group, ',', TRUE);
  const FGeoCoordinate latitude = FGeoCoordinate::ParseLatitude(words.GetAt(1), kSuaCoordinateFormat);
  const FGeoCoordinate longitude = FGeoCoordinate::ParseLongitude(words.GetAt(2), kSuaCoordinateFormat);
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  const FProjection* projection = airspace ? airspace->GetProjection() : nullptr;
  FGridPoint point;
  const BOOL parsed = latitude.GetError() == 0 && longitude.GetError() == 0;
  const FGeoPoint geo = parsed ? FGeoPoint(latitude.GetValue(), longitude.GetValue()) : FGeoPoint();
  if (parsed && projection) point = projection->ToGrid(geo);
  // Covers unreadable text as well as a position the projection leaves undefined. Without a
  // current chart the point fails silently; callers test it before drawing.
  if (point.IsUndefined() && FAirspace::CurrentChart())
    status.AddLineWarning(
        line, FMessage::WithTwoArguments(kIdsOutsideChart, geo.Format(), FAirspace::CurrentChartName()).GetText());
  return point;
}

void FSUAEntity::ParseCircle(const FItem& line, const CString& text, FImportStatus& status) {
  const FSUADrawingList groups(text);
  const char* missing = !groups.HasGroup("RADIUS") ? "RADIUS" : !groups.HasGroup("CENTRE") ? "CENTRE" : nullptr;
  if (missing) {
    status.AddLineError(line, FMessage::WithArgument(kIdsMissingKeyword, missing).GetText());
    return;
  }
  const FGridPoint centre = ParseCoordinates(groups.GetGroup("CENTRE"), line, status);
  if (centre.IsUndefined()) return;
  const double ground = GroupDistance(groups.GetGroup("RADIUS"));
  // A zero or negative radius skips this test and fails below, where only the circle is lost. Here
  // refused_ gives up the whole zone.
  if (ground > 0 && CircleLeavesTheWorld(centre, ground)) {
    status.AddLineError(line, FMessage::WithArgument(kIdsFailedToProcess, line.GetNameRef()).GetText());
    refused_ = TRUE;
    return;
  }
  // A ground mile is 1/cos(latitude) grid miles, so 5 NM at 60° north becomes about 10. The
  // negated test below also catches a value that is not a number.
  const double radius = GroundToGridAt(centre, ground);
  // A radius that is no positive number makes no circle.
  if (!(radius > 0) || !AddCircle(centre, radius))
    status.AddLineError(line, FMessage::WithArgument(kIdsFailedToProcess, line.GetNameRef()).GetText());
}

void FSUAEntity::ParsePoint(const FItem& line, FImportStatus& status) {
  const FSUADrawingList groups(line.GetNameRef());
  const FGridPoint point = ParseCoordinates(groups.GetGroup("POINT"), line, status);
  if (point.IsDefined()) AddLineTo(point);
}

void FSUAEntity::ParseArc(const FItem& line, const CString& text, BOOL clockwise, FImportStatus& status) {
  const FSUADrawingList groups(text);
  const char* missing = !groups.HasGroup("CENTRE") ? "CENTRE" : !groups.HasGroup("TO") ? "TO" : nullptr;
  if (missing) {
    status.AddLineError(line, FMessage::WithArgument(kIdsMissingKeyword, missing).GetText());
    return;
  }
  const FGridPoint centre = ParseCoordinates(groups.GetGroup("CENTRE"), line, status);
  const FGridPoint end = ParseCoordinates(groups.GetGroup("TO"), line, status);
  // Tested only after both points are parsed, so that a record with two bad points gets both
  // warnings.
  if (centre.IsUndefined() || end.IsUndefined()) return;
  // RADIUS is optional here, and -1 stands for none given. The arc starts at the outline's current
  // point, so the record names only its centre and end.
  const double radius = groups.HasGroup("RADIUS") ? GroundToGridAt(centre, GroupDistance(groups.GetGroup("RADIUS"))) : -1;
  const double difference = AddArcTo(end, centre, radius, clockwise);
  if (difference > 100)
    status.AddLineWarning(
        line, FMessage::WithArgument(kIdsArcRadiusDiffers, FormatByPicture(difference, kDistancePicture)).GetText());
}

void FSUAEntity::MakeName(FImportStatus& status) {
  const CString comment = StrTrimmed(titleComments_.Join(TRUE));
  if (comment.Left(2) == ">>") {
    // The entries follow the mark; the first ("ID") would not be found behind it.
    AnalyseName(comment.Mid(2), status);
    return;
  }
  FStringList notes = GetNotes();
  for (POSITION pos = titleComments_.GetHeadPosition(); pos;) notes.AddTail(titleComments_.GetNext(pos));
  SetNotes(notes);
  FStringList kept;
  const FStringList words = SuaWords(titleText_, kSuaWhiteSpace);
  for (POSITION pos = words.GetHeadPosition(); pos;) {
    const CString& word = words.GetNext(pos);
    // Drops words that are plain numbers: "DANGER AREA 123" becomes "DANGER AREA". If no letter is
    // left, the last comment line becomes the title.
    if (!IsDecimalNumber(word)) kept.AddTail(word);
  }
  CString title = kept.JoinWith(" ");
  if (!HasLetter(title) && !titleComments_.IsEmpty()) title = titleComments_.GetTail();
  SetTitle(title);
  // Separate numbers are gone from the title by now, so "LONDON TMA NORTH 2" in a TITLE record
  // gives "TMAN", while "D123" and "CTA III" keep theirs.
  CString label = MakeLabelFromText(title);
  if (label.IsEmpty()) label = MakeLabelFromText(comment);
  SetLabel(label.IsEmpty() ? CString("SUA") : label);
}

void FSUAEntity::AnalyseName(const CString& text, FImportStatus& status) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return;
  // An empty identifier would make every such zone replace the one before.
  const CString identifier = EntryValue(text, "ID");
  if (!identifier.IsEmpty()) SetName(identifier);
  const CString airspaceClass = EntryValue(text, "CLASS");
  if (!airspaceClass.IsEmpty()) {
    SetClass(airspace->GetAirspaceClasses().FindIdByName(StrUpper(airspaceClass), TRUE));
    if (GetEffectiveClass() == 0)
      status.AddError(FMessage::WithTwoArguments(kIdsInvalidKeywordValue, "CLASS", airspaceClass).GetText());
  }
  const CString name = EntryValue(text, "NAME");
  CString title;
  if (name.IsEmpty()) {
    title = titleText_;
  } else {
    // The pairs replace whole words, so "gm test" becomes "General Test"; a restricted zone then
    // gets " Restricted Area" added. A title taken from the TITLE record is left as written.
    title = StrTitleCase(name, kZoneAbbreviations, "(Gm,General),(Cls,Class)");
    const DWORD type = GetEffectiveType();
    if (type == airspace_types::kProhibited || type == airspace_types::kRestricted || type == airspace_types::kDanger)
      title += " " + StrTitleCaseKeepingText(airspace->GetAirspaceTypes().GetNameById(static_cast<LONG>(type)),
                                             kTypeAcronyms) +
               " " + StrTitleCaseKeepingText("area", CString());
  }
  if (title.IsEmpty()) title = titleText_;
  SetTitle(title);
  FStringList notes = GetNotes();
  if (SuaWords(titleText_, kSuaWhiteSpace).Contains("PARA", TRUE)) notes.AddTail(StrTitleCaseKeepingText("parachuting", CString()));
  const CString icao = EntryValue(text, "ICAO");
  CString noteLine;
  if (!icao.IsEmpty()) noteLine = StrLabelled(StrTitleCaseKeepingText("ICAO", CString()), icao, false);
  // Searched in the final title, so a NAME entry hides a frequency written in the TITLE record.
  // "PARA DROP: 123.5" without NAME gives 123.5.
  const CString frequency = StrTrimmed(StrAfterChar(title, ':'));
  if (title.Find(':') >= 0 && IsDecimalNumber(frequency)) {
    const CString part = StrLabelled(StrTitleCaseKeepingText("frequency", CString()), frequency, false);
    noteLine = noteLine.IsEmpty() ? part : noteLine + "  " + part;
  }
  if (!noteLine.IsEmpty()) notes.AddTail(noteLine);
  SetNotes(notes);
}

// Joins key, compass letter and number: "LONDON TMA NORTH 2" gives TMA, N and 2, hence "TMAN2".
// Returns an empty text when no word is a key.
CString FSUAEntity::MakeLabelFromText(const CString& text) {
  const FStringList words = SuaWords(StrWithoutParentheses(text), " \t\n\v\f\r:;");
  // Parsed once: a file names many zones.
  static const FStringList keys = FStringList::SplitAtChar(CString(kZoneAbbreviations) + ",D,R,P", ',', TRUE);
  CString key;
  for (POSITION pos = words.GetHeadPosition(); pos && key.IsEmpty();) {
    const CString& word = words.GetNext(pos);
    for (POSITION at = keys.GetHeadPosition(); at;) {
      const std::string_view candidate = keys.GetNext(at).view();
      // Compared in place: every word meets every key.
      if (platform::CompareNoCase(word.view().substr(0, candidate.size()), candidate) != 0) continue;
      // The match proves the word is at least as long as the key; on a shorter word substr would
      // throw.
      const std::string_view rest = word.view().substr(candidate.size());
      // Only digits may follow the key, which keeps "DANGER" from matching "D".
      if (rest.empty() || StrIsDigits(CString(rest))) {
        key = word;
        break;
      }
    }
  }
  // A key that carries its number is complete, so "TMA2 west" stays "TMA2". The empty test must
  // come first, as the index would otherwise be -1.
  if (key.IsEmpty() || std::isdigit(static_cast<unsigned char>(key[key.GetLength() - 1]))) return key;
  static const FDefinitionList numerals = FDefinitionList::FDefinitionListFromText(kRomanNumerals, 0);
  CString compass;
  CString number;
  for (POSITION pos = words.GetHeadPosition(); pos;) {
    CString word = words.GetNext(pos);
    const CString roman = numerals.GetEntryByKey(word, TRUE);
    // Turns "III" into "3" before the digit test below, so Roman and Arabic numbers take the same
    // path.
    if (!roman.IsEmpty()) word = StrAfterChar(roman, ',');
    if (compass.IsEmpty())
      for (const char* direction : {"North", "East", "South", "West", "Middle"})
        if (word.CompareNoCase(direction) == 0) compass = CString(direction).Left(1);
    if (number.IsEmpty() && StrIsDigits(word)) number = word;
  }
  return key + compass + number;
}
