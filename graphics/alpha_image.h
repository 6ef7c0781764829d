#pragma once
// FAlphaImage: an opacity mask, one opacity (0 transparent .. 255 opaque) per pixel, every
// pixel carrying one colour. Drawings keep the rendered image of a text this way inside their
// records, in the compact buffer: a 12-byte header (int32 length with the header, int32 kind:
// 0x01000000 raw or 0x02000000 run-length plus the colour reference in bits 0-23, uint16
// width, uint16 height), then the opacities row by row from the top, raw or in runs.
//
// It is an image: made of a size (while GDI+ is started) it has a 32-bit ARGB bitmap, fully
// transparent, that images draw into. The opacity bytes beside it serve the compact buffer;
// the two meet once the mask is read from the bitmap.
#include <vector>

#include "graphics/image.h"

class FBuffer;

constexpr DWORD kAlphaBufferRaw = 0x01000000u;
constexpr DWORD kAlphaBufferRuns = 0x02000000u;
constexpr int kAlphaBufferHeader = 12;

class FAlphaImage : public FImage {
 public:
  // No pixels: a reader of a stored buffer makes one and lets it read itself.
  FAlphaImage() = default;
  // Fully transparent black; a width or height of 0 leaves it without pixels (a logic error).
  FAlphaImage(int width, int height);
  FAlphaImage(FAlphaImage&&) = default;
  ~FAlphaImage() override = default;

  BOOL HasPixels() const { return !opacity_.empty(); }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  COLORREF GetColour() const { return colour_; }
  // 0 outside the image.
  BYTE GetOpacity(int x, int y) const;
  void SetOpacity(int x, int y, BYTE opacity);

  // The bytes of the compact buffer (the smaller of the raw and the run-length form); 0
  // without pixels or for a side beyond 16 bits.
  int GetItemBufferLength() const override;
  // 1, or 0 when nothing could be written (without pixels, too large, too little room).
  int CompressTo(FBuffer* buffer) const;
  // Reads one compact buffer at the position into new pixels; 0 (corrupt data reported,
  // pixels dropped) when it is short or inconsistent. Never writes past the last pixel.
  int DecompressFrom(FBuffer* buffer);

 private:
  int width_ = 0;
  int height_ = 0;
  COLORREF colour_ = 0;
  std::vector<BYTE> opacity_;
};
