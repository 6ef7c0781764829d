#pragma once
// Texts of any content as trace lines: runs of printable characters in apostrophes and runs
// of control characters as hexadecimal codes, cut to a width ("'Line1' x0D0A"); upper-case
// hexadecimal texts of numbers.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

CString StrHexByte(BYTE value);   // "0A"
CString StrHexWord(WORD value);   // "1234"
CString StrHex(DWORD value);      // "0000FFFF"
// Two digits for each byte in order; empty for no buffer.
CString StrHexBytes(const BYTE* bytes, int count);
// Two digits for each byte of the text in order.
CString StrHexText(const CString& text);

// The next trace line of at most width characters from position; position moves past what
// the line shows. A line break in the text ends the line.
CString StrGetTraceLine(const CString& text, int& position, int width);
// The first trace line of width 80; "''" for an empty text.
CString StrTraceText(const CString& text);

// Writes a summary of the text to the trace: the label ("string" when empty) with the text's
// length, up to 4 lines of its head, "'...'" when something is left out, and up to 4 lines of
// its last 472 characters. Returns the label given.
CString StrTraceLongText(const CString& text, const CString& label);

// One time-stamped line to the application's trace; nothing before the trace exists.
void WriteTraceLine(const CString& line);
// The same without the time stamp: the lines that follow a stamped one.
void WriteUnstampedTraceLine(const CString& line);
