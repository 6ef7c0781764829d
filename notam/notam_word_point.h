#pragma once
// A position read from NOTAM words: the word at the position, else that word and the next
// written together ("5130N" "00030W"), in the grid of the active map document.
#include "foundation/string_list.h"
#include "geo/grid_point.h"

// Undefined without a point or a map document; used is the number of words read (1 or 2).
FGridPoint ReadNotamGridPoint(const FStringList& words, int position, int& used);
// The same from the word at the position and the one after it (empty past the end).
FGridPoint ReadNotamGridPoint(const CString& word, const CString& next, int& used);
