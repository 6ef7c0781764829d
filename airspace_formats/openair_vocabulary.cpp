#include "airspace_formats/openair_vocabulary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "messages/str_search.h"
#include "platform/core/text_format.h"

namespace {

// Ids of the level units.
constexpr LONG kUnitFlightLevel = 3;
constexpr LONG kUnitSurface = 4;
constexpr LONG kUnitAltitude = 5;
constexpr LONG kUnitMetres = 7;

// The first number of the text as a whole number: real files write decimal heights
// ("1607.611551ft"), rounded here to their unit. Digits too many to read stay as written.
CString FirstNumberOf(const CString& text) {
  const std::string_view view = text.view();
  const size_t first = view.find_first_of("0123456789");
  if (first == std::string_view::npos) return CString();
  size_t end = view.find_first_not_of("0123456789", first);
  if (end == std::string_view::npos) end = view.size();
  const std::string_view digits = view.substr(first, end - first);
  if (end + 1 < view.size() && view[end] == '.' && std::isdigit(static_cast<unsigned char>(view[end + 1]))) {
    end = view.find_first_not_of("0123456789", end + 1);
    if (end == std::string_view::npos) end = view.size();
  }
  const double read = platform::ParseDouble(view.substr(first, end - first));
  CString number;
  if (std::isfinite(read) && read < 1e15)
    number.Format("%lld", static_cast<long long>(std::llround(read)));
  else
    number = CString(digits);
  return number;
}

// Words of a level that are no unit: its datum, or the pressure it is read on.
BOOL IsDatumWord(const CString& run) {
  for (const char* word : {"MSL", "AMSL", "AGL", "AAL", "GND", "SFC", "ASFC", "STD", "QNH"})
    if (run.CompareNoCase(word) == 0) return TRUE;
  return FALSE;
}

struct Word {
  LONG id;
  const char* name;
};

template <std::size_t N>
void AddWords(FItemList& list, const Word (&words)[N]) {
  for (const Word& word : words) list.AddItem(word.id, word.name, FALSE);
}

}  // namespace

FOpenAirAttributes::FOpenAirAttributes() {
  static constexpr Word kWords[] = {{4, "AC"}, {5, "AN"}, {6, "AH"}, {7, "AL"}, {8, "AT"}};
  AddWords(*this, kWords);
}

FOpenAirCommands::FOpenAirCommands() {
  static constexpr Word kWords[] = {{9, "V"}, {10, "DP"}, {11, "DA"}, {12, "DB"}, {13, "DC"}, {14, "DY"}};
  AddWords(*this, kWords);
}

FOpenAirGraphics::FOpenAirGraphics() {
  static constexpr Word kWords[] = {{15, "SP"}, {16, "SB"}};
  AddWords(*this, kWords);
}

FOpenAirExtensions::FOpenAirExtensions() {
  static constexpr Word kWords[] = {{17, "AY"}, {18, "AF"}, {19, "AG"}, {20, "AI"}, {21, "AA"}, {22, "TO"}, {23, "TC"}};
  AddWords(*this, kWords);
}

FOpenAirVariables::FOpenAirVariables() {
  static constexpr Word kWords[] = {{3, "D"}, {4, "X"}, {5, "W"}, {6, "Z"}};
  AddWords(*this, kWords);
}

FOpenAirClasses::FOpenAirClasses() {
  static constexpr Word kWords[] = {{10, "R"}, {11, "Q"}, {12, "P"}, {13, "GP"}, {14, "CTR"},
                                    {15, "W"}, {16, "TMZ"}, {17, "RMZ"}, {18, "UNC"}, {19, "UKN"}};
  AddWords(*this, kWords);
}

FOpenAirQualifiers::FOpenAirQualifiers() {
  static constexpr Word kWords[] = {{3, "FL"}, {4, "SFC"}, {5, "ALT"}, {6, "F"},
                                    {6, "FT"}, {6, "FEET"}, {7, "M"}, {7, "METRES"}};
  AddWords(*this, kWords);
}

