/*
 * Turns the words of SUA records into record numbers, type names, level texts and keyword groups.
 * FindZoneRecord and MapType look up fixed tables with case ignored, while level and drawing texts
 * are first upper-cased and cut by SuaWords, then compared exactly. FSUALevel hands the text from
 * Parse to its base class, and FSUADrawingList stores comma-joined groups that GetGroup searches
 * later.
 */
#include "airspace_formats/sua_vocabulary.h"

#include <array>
#include <string_view>

#include "airspace/airspace.h"
#include "airspace_formats/openair_vocabulary.h"
#include "messages/str_edit.h"

namespace {

// The order must match the enum that starts at kSuaInclude, as FindZoneRecord returns the index
// plus 3: "TOPS" at index 4 gives 7, which is kSuaTops.
constexpr std::array<const char*, 11> kZoneRecords = {"INCLUDE", "TYPE", "TITLE", "BASE", "TOPS", "CIRCLE",
                                                      "POINT", "CLOCKWISE", "ANTI-CLOCKWISE", "AWY", "WIDTH"};
constexpr std::array<const char*, 4> kDrawingKeywords = {"RADIUS", "CENTRE", "TO", "POINT"};
constexpr std::array<std::array<const char*, 2>, 8> kTypeMap = {{{"C", "CTA/CTR"},
                                                                 {"A", "AIRWAYS"},
                                                                 {"R", "RESTRICTED"},
                                                                 {"P", "PROHIBITED"},
                                                                 {"D", "DANGER"},
                                                                 {"O", "OTHER"},
                                                                 {"Z", "TRAINING ZONE"},
                                                                 {"I", "TRAFFIC INFO"}}};
constexpr const char* kLevelWords = "SFC,GND,ALT,FL,UNLIMITED,NOTAM,ASFC,AGL,AMSL";

BOOL IsDrawingKeyword(const CString& word) {
  for (const char* keyword : kDrawingKeywords)
    if (word == keyword) return TRUE;
  return FALSE;
}

}  // namespace

FStringList SuaWords(const CString& text, const char* separators) {
  FStringList words;
  CString word;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (std::string_view(separators).find(text[i]) != std::string_view::npos) {
      if (!word.IsEmpty()) words.AddTail(word);
      word.Empty();
    } else {
      word += text[i];
    }
  }
  if (!word.IsEmpty()) words.AddTail(word);
  return words;
}

FSUAKeywords::FSUAKeywords() { levelWords_ = FStringList::SplitAtChar(kLevelWords, ',', TRUE); }

LONG FSUAKeywords::FindZoneRecord(const CString& line) const {
  for (size_t i = 0; i < kZoneRecords.size(); ++i) {
    const std::string_view keyword = kZoneRecords[i];
    // Only the beginning is compared, so a keyword needs no separator after it, but a leading
    // blank prevents a match.
    if (platform::CompareNoCase(line.view().substr(0, keyword.size()), keyword) == 0) return static_cast<LONG>(i) + kSuaInclude;
  }
  return 0;
}

CString FSUAKeywords::MapType(const CString& value) const {
  if (value.GetLength() != 1) return value;
  for (const auto& entry : kTypeMap)
    if (value.CompareNoCase(entry[0]) == 0) return entry[1];
  return value;
}

FSUALevel::FSUALevel(const CString& text, const FStringList* levelWords, LONG defaultValue)
    : FAirspaceLevel(Parse(text, levelWords), defaultValue) {}

CString FSUALevel::Parse(const CString& text, const FStringList* levelWords) {
  if (!levelWords || !FAirspace::GetChartAirspace()) return CString();
  const FStringList words = SuaWords(StrUpper(text), kSuaWhiteSpace);
  const CString w0 = words.GetAt(0);
  if (w0 == "SFC" || w0 == "GND") return "SFC";
  if (w0 == "NOTAM") return "NOTAM";
  // A unit joined to the number is split off here: "FL65" becomes "65,FL" and "3000ALT" becomes
  // "3000,ALT". "FL 65" has "FL" alone as its first word, fails the length test and goes on to
  // OpenAirLevelText.
  if (w0.GetLength() > 2 && w0.Left(2) == "FL") return w0.Mid(2) + ",FL";
  if (w0.GetLength() > 3 && w0.Right(3) == "ALT") return w0.Left(w0.GetLength() - 3) + ",ALT";
  // A text without a number ("ABC") is no height of 0 ft: the level refuses it.
  if (w0.Left(3) != "UNL" && text.view().find_first_of("0123456789") == std::string_view::npos) return text;
  // Every other level as OpenAir writes it: "3000FT", "UNL", "50 GND" (above ground), "FL 65",
  // "1500M AGL"; without a unit the number is feet, as SUA files write it.
  static const FOpenAirQualifiers qualifiers;
  BOOL unitMissing = FALSE;
  return OpenAirLevelText(words, qualifiers, unitMissing);
}

// "CIRCLE RADIUS=5 CENTRE=N513000 W0013000" becomes "RADIUS,5" and "CENTRE,N513000,W0013000".
// Words before the first drawing keyword are dropped because no group is open yet.
FSUADrawingList::FSUADrawingList(const CString& text) {
  const FStringList words = SuaWords(StrUpper(text), "\t\n\v\f\r =");
  CString group;
  for (POSITION pos = words.GetHeadPosition(); pos;) {
    const CString& word = words.GetNext(pos);
    if (IsDrawingKeyword(word)) {
      if (!group.IsEmpty()) AddTail(group);
      group = word;
    } else if (!group.IsEmpty()) {
      group += "," + word;
    }
  }
  // No later keyword closes the last group, so it is added after the loop.
  AddTail(group);
}

CString FSUADrawingList::GetGroup(const CString& keyword) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CString& group = GetNext(pos);
    // With the comma the keyword must be the whole first word of the group; a longer word with the
    // same start does not match. The first matching group wins.
    if (group == keyword || group.Left(keyword.GetLength() + 1) == keyword + ",") return group;
  }
  return CString();
}
