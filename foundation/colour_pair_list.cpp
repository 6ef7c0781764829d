/*
 * Looks up colour pairs by the distance between their first colour and a wanted one, and can
 * rotate the best match to the front. An index outside the list and an empty list have answers of
 * their own, so callers need no check beforehand.
 */
#include "foundation/colour_pair_list.h"

#include "foundation/colour.h"

FColourPair FColourPairList::GetPairAt(int index) const {
  const FULarge* pair = FULargeList::GetPairAt(index);
  return pair ? FColourPair(*pair) : FColourPair(kNoColour, kNoColour);
}

int FColourPairList::FindNearest(COLORREF colour) const {
  int chosen = -1;
  int best = 255;
  int index = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++index) {
    const auto* pair = static_cast<const FULarge*>(ElementAt(GetNext(pos)));
    const int distance = ColourDistance(pair->GetLow(), colour);
    // The strict comparison keeps the first of equals. As best starts at 255, a pair at distance
    // 255 needs the second clause to be chosen at all.
    if (distance < best || (distance == 255 && best == 255)) {
      best = distance;
      chosen = index;
    }
  }
  return chosen;
}

int FColourPairList::FindNearestColour(const FColour& colour) const { return FindNearest(colour.GetRGB()); }

void FColourPairList::BringNearestToFront(COLORREF colour) {
  const int nearest = FindNearest(colour);
  // An empty list gives -1, so nothing rotates; index 2 takes two turns.
  for (int i = 0; i < nearest; ++i) Rotate(TRUE);
}
