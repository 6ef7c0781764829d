/*
 * Splits text at white space by calling Tokenize until its position turns negative.
 */
#include "airspace/airspace_words.h"

FStringList SplitAirspaceWords(const CString& text) {
  FStringList words;
  int at = 0;
  for (CString word = text.Tokenize("\t\n\v\f\r ", at); at >= 0; word = text.Tokenize("\t\n\v\f\r ", at))
    words.AddTail(word);
  return words;
}
