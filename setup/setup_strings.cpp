/*
 * Trims endings and lowers words on copies, so the caller's text is left as it was.
 */
#include "setup/setup_strings.h"

#include "foundation/csv_list.h"
#include "foundation/string_list.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"

CString StrRemoveSuffix(const CString& text, const CString& ending, char trailing, bool caseSensitive) {
  CString result = text;
  const int length = ending.GetLength();
  if (length > 0 && result.GetLength() >= length) {
    const CString tail = result.Right(length);
    if (caseSensitive ? tail == ending : tail.CompareNoCase(ending) == 0) result = result.Left(result.GetLength() - length);
  }
  // Runs whether or not the ending was found: "alps_" loses its '_' as well. The empty test guards
  // the index, since an ending equal to the whole text leaves nothing.
  if (trailing && !result.IsEmpty() && result[result.GetLength() - 1] == trailing) result = result.Left(result.GetLength() - 1);
  return result;
}

CString StrLowerWordsExcept(const CString& text, const CString& keep) {
  const FCSVList kept(keep, TRUE);
  const FStringList words = FStringList::SplitAt(text, "\t\n\v\f\r ", FALSE);
  CString result;
  for (POSITION at = words.GetHeadPosition(); at;) {
    const CString& word = words.GetNext(at);
    StrAppendWord(result, kept.Contains(word, TRUE) ? word : StrLower(word));
  }
  return result;
}
