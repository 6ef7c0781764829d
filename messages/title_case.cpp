/*
 * Puts labels and names into title case. StrTitleCaseWords does the work for the variants with a
 * keep list: they turn comma-separated words, definitions texts or string-table ids into its
 * arguments, and it takes the text apart word by word, putting each separator back unchanged.
 * StrTitleCaseSentence goes its own way, splitting at white space and leaving the case of each
 * word to StrCapitaliseWord.
 */
#include "messages/title_case.h"

#include "foundation/definition_list.h"
#include "foundation/string_list.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"

namespace {

const char kSmallWords[] = "a,and,the,in,on,upon,at,le,la,les,d',de,du,des,sur,et";
const char kSeparators[] = " _-/()[]";

bool InList(const CString& word, const FStringList& list, bool caseSensitive) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    if (StrEquals(list.GetNext(pos), word, caseSensitive)) return true;
  }
  return false;
}

// Letters, then the suffix, at least one letter.
bool LettersThen(const CString& text, int suffixLength) {
  // The strict comparison refuses a bare suffix: "." has length 1 for a suffix of 1, while "Dr."
  // leaves "Dr" to be tested.
  return text.GetLength() > suffixLength && StrIsLetters(StrLeft(text, text.GetLength() - suffixLength));
}

// Letters only, the Latin-1 letters of UTF-8 among them: names read from outside files
// ("MÜNCHEN") take the title case as ASCII ones do.
bool IsLatinLetters(const CString& text) {
  const std::string_view view = text.view();
  if (view.empty()) return false;
  for (size_t i = 0; i < view.size(); ++i) {
    const auto byte = static_cast<unsigned char>(view[i]);
    if (byte < 0x80) {
      if (!platform::IsAsciiAlpha(view[i])) return false;
      continue;
    }
    // A lead byte at the very end gets 0 here, which the range check below refuses.
    const auto next = i + 1 < view.size() ? static_cast<unsigned char>(view[i + 1]) : 0;
    // U+00C0..U+00FF but the multiplication and division signs.
    if (byte != 0xC3 || next < 0x80 || next > 0xBF || next == 0x97 || next == 0xB7) return false;
    // Steps over the second byte of the letter, which would otherwise be tested as a lead byte and
    // refused: "Ü" is C3 9C.
    ++i;
  }
  return true;
}

// The first letter in upper case, one byte or a two-byte Latin-1 letter.
CString UpperFirst(const CString& word) {
  // The word must not be empty. Cutting after one byte would split a letter such as "ü" (C3 BC)
  // and leave its lead byte alone in the upper-case call.
  const int length = static_cast<unsigned char>(word[0]) == 0xC3 ? 2 : 1;
  return StrUpper(StrLeft(word, length)) + StrMidFrom(word, length);
}

}  // namespace

FStringList StrKeepList(const CString& keepWords) {
  FStringList words;
  // The bound includes the length, so the piece after the last comma is taken even when empty:
  // "GPS,CTR" is cut at 3 and 7, and an empty text passes one empty word to Add.
  for (int start = 0; start <= keepWords.GetLength();) {
    int comma = keepWords.Find(',', start);
    if (comma == -1) comma = keepWords.GetLength();
    words.Add(StrMid(keepWords, start, comma - start), false, false);
    start = comma + 1;
  }
  return words;
}

bool StrIsAbbreviation(const CString& text) { return StrEndsWithChar(text, '.') && LettersThen(text, 1); }

bool StrIsPossessive(const CString& text) {
  return (StrEndsWith(text, "'s", true) || StrEndsWith(text, "'S", true)) && LettersThen(text, 2);
}

CString StrTitleCaseWords(const CString& text, const FStringList* keep, const FDefinitionList* replacements) {
  // Built on the first call and shared by the later ones, as the words never change.
  static const FStringList smallWords = StrKeepList(kSmallWords);
  CString rest = StrTrimmed(text);
  CString result;
  while (!rest.IsEmpty()) {
    int cut = StrFindFirstOf(rest, kSeparators);
    CString word = StrLeft(rest, cut);
    CString separator = StrMid(rest, cut, 1);
    rest = StrMidFrom(rest, cut + 1);
    // Any separator counts as following text, even a closing one: in "(in)" the word stays in
    // lower case, while a final "in" with nothing after it becomes "In".
    const bool followed = !separator.IsEmpty();
    // An empty word, as between two adjacent separators, fails all three tests and passes through,
    // so runs of separators survive.
    if ((IsLatinLetters(word) || StrIsPossessive(word) || StrIsAbbreviation(word)) && !StrIsRomanNumeral(word)) {
      // The lookup comes before the keep list, so the replacement is what gets tested there: "gps"
      // becomes "GPS", which stays if kept and otherwise ends as "Gps".
      const CString replacement = replacements ? replacements->FindNestedEntryByKey(word, 1, FALSE) : CString();
      if (!replacement.IsEmpty()) word = replacement;
      if (keep && InList(word, *keep, false)) {
        // kept as written
      } else if (followed && InList(word, smallWords, true)) {
        // a small word inside the text stays in lower case
      } else {
        word = UpperFirst(StrLower(word));
      }
    }
    result += word;
    result += separator;
  }
  return result;
}

CString StrTitleCaseKeeping(const CString& text, const FStringList* keep) {
  return StrTitleCaseWords(text, keep, nullptr);
}

CString StrTitleCase(const CString& text, const CString& keepWords, const CString& replacements) {
  const FStringList keep = StrKeepList(keepWords);
  const FDefinitionList definitions = FDefinitionList::FDefinitionListFromText(replacements, 0);
  return StrTitleCaseWords(text, &keep, &definitions);
}

CString StrTitleCaseFromId(UINT stringId, const CString& keepWords, const CString& replacements) {
  return StrTitleCase(StrLoad(stringId), keepWords, replacements);
}

CString StrTitleCaseFromIds(UINT firstId, UINT secondId, const CString& keepWords, const CString& replacements) {
  return StrTitleCase(StrJoinIds(firstId, secondId), keepWords, replacements);
}

CString StrTitleCaseKeepingText(const CString& text, const CString& keepWords) {
  FStringList keep = StrKeepList(keepWords);
  // No definitions are parsed on this path: the worker gets null replacements and skips the
  // lookup.
  return StrTitleCaseKeeping(text, &keep);
}

CString StrTitleCaseSentence(const CString& text) {
  static const char kWhiteSpace[] = "\t\n\v\f\r ";
  const CString rest = StrTrimmedAscii(text);
  CString result;
  for (int start = 0; start < rest.GetLength();) {
    int end = start;
    while (end < rest.GetLength() && !StrContainsChar(kWhiteSpace, rest[end])) ++end;
    // In a run of white space end equals start, so no empty word is added: in "the  flight" the
    // second blank, at 4, is only stepped over.
    if (end > start) result = StrConcatWord(result, StrCapitaliseWord(StrMid(rest, start, end - start)));
    start = end + 1;
  }
  // StrCapitaliseWord can leave a small word such as "the" in lower case, so the start of the text
  // is raised here; an empty result has no first character to set.
  if (!result.IsEmpty()) result.SetAt(0, platform::AsciiToUpper(result[0]));
  return result;
}
