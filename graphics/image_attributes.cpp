/*
 * Sets up GDI+ image attributes that change colours while an image is drawn. Each constructor
 * creates the native object and then may give it one adjustment, a colour matrix through
 * SetColorMatrix or a pair of colour keys. lastStatus_ starts with the result of the creation and
 * is overwritten only by a later failure, so a success never hides an earlier error. The
 * destructor disposes of the native object, so the attributes must outlive any drawing that uses
 * it.
 */
#include "graphics/image_attributes.h"

#include "foundation/colour.h"
#include "foundation/reporting.h"
#include "graphics/gdiplus_colour.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

// GDI+ multiplies the row (red, green, blue, alpha, 1) by this matrix. Rows 0 to 2 stay zero, so
// the pixel's own colour drops out and row 4 supplies the new one.
ColorMatrix GImageAttributes::RecolouringMatrix(const FColour& colour, float opacityScale) {
  ColorMatrix m{};
  m.m[3][3] = opacityScale;
  m.m[4][0] = colour.GetRedFraction();
  m.m[4][1] = colour.GetGreenFraction();
  m.m[4][2] = colour.GetBlueFraction();
  m.m[4][4] = 1;
  return m;
}

GpStatus GImageAttributes::SetColorMatrix(const ColorMatrix& matrix, GpColorAdjustType type) {
  const GpStatus status = GdipSetImageAttributesColorMatrix(native_, type, TRUE, &matrix, nullptr, ColorMatrixFlagsDefault);
  if (status != Ok) lastStatus_ = status;
  return status;
}

GImageAttributes::GImageAttributes(COLORREF colour) {
  lastStatus_ = GdipCreateImageAttributes(&native_);
  if (colour == 0) return;
  const FColour opaque(colour, 255);
  const GpStatus status = SetColorMatrix(RecolouringMatrix(opaque, 1.0f), ColorAdjustTypeDefault);
  if (status != Ok) ReportSystem("GImgAtrbs:Cstr1:E002", StrJoin(StrTraceInt(status), StrDescribeColour(opaque)));
}

GImageAttributes::GImageAttributes(const FColour& colour) {
  lastStatus_ = GdipCreateImageAttributes(&native_);
  // An alpha of 128 gives 0.502, so a pixel of opacity 200 is drawn at about 100.
  const auto scale = static_cast<float>(colour.GetAlpha() / 255.0);
  const GpStatus status = SetColorMatrix(RecolouringMatrix(FColour(colour.GetRGB(), 255), scale), ColorAdjustTypeDefault);
  if (status != Ok) ReportSystem("GImgAtrbs:Cstr2:E002", StrJoin(StrTraceInt(status), StrDescribeColour(colour)));
}

GImageAttributes::GImageAttributes(COLORREF low, COLORREF high) {
  lastStatus_ = GdipCreateImageAttributes(&native_);
  const GpStatus status =
      GdipSetImageAttributesColorKeys(native_, ColorAdjustTypeBitmap, TRUE, MakeARGB(low, 255), MakeARGB(high, 255));
  if (status != Ok) {
    lastStatus_ = status;
    ReportSystem("GImgAtrbs:Cstr3:E002", StrJoin(StrTraceInt(status), StrDescribeColour(FColour(low, 255)),
                                                 StrDescribeColour(FColour(high, 255))));
  }
}

GImageAttributes::~GImageAttributes() {
  if (native_) GdipDisposeImageAttributes(native_);
}
