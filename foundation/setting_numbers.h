#pragma once
// Numbers read from settings texts (profile values, option descriptors), as the C library's
// text-to-double conversion reads them but in decimal forms only and never through the process
// locale: leading white space, a sign, digits, a point and fraction, an exponent. Reading
// stops at the first character that does not belong; a text without a number is 0. Hexadecimal,
// "inf" and "nan" read their decimal prefix ("0x10" is 0).
#include "platform/core/cstring.h"
#include "platform/core/types.h"

double ReadSettingNumber(const CString& text);

// Truncated towards zero to 64 bits, then the low 32 bits: "7.9" is 7, "-1" is 4294967295.
DWORD SettingNumberToDword(double value);
DWORD ReadSettingDword(const CString& text);

// Rounded half away from zero into a signed 32-bit value, clamped to its range.
LONG RoundSettingNumber(double value);

// Up to 16 decimals, trailing zeros dropped down to one ("20.0", "0.10472", "-0.2").
CString FormatSettingDecimal(double value);
