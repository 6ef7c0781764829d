#pragma once
// Framed banner lines of the log and the reports: "//// text ////", padded to a width.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// "////", the text as a word, a blank, blanks up to width and "////". The text "////" alone
// gives width slashes; a "////" already at either end of the text is not doubled. A text too
// long for the width gets no padding.
CString StrFramedLine(const CString& text, int width);

// StrFramedLine of a message filled from a list of values.
CString StrFramedMessage(UINT messageId, const std::vector<CString>& values, int width);
