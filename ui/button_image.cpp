/*
 * Turns a GDI bitmap into a GDI+ image that can be drawn plain, drawn in greys or copied with a
 * colour range keyed out. HasPixels guards copying and drawing, so an image made from a null or
 * handle-less bitmap draws nothing and copies to null. Draw and DrawGray share DrawWithMatrix and
 * differ in the colour matrix they hand it. The source bitmap is never changed by them.
 */
#include "ui/button_image.h"

#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/image_attributes.h"
#include "graphics/point.h"
#include "graphics/rect.h"
#include "platform/gdi/cdc.h"
#include "platform/gdiplus/gdiplus.h"

FButtonImage::FButtonImage(const CBitmap* bitmap) {
  if (bitmap && bitmap->m_hObject) bitmap_.reset(new GBitmap(bitmap));
}

FButtonImage::~FButtonImage() = default;

BOOL FButtonImage::HasPixels() const {
  if (!bitmap_ || !bitmap_->GetNative()) return FALSE;
  const FPoint size = bitmap_->GetSize();
  return size.x > 0 && size.y > 0;
}

std::unique_ptr<FButtonImage> FButtonImage::MakeTransparent(COLORREF low, COLORREF high) const {
  if (!HasPixels()) return nullptr;
  const FPoint size = bitmap_->GetSize();
  std::unique_ptr<FButtonImage> copy(new FButtonImage());
  // The copy needs an alpha channel to hold see-through pixels, whatever format the source has.
  copy->bitmap_.reset(new GBitmap(size.x, size.y, PixelFormat32bppARGB, static_cast<COLORREF>(-1), 0));
  if (!copy->bitmap_ || !copy->bitmap_->GetNative()) return nullptr;
  GGraphics graphics(copy->bitmap_.get());
  GImageAttributes keys(low, high);
  if (GdipDrawImageRectRectI(graphics.GetNative(), bitmap_->GetNative(), 0, 0, size.x, size.y, 0, 0, size.x, size.y,
                             UnitPixel, keys.GetNative(), nullptr, nullptr) != Ok) {
    return nullptr;
  }
  return copy;
}

void FButtonImage::Draw(CDC* dc, const FRect& rect) const { DrawWithMatrix(dc, rect, nullptr); }

void FButtonImage::DrawGray(CDC* dc, const FRect& rect, BYTE low, BYTE high) const {
  // Brightness weighted as the eye sees it, spread over low..high.
  const REAL span = static_cast<REAL>(high - low) / 255.0f;
  // The weights add up to 1, so white lands exactly on high: with low 108 and high 160, black
  // gives 108 and white 108 + 52 = 160.
  const REAL weights[3] = {0.299f, 0.587f, 0.114f};
  ColorMatrix matrix{};
  for (int i = 0; i < 3; ++i) {
    // Rows are input channels and columns output channels; equal columns make red, green and blue
    // come out the same.
    for (int j = 0; j < 3; ++j) matrix.m[i][j] = weights[i] * span;
  }
  // Alpha passes through unchanged, so keyed-out pixels stay see-through in grey.
  matrix.m[3][3] = 1.0f;
  for (int j = 0; j < 3; ++j) matrix.m[4][j] = static_cast<REAL>(low) / 255.0f;
  matrix.m[4][4] = 1.0f;
  DrawWithMatrix(dc, rect, &matrix);
}

void FButtonImage::DrawWithMatrix(CDC* dc, const FRect& rect, const ColorMatrix* matrix) const {
  if (!dc || !HasPixels() || rect.IsEmpty()) return;
  const FPoint size = bitmap_->GetSize();
  GGraphics graphics(dc);
  GpImageAttributes* attributes = nullptr;
  if (matrix) {
    GdipCreateImageAttributes(&attributes);
    GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, TRUE, matrix,
                                      nullptr, ColorMatrixFlagsDefault);
  }
  GdipDrawImageRectRectI(graphics.GetNative(), bitmap_->GetNative(), rect.left, rect.top, rect.right - rect.left,
                         rect.bottom - rect.top, 0, 0, size.x, size.y, UnitPixel, attributes, nullptr, nullptr);
  if (attributes) GdipDisposeImageAttributes(attributes);
}
