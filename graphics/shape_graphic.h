#pragma once
// FShapeGraphic: a map symbol of stacked layers, each one of the document's symbol shapes drawn
// at the same point and angle, each some pixels smaller than the one below, in its own colour
// and with its own small offset. FShadowOffsets: the four displacements halos are drawn at.
#include "foundation/colour_list.h"
#include "foundation/dword_list.h"
#include "foundation/integer_list.h"
#include "foundation/item.h"
#include "foundation/range_list.h"

class CDC;
class FAngle;
class FPlusContext;
class FPoint;

class FShapeGraphic : public FItem {
 public:
  // Copies of the lists; layer i takes entry i of each.
  FShapeGraphic(const FDWORDList& identifiers, const FIntegerList& reductions, const FColourList& colours,
                const FSizeList& offsets);
  ~FShapeGraphic() override = default;

  // The layers bottom first; the size of the last layer drawn (the given size without layers,
  // the reduced size where a missing shape stopped the layers with "ShpGrphc:Draw2:E001"); 0
  // without a DC or for an undefined point. Exhausted lists give no reduction, no colour (-1)
  // and no offset.
  int DrawAtAngle(CDC* dc, const FPoint& point, int size, const FAngle& angle) const;

 private:
  FDWORDList identifiers_;
  FIntegerList reductions_;
  FColourList colours_;
  FSizeList offsets_;
};

class FShadowOffsets : public FSizeList {
 public:
  // (a, 0), (a, a), (0, a), (0, 0): a is 2 for a context that zooms (flag 4), else 1.
  explicit FShadowOffsets(const FPlusContext* context = nullptr);
};
