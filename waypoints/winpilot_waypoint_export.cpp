// The WinPilot writer and its 12-character names.
#include <string_view>

#include "foundation/dictionary.h"
#include "foundation/digit_picture.h"
#include "foundation/string_list.h"
#include "foundation/time_stamp.h"
#include "foundation/units_definitions.h"
#include "geo/geo_coordinate.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/run_tables.h"
#include "messages/str_units.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoint_export.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

constexpr int kWinpilotNameLength = 12;
constexpr char kWordSeparators[] = "\t\n\v\f\r .,'-_";
constexpr char kPunctuation[] = ".,'-_";
constexpr char kWhiteSpace[] = "\t\n\v\f\r ";
// Also the order in which the letters are written. Type letters outside this set are left out of
// the line.
constexpr char kWinpilotTypes[] = "ATLSF";

struct Abbreviation {
  const char* word;
  const char* shortWord;  // empty: the word stays
};
constexpr Abbreviation kAbbreviations[] = {
    {"north", "N"},        {"northeast", "NE"}, {"east", "E"},        {"southeast", "SE"},  {"south", "S"},
    {"southwest", "SW"},   {"west", "W"},       {"northwest", "NW"},  {"Reservoir", "Rsvr"}, {"Bridge", "Br"},
    {"Start", "St"},       {"Airfield", "AF"},  {"Control", "Ctl"},   {"Tower", "Twr"},     {"Rail", "Rl"},
    {"in", ""},            {"on", ""},          {"the", ""},          {"Castle", "Cstl"},   {"Junction", "Jnc"},
    {"Church", "Ch"},      {"Station", "Stn"},  {"Roundabout", "Rbt"}, {"Grandstand", "Gsd"}, {"Cathedral", "Cth"},
    {"Point", "Pt"},       {"Racecourse", "Rcs"}, {"Runway", "Rwy"},  {"Power", "Pwr"},
};

// Compares whole words with case ignored: "NORTH" becomes "N" but "Northern" stays. Entries with
// an empty short form are passed over, otherwise "the" would vanish from the name.
CString Abbreviate(const CString& word) {
  for (const Abbreviation& pair : kAbbreviations)
    if (*pair.shortWord && word.CompareNoCase(pair.word) == 0) return pair.shortWord;
  return word;
}

bool IsOneOf(char c, const char* set) { return c != '\0' && std::string_view(set).find(c) != std::string_view::npos; }

// Splits at each separator and puts the separator back after the shortened word, so "North Bridge"
// becomes "N Br". The last word has no separator behind it and is added on return.
CString AbbreviateWords(const CString& name) {
  CString rebuilt;
  CString word;
  const int length = name.GetLength();
  for (int i = 0; i < length; ++i) {
    const char c = name[i];
    if (!IsOneOf(c, kWordSeparators)) {
      word += c;
      continue;
    }
    rebuilt += Abbreviate(word);
    word.Empty();
    const bool last = i == length - 1;
    // Only a repeat of the same separator is dropped: two blanks shrink to one, while a comma
    // followed by a blank keeps both. A separator at the very end is dropped too.
    const bool doubled = !rebuilt.IsEmpty() && rebuilt[rebuilt.GetLength() - 1] == c;
    if (!last && !doubled) rebuilt += c;
  }
  return rebuilt + Abbreviate(word);
}

CString RemoveAll(const CString& text, const char* set) {
  CString kept;
  for (int i = 0; i < text.GetLength(); ++i)
    if (!IsOneOf(text[i], set)) kept += text[i];
  return kept;
}

// Measures in the units of str_units, not with GetLength. ShortenName cuts with Offset from the
// same place, so limit and cut agree; change them together.
int Characters(const CString& text) { return str_units::Count(text.view()); }

// The fields are written unquoted: a comma or double quote would split or open a field, a
// control character end the line. Commas and quotes go, control characters become blanks.
CString Carriable(const CString& text) {
  CString kept;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (c == ',' || c == '"') continue;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, count as
    // less than 0x20 and turn into blanks.
    kept += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
  }
  return kept;
}

}  // namespace

