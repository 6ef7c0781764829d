#pragma once
// FAlphaImage: an opacity mask held in its 32-bit ARGB bitmap: the alpha channel says how much
// of each pixel is covered, the colour channels are black or one colour throughout. Shapes and
// labels are drawn once in black on white (often larger, then reduced), converted to a mask,
// optionally softened, and painted many times in any colour and opacity.
//
// Drawings keep the rendered image of a text inside their records in the compact buffer: a
// 12-byte header (int32 length with the header, int32 kind: 0x01000000 raw or 0x02000000
// run-length plus the colour reference in bits 0-23, uint16 width, uint16 height), then the
// opacities row by row from the top, raw or in runs, whichever is smaller.
#include "graphics/image.h"

class FBuffer;
class FPlusContext;

constexpr DWORD kAlphaBufferRaw = 0x01000000u;
constexpr DWORD kAlphaBufferRuns = 0x02000000u;
constexpr int kAlphaBufferHeader = 12;

class FAlphaImage : public FImage {
 public:
  // No bitmap: a reader of a stored buffer makes one and lets it read itself.
  FAlphaImage() = default;
  // Every pixel transparent black; a width or height of 0 leaves it without bitmap (a logic
  // error).
  FAlphaImage(int width, int height);
  // The black-on-white drawing reduced by the factor (sides divided, truncating), smoothly,
  // and converted to a mask.
  FAlphaImage(const GBitmap* drawing, LONG factor);
  FAlphaImage(FAlphaImage&&) = default;
  ~FAlphaImage() override = default;

  BOOL HasPixels() const { return GetBitmap() != nullptr; }
  // The opacity of one pixel (0 outside or without bitmap), and its setting in black.
  BYTE GetOpacity(int x, int y) const;
  void SetOpacity(int x, int y, BYTE opacity);

  // In place, 1 or 0. Black on white becomes a mask (opacity 255 minus blue, black); a mask
  // becomes opaque grey of level 255 minus its opacity.
  int ConvertToAlpha();
  int ConvertToGray();
  // One softening pass over the opacities inside the area: each non-transparent pixel takes
  // the mean of its 3 x 3 neighbourhood, reduced by 1/12 unless fully opaque. The area's border
  // counts as transparent; transparent pixels stay so. 0 without a report when the area misses
  // the image.
  int Soften(FRect area);

  // Scaled by high-quality bicubic interpolation into this image; 1 or 0.
  int PaintBitmapAt(const GBitmap* source, FRect destination, FRect sourceRect);
  int PaintBitmapScaled(const GBitmap* source);

  // The source rectangle with its top-left at the point, every pixel in the colour at its own
  // opacity; 1 or 0.
  int DrawTinted(CDC* dc, const FPoint& topLeft, const FRect& source, COLORREF colour) const;
  int DrawTintedWhole(CDC* dc, const FPoint& topLeft, COLORREF colour) const;
  // In the context's pen colour, the opacities scaled by the context's opacity.
  int DrawTintedAlpha(CDC* dc, const FPoint& topLeft, const FRect& source, const FPlusContext* context) const;

  // The mask as a grey picture in the capture file; its path, or an empty text.
  CString ReportImage(const CString& title) override;

  // The bytes of the compact buffer; 0 without bitmap or for a side beyond 16 bits.
  int GetItemBufferLength() const override;
  // 1, or 0 when nothing could be written (without bitmap, too large, too little room).
  int CompressTo(FBuffer* buffer) const;
  // Reads one compact buffer at the position into a new bitmap; 0 (reported, bitmap dropped)
  // when it is short or inconsistent. Never writes past the last pixel.
  int DecompressFrom(FBuffer* buffer);
};
