#pragma once
// FAerodromeNameKey: the normalised lower-case key of an aerodrome name, by which NOTAM texts and
// the airspace's aerodrome aliases are matched: designator and kind words dropped, common
// abbreviations written out, punctuation removed ("ST MARY AD" gives "saint mary aerodrome").
#include "foundation/string_list.h"

class FDefinitionList;

class FAerodromeNameKey {
 public:
  // A trailing "ATZ", "aerodrome" or "heliport" goes first.
  explicit FAerodromeNameKey(const CString& text);
  explicit FAerodromeNameKey(const FStringList& words);

  const CString& GetKey() const { return key_; }
  const FStringList& GetWords() const { return words_; }
  const CString& GetSourceText() const { return sourceText_; }

  // Nothing without a chart airspace.
  void Normalise();

 private:
  CString key_;
  FStringList words_;
  CString sourceText_;
};

// The words of a NOTAM text line: brackets set apart, split at white space and ", . - /" except
// inside a decimal number or between digits.
FStringList SplitNotamLineWords(const CString& text);
// The abbreviations of NOTAM texts and their written-out forms ("WI" "within"), one shared copy.
const FDefinitionList& GetNotamAbbreviations();
// Each abbreviation among the words written out, as ReplaceByDefinitionTexts with those
// definitions (key field 0, case ignored) does, from definitions read once.
void WriteOutNotamAbbreviations(FStringList& words);
