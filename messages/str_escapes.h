#pragma once
// Escape sequences of downloaded texts: the escape character followed by two hexadecimal
// digits stands for the character of that code ("50%25%20off" with '%' gives "50% off").
#include "platform/core/cstring.h"

// Digits of either case are read. An escape that is not followed by two hexadecimal digits
// stays as written, except at the very end of the text: a lone escape there is dropped
// ("100%" gives "100") and one digit alone gives its code ("%4" gives the character 4).
CString StrDecodeEscapes(CString& text, char escape);
