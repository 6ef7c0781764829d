/*
 * Puts a value's formatted text in parentheses, leaving empty text bare.
 */
#include "foundation/value.h"

CString FValue::GetBracketedString(const CString& picture) {
  if (!picture.IsEmpty()) Picture = picture;
  CString text = GetString(picture);
  return text.IsEmpty() ? text : "(" + text + ")";
}
