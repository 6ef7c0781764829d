/*
 * Fills the word lists used to read zone names and tests single words against the restricted-area
 * letters.
 */
#include "airspace_formats/zone_name_words.h"

#include "platform/core/cstring.h"

FZoneNameWords::FZoneNameWords()
    : abbreviations_("ATZ,MATZ,CTLZ,CTR,MCTR,SCTR,CTA,LCTA,SCTA,TCA,MTCA,SRA,TMA,MTMA,LTA,TMZ,TRA", TRUE),
      compassWords_("North,East,South,West,Middle,NOR,NORDEN,OST,OSTEN,SÜD,SUED,SÜDEN,SUEDEN,WESTEN", TRUE) {
  // The first letters of "PROHIBITED", "RESTRICTED" and "DANGER".
  restrictedLetters_.AddItem(13, "P", FALSE);
  restrictedLetters_.AddItem(14, "R", FALSE);
  restrictedLetters_.AddItem(15, "D", FALSE);
}

// The one shared instance is built on the first call and is constant from then on.
const FZoneNameWords& FZoneNameWords::Get() {
  static const FZoneNameWords words;
  return words;
}

BOOL FZoneNameWords::IsRestrictedLetter(const CString& word) const {
  return !word.IsEmpty() && restrictedLetters_.ContainsName(word, FALSE);
}

// The length test guards the look at the second character. "R105" passes, while "R" is too short
// and "DTY" has no digit after its first letter.
BOOL FZoneNameWords::IsDesignator(const CString& word) const {
  return word.GetLength() >= 2 && IsRestrictedLetter(word.Left(1)) &&
         platform::IsAsciiDigit(static_cast<unsigned char>(word[1]));
}
