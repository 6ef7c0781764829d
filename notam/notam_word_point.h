#pragma once
// A position read from NOTAM words: the word at the position, else that word and the next
// written together ("5130N" "00030W"), in the grid of the active map document.
#include "platform/core/cstring.h"
#include "geo/grid_point.h"

// From the word at a position and the one after it (empty past the end). Undefined without a
// point or a map document; used is the number of words read (1 or 2).
FGridPoint ReadNotamGridPoint(const CString& word, const CString& next, int& used);
