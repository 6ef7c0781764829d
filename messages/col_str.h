#pragma once
// Texts made to fill a column of the fixed-pitch tables of reports, logs and trace dumps: a
// width counts characters (a UTF-8 sequence is one). A width above 1024 is a logic error and
// gives an empty text.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

constexpr int kColStrMaxWidth = 1024;

// Alignment flags (other bits are ignored): 0x1 alone left, 0x4 alone right, both or neither
// centred.
constexpr int kColStrLeft = 0x1;
constexpr int kColStrRight = 0x4;

// Centred with the fill character, the odd one in front ("AB", 5, '*' gives "**AB*"); a
// longer text is cut at its end.
CString ColStrMakeString(const CString& text, int width, char fill);
// Padded with blanks to the width; a text at least as long as the width comes back whole.
CString ColStrMakeAlignedString(const CString& text, int width, int flags);
// Cut to the width with "..." at its end ("Glider pilots", 8 gives "Glide..."). Meant for texts
// longer than the width: a shorter one loses its last three characters to the "...".
CString ColStrMakeTruncatedString(const CString& text, int width);
// Aligned when shorter than the width, truncated when longer, unchanged when equal.
CString ColStrFit(const CString& text, int width, int flags);
// ColStrMakeString with the reference text's length as width.
CString ColStrMake(const CString& text, const CString& reference, char fill);
CString ColStrMakeFromId(UINT stringId, int width, char fill);
CString ColStrMakeFromId(UINT stringId, const CString& reference, char fill);
