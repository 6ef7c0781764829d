#pragma once
// The word lists by which zone names are read: the zone abbreviations (CTR, TMA ...), the
// compass words that qualify a name (North ... SÜDEN), and the restricted-area letters P, R
// and D with their type codes. All are compared ignoring case. They belong with the airspace's
// definition sets and are fixed in code.
#include "foundation/csv_list.h"
#include "foundation/item_list.h"

class FZoneNameWords {
 public:
  FZoneNameWords();

  const FStringList& GetZoneAbbreviations() const { return abbreviations_; }
  const FStringList& GetCompassWords() const { return compassWords_; }
  // "P" 13, "R" 14, "D" 15.
  const FItemList& GetRestrictedLetters() const { return restrictedLetters_; }
  BOOL IsRestrictedLetter(const CString& word) const;
  // The word begins with a restricted-area letter followed by a digit (R105, d7).
  BOOL IsDesignator(const CString& word) const;

  static const FZoneNameWords& Get();

 private:
  FCSVList abbreviations_;
  FCSVList compassWords_;
  FItemList restrictedLetters_;
};
