#include "graphics/document.h"

#include "foundation/colour.h"

void FDocument::SetColour(LONG id, COLORREF colour) {
  colours_.Insert(FVoidHash::IdKey(id), FVoidHash::AsPointer(colour));
}

FColour FDocument::LookupColour(LONG id) const {
  // The hash answers 0 for key 0 (black) and -1 for a key never stored; a stored COLORREF of
  // -1 comes back as a 32-bit value, never as -1.
  const INT_PTR value = colours_.LookupValue(FVoidHash::IdKey(id));
  if (value == -1) return FColour();
  return FColour(static_cast<COLORREF>(value), 255);
}
