#pragma once
// The map layers' style values: profile options of "MAP LAYER STYLES" under the layer's name,
// nested CSV texts whose entry 0 is the layer's colour pair and entry 1 its line style, and the
// two ways the style keys change them: a colour pair moves on through a palette, a value moves
// on through a list of allowed values.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FColourPair;
class FColourPairList;

struct FLayerStyle {
  LONG layerId;
  const char* key;
  const char* defaultValue;
  LONG firstColourId;      // the document colours 3 to 6, 7 to 10 or 11 to 14; 0 none
  const char* lineStyles;  // the line styles the layer offers; null none
};

// The style of the flight, task, waypoint or airspace layer; null for another layer.
const FLayerStyle* FindLayerStyle(LONG layerId);
// The stored value, the default when unset.
CString GetLayerStyleValue(const FLayerStyle& style);
void SetLayerStyleValue(const FLayerStyle& style, const CString& value);

// The entry after the value in the comma-separated list; the first entry when the value is the
// last one or not in the list (case counts). With nested, bracketed groups are single entries
// and compared without their brackets, and the result comes bracketed as the list gives it.
CString NextInList(const CString& value, const CString& list, BOOL nested);

// The style value with its colour pair moved on: the palette pair after the one whose first
// colour is nearest the value's second colour, written as (its second, its first). That pair is
// left in chosen.
CString CycleColourPair(const CString& styleValue, FColourPairList palette, FColourPair& chosen);
