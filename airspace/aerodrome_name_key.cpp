/*
 * Turns an aerodrome name into a normalised lower-case key, so that different spellings of one
 * name can compare equal. Both constructors end in Normalise, which splits the text, drops a
 * closing designator, writes out abbreviations, strips punctuation and joins the rest. The
 * designators come from the chart airspace; without one the key stays as the constructor left it.
 * The abbreviation table is parsed on first use and shared from then on.
 */
#include "airspace/aerodrome_name_key.h"

#include "airspace/airspace.h"
#include "airspace/string_ids.h"
#include <utility>
#include <vector>

#include "foundation/definition_list.h"
#include "foundation/nested_csv_list.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"

namespace {

constexpr char kAbbreviations[] =
    "(AD,aerodrome),(AREAS,area),(AWY,airway),(FM,from),(HEL,helicopter),(MDA,danger area),(MET,metrological),"
    "(OPR,operating),(PSN,position),(POS,position),(POSN,position),(RAD,radius),(ST,saint),(TEMPO,temporary),"
    "(WI,within),(ZONES,zone)";

// Trims even when nothing was cut, so the next suffix is compared with the last word and not with
// a trailing blank.
void StripSuffix(CString& text, const CString& suffix) {
  if (StrEndsWith(text, suffix, false)) text = StrLeft(text, text.GetLength() - suffix.GetLength());
  StrTrim(text);
}

}  // namespace

FStringList SplitNotamLineWords(const CString& text) {
  CString spaced = text;
  spaced.Replace("(", " (");
  spaced.Replace(")", ") ");
  FStringList words;
  words.SplitAtChars(spaced, "\t\n\v\f\r ,.-/", TRUE, TRUE);
  words.RemoveEmpty();
  return words;
}

const FDefinitionList& GetNotamAbbreviations() {
  static const FDefinitionList abbreviations = FDefinitionList::FDefinitionListFromText(kAbbreviations, 0);
  return abbreviations;
}

void WriteOutNotamAbbreviations(FStringList& words) {
  // Every NOTAM's words and every aerodrome key pass here: the definitions are read once.
  static const std::vector<std::pair<CString, CString>> pairs = [] {
    std::vector<std::pair<CString, CString>> read;
    const FDefinitionList& definitions = GetNotamAbbreviations();
    for (POSITION pos = definitions.GetHeadPosition(); pos;) {
      const FNestedCSVList fields(definitions.GetNext(pos), FALSE, TRUE);
      read.emplace_back(fields.GetAt(0), fields.GetAt(1));
    }
    return read;
  }();
  // Each replacement keeps the list's length: "WI", "MDA" becomes "within", "danger area", still
  // two entries.
  for (const auto& [key, replacement] : pairs) {
    for (int index = words.Find(key, FALSE); index >= 0; index = words.Find(key, FALSE)) {
      POSITION found = words.FindIndex(index);
      // A replacement equal to its own key but for case would be found again without end; this
      // stops the search.
      if (words.CStringList::GetAt(found) == replacement) break;
      words.SetAt(found, replacement);
    }
  }
}

FAerodromeNameKey::FAerodromeNameKey(const CString& text) : key_(text) {
  // One after another, so a name ending in "aerodrome ATZ" loses both words.
  StripSuffix(key_, "ATZ");
  StripSuffix(key_, StrLoad(kIdsAerodromeWord));
  StripSuffix(key_, StrLoad(kIdsHeliportWord));
  Normalise();
}

FAerodromeNameKey::FAerodromeNameKey(const FStringList& words) : key_(words.JoinWith(" ")) { Normalise(); }

void FAerodromeNameKey::Normalise() {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return;
  sourceText_ = key_;
  words_ = SplitNotamLineWords(key_);
  // Only the last word is tested, and before abbreviations are written out: "MARY", "CTR" leaves
  // "mary".
  if (!words_.IsEmpty() && airspace->GetDesignatorWords().Contains(words_.GetTail(), TRUE)) words_.PopTail();
  WriteOutNotamAbbreviations(words_);
  // An expansion of two words ("danger area") keeps its blank, as the same words elsewhere do.
  FStringList kept;
  for (POSITION pos = words_.GetHeadPosition(); pos;) {
    FStringList parts = FStringList::SplitAtChar(words_.GetNext(pos), ' ', FALSE);
    parts.KeepAlphanumeric();
    if (!parts.IsEmpty()) kept.AddTail(parts.JoinWith(" "));
  }
  words_ = kept;
  key_ = StrLower(words_.JoinWith(" "));
}
