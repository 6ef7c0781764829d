/*
 * Turns colours into packed DWORD entries and back. Opacity sits in the top byte of an entry and
 * RGB in the lower three. Writers go through FColour, so that no colour is packed as white of
 * opacity 0; the RGB readers give such an entry back as no colour. Emptiness is tested before an
 * end is read, because a stored 0 is a legitimate entry.
 */
#include "foundation/colour_list.h"

#include "foundation/string_ids.h"
#include "messages/plural.h"

FColourList::FColourList() : FDWORDList(TRUE) { Item.SetName(StrPluralFromId(kIdsColourWord)); }

FColourList::FColourList(COLORREF first, COLORREF second, COLORREF third, COLORREF fourth, COLORREF fifth)
    : FColourList() {
  // All five go in before the tail is trimmed, so a gap between colours survives: (red, none,
  // green, none, none) keeps three entries.
  for (COLORREF colour : {first, second, third, fourth, fifth}) AddColour(colour, 255);
  while (IsNotEmpty() && GetTailRGB() == kNoColour) PopTail();
}

FColourList::FColourList(const FColour& first, const FColour& second) : FColourList() {
  AddColour(first.GetRGB(), first.GetAlpha());
  AddColour(second.GetRGB(), second.GetAlpha());
}

FColourList::FColourList(const FColourList& other) : FDWORDList(other) {}

// Delegating first means a null pointer leaves the named, empty list.
FColourList::FColourList(const FColourList* other) : FColourList() {
  if (other) *this = *other;
}

FColourList& FColourList::operator=(const FColourList& other) {
  FDWORDList::operator=(other);
  return *this;
}

void FColourList::AddColour(COLORREF colour, BYTE opacity) { AddValue(FColour(colour, opacity).GetPacked()); }

void FColourList::PushColour(COLORREF colour, BYTE opacity) {
  // Black of opacity 0 packs to 0 and must still take a place on the stack.
  AddHeadAlways(ToElement(FColour(colour, opacity).GetPacked()));
}

COLORREF FColourList::RemoveHeadRGB() {
  if (IsEmpty()) return kNoColour;
  return RGBOfPacked(FromElement(PopHead()));
}

COLORREF FColourList::GetHeadRGB() const { return IsEmpty() ? kNoColour : RGBOfPacked(FromElement(GetHeadOrNull())); }

COLORREF FColourList::GetTailRGB() const { return IsEmpty() ? kNoColour : RGBOfPacked(FromElement(GetTailOrNull())); }

FColour FColourList::RemoveHeadColour() {
  if (IsEmpty()) return FColour();
  const DWORD packed = FromElement(PopHead());
  // 0x80030201 splits into RGB(1, 2, 3) and opacity 0x80.
  return FColour(packed & 0x00FFFFFFu, static_cast<BYTE>(packed >> 24));
}
