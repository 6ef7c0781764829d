/*
 * Turns the words of a name record into a title, a type code and the parts of a map label. Analyse
 * takes the drop words and zone abbreviations out of the word list, FindDesignator joins and finds
 * the designator in what is left, and CollectQualifiers then scans from the end for the label
 * suffix and the place where the abbreviation goes back in. The steps share one word list, so
 * their order matters. MakeLabel reads just the stored parts and the type it is given.
 */
#include "airspace_formats/openair_zone_name.h"

#include "airspace/airspace.h"

#include "airspace_formats/openair_item.h"
#include "airspace_formats/string_ids.h"
#include "foundation/import_status.h"
#include "foundation/item_list.h"
#include "messages/message.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"
#include "messages/title_case.h"

namespace {

bool IsSingleLetter(const CString& word) {
  return word.GetLength() == 1 && platform::IsAsciiAlpha(static_cast<unsigned char>(word[0]));
}

// The first run of digits has a value of 1 or more (2, 3A, TMA1).
bool HasCountingNumber(const CString& word) {
  bool inDigits = false;
  for (char c : word.view()) {
    const bool digit = platform::IsAsciiDigit(static_cast<unsigned char>(c));
    // Leading zeros are passed over: "007" counts at its 7, while "0A5" ends at the A and does not
    // count.
    if (!digit && inDigits) return false;
    if (digit && c != '0') return true;
    inDigits = digit;
  }
  return false;
}

// The whole word is P, R or D (either case).
bool IsRestrictedLetter(const FItemList& letters, const CString& word) {
  return !word.IsEmpty() && letters.ContainsName(word, FALSE);
}

// A restricted-area letter followed by a digit (R105, d7).
bool IsDesignator(const FItemList& letters, const CString& word) {
  // What follows the digit is not looked at, so "D12A" is a designator too.
  return word.GetLength() >= 2 && IsRestrictedLetter(letters, word.Left(1)) &&
         platform::IsAsciiDigit(static_cast<unsigned char>(word[1]));
}

void WarnConflict(const FOpenAirItem& item, FImportStatus& status, const CString& tokens) {
  status.AddLineWarning(item, FMessage::WithArgument(kIdsConflictingTokens, tokens).GetText());
}

}  // namespace

int FOpenAirZoneName::Analyse(const FOpenAirItem& item, FImportStatus& status, const FAirspace* airspace,
                              const FStringList* dropWords) {
  if (!airspace || !dropWords) return 0;
  const FStringList& abbreviations = airspace->GetDesignatorWords();

  // An empty token (a separator after blanks) is no word.
  FStringList words = item.GetTokens().Mid(1, 0);
  words.RemoveEmpty();
  words.RemoveAllOf(*dropWords, FALSE, FALSE);
  FStringList found;
  for (POSITION pos = abbreviations.GetHeadPosition(); pos;) {
    const CString& abbreviation = abbreviations.GetNext(pos);
    const int count = words.RemoveAll(abbreviation, FALSE, FALSE).GetCount();
    // Noted once per occurrence, in the list's spelling and order, not the name's: "TMA CTR TMA"
    // gives "CTR TMA TMA".
    for (int i = 0; i < count; ++i) found.AddTail(abbreviation);
  }
  if (found.GetCount() > 1) WarnConflict(item, status, found.Join(TRUE));
  // The others found are already out of the words, so they do not reach the title.
  abbreviation_ = found.GetHead();

  FindDesignator(words, airspace->GetDRPTypes());
  if (!abbreviation_.IsEmpty() && !designator_.IsEmpty()) WarnConflict(item, status, abbreviation_ + " " + designator_);

  const int stop = CollectQualifiers(words, airspace->GetCompassWords());
  // "LONDON 2" stops at 1 and becomes "LONDON CTR 2". If every word qualified ("SOUTH WEST") or
  // the last one did not, the abbreviation goes to the end.
  if (!abbreviation_.IsEmpty()) words.InsertAt(stop == 0 || stop >= words.GetCount() ? -1 : stop, abbreviation_);

  FStringList titled;
  for (POSITION pos = words.GetHeadPosition(); pos;) titled.AddTail(StrTitleCaseKeeping(words.GetNext(pos), &abbreviations));
  title_ = titled.JoinWith(" ");
  typeCode_ = abbreviation_.IsEmpty() ? 0 : airspace->GetAirspaceTypes().FindIdByName(abbreviation_, TRUE);
  return 1;
}

void FOpenAirZoneName::FindDesignator(FStringList& words, const FItemList& letters) {
  designator_.Empty();
  for (int i = 0; i < words.GetCount(); ++i) {
    if (!IsRestrictedLetter(letters, words.GetAt(i))) continue;
    const CString next = words.GetAt(i + 1);
    if (!next.IsEmpty() && platform::IsAsciiDigit(static_cast<unsigned char>(next[0]))) words.MergeAt(i, i + 1);
    // The first lone letter ends the search, whether a number followed it or not, so at most one
    // pair is joined.
    break;
  }
  for (POSITION pos = words.GetHeadPosition(); pos;) {
    const CString& word = words.GetNext(pos);
    if (IsDesignator(letters, word)) {
      designator_ = word;
      return;
    }
  }
}

int FOpenAirZoneName::CollectQualifiers(const FStringList& words, const FStringList& compassWords) {
  labelSuffix_.Empty();
  int index = words.GetCount();
  for (POSITION pos = words.GetTailPosition(); pos; --index) {
    const CString& word = words.GetPrev(pos);
    // The designator is passed over without ending the scan: "LONDON R105 2" gives the suffix "2"
    // and the index 1.
    if (!designator_.IsEmpty() && word == designator_) continue;
    // Words come last first, so each goes in front of the suffix: "2 NORTH" gives "N", then "2N".
    if (StrIsRomanNumeral(word) || IsSingleLetter(word) || HasCountingNumber(word))
      labelSuffix_ = word + labelSuffix_;
    else if (compassWords.Contains(word, FALSE))
      labelSuffix_ = word.Left(1) + labelSuffix_;
    else
      return index;
  }
  return 0;
}

CString FOpenAirZoneName::MakeLabel(LONG effectiveType, const FAirspace* airspace) const {
  if (!designator_.IsEmpty()) return designator_;
  CString label = abbreviation_;
  if (label.IsEmpty() && airspace) label = airspace->GetAirspaceTypes().GetNameById(effectiveType);
  if (label.CompareNoCase("WINDOW") == 0) label = "WND";
  else if (label.CompareNoCase("OTHER") == 0) label = "ZNE";
  return label + labelSuffix_;
}
