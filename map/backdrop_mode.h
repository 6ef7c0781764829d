#pragma once
// FBackdropMode: one entry of the map document's backdrop modes (1 auto, 2 photo, 6 topo),
// an item whose id is the mode and whose name its keyword. It draws the mode's icon for the
// scale box of the tool bar: nothing for auto, a tile grid for photo, a land disc on the sea
// in the backdrop's colours for topo.
#include "foundation/item.h"

class FRect;

class FBackdropMode : public FItem {
 public:
  FBackdropMode(LONG mode, const CString& name) : FItem(mode, name) {}

  void Draw(CDC* dc, const RECT& rect, int flag) override { DrawGraphic(dc, rect, flag); }
  // The icon of the mode in the rectangle; "BkdpMode:DrwGphc:E001" for another id. The flag
  // is not used.
  void DrawGraphic(CDC* dc, const RECT& rect, int flag);
  // A square of 3 x (width / 3) + 1, centred, in three by three tiles.
  void DrawPhotoIcon(CDC* dc, const FRect& rect);
  // The sea colour over the rectangle, then map shape 10 at 15 in the coast colour and at 13
  // in the land colour, centred.
  void DrawTopoIcon(CDC* dc, const FRect& rect);
};
