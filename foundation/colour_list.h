#pragma once
// FColourList: packed colours (colour.h) in a DWORD list, as drawing objects hand them to one
// another. Lists built with AddColour read front to back; the drawing context pushes and pops
// at the head, so the head is the top of a stack. Named "colours"; null value -1.
#include "foundation/colour.h"
#include "foundation/dword_list.h"

class FColourList : public FDWORDList {
 public:
  FColourList();
  // Five colours, each opaque; then trailing entries that read as no colour are dropped.
  FColourList(COLORREF first, COLORREF second, COLORREF third, COLORREF fourth, COLORREF fifth);
  // Two colours with their opacities, in order.
  FColourList(const FColour& first, const FColour& second);
  FColourList(const FColourList& other);
  // A copy, or an empty list for none.
  explicit FColourList(const FColourList* other);
  FColourList& operator=(const FColourList& other);
  ~FColourList() override = default;

  void AddColour(COLORREF colour, BYTE opacity);
  void PushColour(COLORREF colour, BYTE opacity);
  // The head's RGB (removed), or -1 for an empty list or an entry of opacity 0.
  COLORREF RemoveHeadRGB();
  COLORREF GetHeadRGB() const;
  COLORREF GetTailRGB() const;
  // The head as a colour (removed): no colour for an empty list; an entry packed from no
  // colour comes back as white of opacity 0.
  FColour RemoveHeadColour();
};
