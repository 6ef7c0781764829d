#pragma once
// GImageAttributes: GDI+ image attributes that recolour an image as it is drawn (every pixel
// in one colour, keeping or scaling its opacity) or make a colour range transparent.
#include "platform/core/types.h"
#include "platform/gdiplus/gdiplus.h"

class FColour;

class GImageAttributes {
 public:
  // Black leaves the image as it is; any other colour paints every pixel in it with the
  // pixel's own opacity ("GImgAtrbs:Cstr1:E002" when refused).
  explicit GImageAttributes(COLORREF colour);
  // The same for every colour, black too, the opacity scaled by the colour's / 255
  // ("GImgAtrbs:Cstr2:E002").
  explicit GImageAttributes(const FColour& colour);
  // Pixels whose red, green and blue lie between the two keys are drawn transparent
  // ("GImgAtrbs:Cstr3:E002").
  GImageAttributes(COLORREF low, COLORREF high);
  GImageAttributes(const GImageAttributes&) = delete;
  GImageAttributes& operator=(const GImageAttributes&) = delete;
  ~GImageAttributes();

  GpImageAttributes* GetNative() const { return native_; }
  GpStatus GetLastStatus() const { return lastStatus_; }
  GpStatus SetColorMatrix(const ColorMatrix& matrix, GpColorAdjustType type);

  // The recolouring matrix: constant colour fractions, the opacity times the scale.
  static ColorMatrix RecolouringMatrix(const FColour& colour, float opacityScale);

 private:
  GpImageAttributes* native_ = nullptr;
  GpStatus lastStatus_ = Ok;
};