FOpenAirKeywords::FOpenAirKeywords()
    : commentDropWords_("VOR,radius,border", TRUE), nameDropWords_("LO", TRUE) {
  recordTypes_.AddCopiesOf(FOpenAirAttributes());
  recordTypes_.AddCopiesOf(FOpenAirCommands());
  recordTypes_.AddCopiesOf(FOpenAirGraphics());
  recordTypes_.AddCopiesOf(FOpenAirExtensions());
  for (POSITION pos = recordTypes_.GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(recordTypes_.ElementAt(recordTypes_.GetNext(pos)));
    upperRecordTypes_.emplace_back(platform::ToUpperText(item->GetNameRef().view()), item->GetId());
  }
}

LONG FOpenAirKeywords::FindRecordType(const CString& keyword) const {
  if (keyword.IsEmpty()) return 0;
  // The keywords are ASCII, so a text equals one ignoring case exactly when it has its length
  // and its bytes up to ASCII case: no byte of a longer UTF-8 character folds onto theirs.
  const std::string_view text = keyword.view();
  for (const auto& [name, id] : upperRecordTypes_) {
    if (name.size() == text.size() &&
        std::equal(name.begin(), name.end(), text.begin(), [](char upper, char c) { return upper == platform::AsciiToUpper(c); }))
      return id;
  }
  return 0;
}

BOOL HasLetter(const CString& text) {
  for (const char c : text.view())
    if (std::isalpha(static_cast<unsigned char>(c))) return TRUE;
  return FALSE;
}

CString OpenAirLevelText(const FStringList& words, const FOpenAirQualifiers& qualifiers, BOOL& unitMissing) {
  unitMissing = FALSE;
  // An unlimited top is no height of 0 ft: it would hold no fix at all.
  if (words.GetAt(0).Left(3).CompareNoCase("UNL") == 0) return "UNLTD";
  // Published as the NOTAM of the day gives it: no height of its own.
  if (words.GetAt(0).CompareNoCase("NOTAM") == 0) return "NOTAM";
  const FStringList runs = words.SplitIntoDigitRuns();
  CString value;
  LONG unit = 0;
  BOOL msl = FALSE;
  BOOL agl = FALSE;
  BOOL ground = FALSE;
  BOOL foreign = FALSE;
  for (POSITION pos = runs.GetHeadPosition(); pos;) {
    const CString& run = runs.GetNext(pos);
    if (value.IsEmpty() && StrIsDigits(run)) {
      value = FirstNumberOf(words.JoinWith(" "));
      continue;
    }
    const LONG qualifier = qualifiers.FindIdByName(run, FALSE);
    if (unit == 0) unit = qualifier;
    if (run.CompareNoCase("MSL") == 0 || run.CompareNoCase("AMSL") == 0) msl = TRUE;
    if (run.CompareNoCase("GND") == 0) ground = TRUE;
    // A height over the ground: "AGL", and "GND", "SFC" or "ASFC" after a number.
    for (const char* word : {"AGL", "GND", "SFC", "ASFC"})
      if (run.CompareNoCase(word) == 0 && (word[0] == 'A' || !value.IsEmpty())) agl = TRUE;
    if (qualifier == 0 && HasLetter(run) && !IsDatumWord(run)) foreign = TRUE;
  }
  // "GND" alone is the ground, as "SFC" is; "1000 SFC" a height over it without its unit.
  if (unit == 0 && ground && value.IsEmpty()) return "SFC";
  if (unit == kUnitSurface && !value.IsEmpty()) unit = 0;
  if (unit == kUnitSurface) return "SFC";
  // No number is no height ("BCTA FT", "FL"), but for the sea's level; a number among words
  // that say nothing of a level ("Ask on 122.8") is a frequency or a note, not feet.
  if (value.IsEmpty() && !msl) return words.JoinWith(" ");
  if (value.IsEmpty()) value = CString("0");
  if (unit == 0 && !msl && !agl && foreign) return words.JoinWith(" ");
  switch (unit) {
    case kUnitFlightLevel: return value + ",FL";
    case kUnitAltitude: return value + ",ALT";
    case kUnitMetres: return value + (msl ? ",MAMSL" : agl ? ",MAGL" : ",MAMSL");
    default:
      unitMissing = unit == 0;
      return value + (msl ? ",ALT" : agl ? ",AGL" : ",ALT");
  }
}
