#pragma once
// The form encoding of the download scripts: letters, digits, blank, "_" and "-" stay, every
// other byte becomes "%" and two upper-case hexadecimal digits, and blanks then become "+".
#include "platform/core/cstring.h"

// Appends the encoding of the source to the target, then turns every blank of the whole
// target into "+".
void MakeUrlTokenString(CString& target, const CString& source);
CString MakeUrlToken(const CString& text);
