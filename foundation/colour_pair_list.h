#pragma once
// FColourPairList: pairs of colours matched by their first colour, as the colour lists of
// layers, flights and tasks use them.
#include "foundation/colour_pair.h"
#include "foundation/ularge_list.h"

class FColour;

class FColourPairList : public FULargeList {
 public:
  FColourPairList() = default;
  FColourPairList(const FColourPairList& other) : FULargeList() { CopyFrom(other); }
  FColourPairList& operator=(const FColourPairList& other) = default;

  void AddPair(COLORREF first, COLORREF second) { AddNew(first, second); }
  // A copy; (-1, -1) when there is none.
  FColourPair GetPairAt(int index) const;
  FColourPair GetFirstPair() const { return GetPairAt(0); }
  // The index of the pair whose first colour is nearest (the first of equals; among pairs all
  // 255 away, the last); -1 for an empty list.
  int FindNearest(COLORREF colour) const;
  int FindNearestColour(const FColour& colour) const;
  // Rotates the list until the nearest pair is first, keeping the cyclic order.
  void BringNearestToFront(COLORREF colour);

 protected:
  FULarge* CreatePair(DWORD low, DWORD high) const override { return new FColourPair(low, high); }
};