// Each step runs only while the name is still over 12, from the mildest loss to the harshest.
// "Lake Moor, North Bridge" becomes "Lake Moor, N Br" (15), then "Lake Moor N Br" (14), then
// "LakeMoorNBr" (11), and keeps its vowels. The vowel step takes lower-case letters only, so a
// capital initial survives. What is still too long is cut.
CString FWinpilotWaypointExport::ShortenName(const CString& name) {
  CString shortened = Carriable(name);
  if (Characters(shortened) > kWinpilotNameLength) shortened = AbbreviateWords(shortened);
  if (Characters(shortened) > kWinpilotNameLength) shortened = RemoveAll(shortened, kPunctuation);
  if (Characters(shortened) > kWinpilotNameLength) shortened = RemoveAll(shortened, kWhiteSpace);
  if (Characters(shortened) > kWinpilotNameLength) shortened = RemoveAll(shortened, "aeiou");
  return shortened.Left(str_units::Offset(shortened.view(), kWinpilotNameLength));
}

BOOL FWinpilotWaypointExport::Export() {
  if (path_.IsEmpty() || !table_) return 0;
  const CString count = StrCountPhraseFromId(static_cast<int>(table_->CountRecords()), kIdsWaypointWord, 0, false);
  FStringList comments;
  comments.AddTail("* " + FMessage::WithArgument(kIdsExportFromAt, FTimeStamp().GetText()).GetText());
  comments.AddTail("* " + FMessage::WithTwoArguments(kIdsCountFromSource, count, table_->GetFileName()).GetText());

  CString unitLetter;
  const FRunTables* tables = GetRunTables();
  const FDictionary* dictionary = tables ? tables->GetDictionary() : nullptr;
  // Without run tables, a dictionary or a "Height" entry the letter stays empty and heights go out
  // bare. A units name such as "feet" would give "F".
  if (const FUnitsDefinition* units = dictionary ? dictionary->FindUnits("Height") : nullptr) {
    CString unitsName = units->GetUnitsName();
    unitLetter = unitsName.MakeUpper().Left(1);
  }
  // Fixed before the first line and then counted up across records through the reference capture.
  // If the highest number in the table is 245, records without one get 300, 301 and so on.
  LONG next = table_->GetFirstFreeNumber();
  return WriteRecords(comments, [&](const CWaypointRecord& record, CString& line) {
    // Carriable goes first, because the control characters it turns into blanks must also be
    // stripped from the front. A number of only stars and blanks ends up empty and gets a
    // generated one.
    CString number = Carriable(record.GetNumber());
    // The number begins the line, and a line that begins with '*' is a comment.
    while (!number.IsEmpty() && (number[0] == '*' || number[0] == ' ')) number = number.Mid(1);
    if (number.IsEmpty()) number = FormatByPicture(next++, kIntegerPicture);
    const CString letters = record.GetTypeLetters();
    CString types;
    // Walks the fixed set, not the record's letters, so "TA" is written as "AT".
    for (const char* c = kWinpilotTypes; *c; ++c)
      if (letters.Find(*c) >= 0) types += *c;
    const FWaypoint& waypoint = record.GetWaypoint();
    FStringList fields;
    fields.AddTail(number);
    fields.AddTail(waypoint.GetLatitudeCoordinate().FormatAs(kGeoFormatColon));
    fields.AddTail(waypoint.GetLongitudeCoordinate().FormatAs(kGeoFormatColon));
    fields.AddTail(record.ElevationInHeightUnits(kIntegerPicture, FALSE) + unitLetter);
    fields.AddTail(types);
    fields.AddTail(Carriable(waypoint.GetLabel()));
    fields.AddTail(ShortenName(waypoint.GetName()));
    line = fields.GetCSVLine(FALSE, FALSE);
    return kLineMade;
  });
}
