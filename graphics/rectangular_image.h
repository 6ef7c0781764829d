#pragma once
// FRectangularImage: a silhouette set whose members are painted from a short definition of
// filled rectangles (bars and crosses, solid, thick, hollow or open) instead of drawing code:
// "name,(largest,smallest),((x,y,w,h,flags),...)", the rectangles painted in order into each
// member's square less its border pixels. Built on a white strip, or on a copy of another set
// so that white rectangles cut holes into that set's silhouette.
#include "graphics/silhouette_set.h"

class FStringList;

class FRectangularImage : public FSilhouetteSet {
 public:
  // The sizes of the definition ("SlhuetSet:SetPrms:E001" and nothing painted when they are
  // refused), then every member painted on opaque white and converted to a mask.
  FRectangularImage(LONG identifier, const CString& definition);
  // The base's sizes and a copy of its strip (the definition's sizes are not read), turned back
  // into grey levels, painted over and converted to a mask again. Nothing is copied for none.
  FRectangularImage(LONG identifier, const FSilhouetteSet* base, const CString& definition);
  ~FRectangularImage() override = default;
  FRectangularImage* MakeCopy() const override {
    return static_cast<FRectangularImage*>(CopyInto(new FRectangularImage));
  }

  void PaintShapes(const FStringList& rectangles);
  // Rectangles that are out of range or without area are left out; a refused fill
  // ("RectImg:PntShpe:E001") ends this member's rectangles.
  void PaintShape(int size, const FStringList& rectangles);

 private:
  // For copies.
  FRectangularImage() = default;
};
