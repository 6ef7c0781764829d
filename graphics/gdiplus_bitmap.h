#pragma once
// GBitmap: the program's GDI+ bitmap, made empty of a size (optionally cleared to a colour),
// decoded from a stream, or copied from a DIB or a GDI bitmap; it measures itself, copies a
// rectangle of its pixels row by row (Clone) and locks its bits. GBitmapData is the lock
// record. Heap bitmaps use GDI+'s allocator.
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/gdi/bitmap_info.h"
#include "platform/gdiplus/gdiplus_types.h"

class CBitmap;
class FPoint;
class FRect;
class GRect;

class GBitmapData : public BitmapData {
 public:
  // Every bit of the width set, the rest 0.
  GBitmapData() : BitmapData{0xFFFFFFFFu, 0, 0, 0, nullptr, 0} {}
};

class GBitmap {
 public:
  // GDI+'s own pixels; with a background other than -1 cleared to it at the opacity.
  // "Bmpp:Cstr:E001" for a width or height of 0 or less.
  GBitmap(int width, int height, PixelFormat format, COLORREF background, BYTE opacity);
  explicit GBitmap(IStream* stream);
  GBitmap(const BITMAPINFOHEADER* info, void* bits);
  // The GDI bitmap's copy; a null object gives a failed bitmap.
  explicit GBitmap(const CBitmap* bitmap);
  // The locked pixels themselves, not copied (top-down rows): the lock must outlast the bitmap.
  explicit GBitmap(const GBitmapData& locked);
  GBitmap(const GBitmap&) = delete;
  GBitmap& operator=(const GBitmap&) = delete;
  virtual ~GBitmap();
  // A copy of the whole image on the heap (GdipCloneImage); null on failure.
  virtual GBitmap* Clone() const;

  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* block);

  GpBitmap* GetNative() const { return native_; }
  GpStatus GetLastStatus() const { return lastStatus_; }

  // (width, height); (0, 0) after a report.
  FPoint GetSize() const;
  FRect GetRect() const;
  // A new bitmap holding the rectangle (undefined: the whole bitmap) of this one, cut to it, in
  // the same format; null after a report.
  GBitmap* Clone(const FRect& rect) const;
  GpStatus LockBits(const GRect& rect, UINT mode, PixelFormat format, GBitmapData* data) const;
  GpStatus UnlockBits(GBitmapData* data) const;
  // Encoded with the encoder at the stream's position.
  GpStatus SaveToStream(IStream* stream, const CLSID* encoder, const EncoderParameters* parameters) const;

 private:
  explicit GBitmap(GpBitmap* native) : native_(native) {}
  friend CString StrDescribeGBitmapShort(const GBitmap& bitmap);

  GpBitmap* native_ = nullptr;
  mutable GpStatus lastStatus_ = Ok;
};

// "<(rect) [width] [height] [stride] 'format' [scan0]>" from a 32-bit ARGB read lock of the
// whole bitmap; empty after "Val:GBitmap:E001"/"E002".
CString StrDescribeGBitmap(const GBitmap& bitmap);
// "<null>" for none.
CString StrDescribeGBitmapOrNull(const GBitmap* bitmap);
// "<[width] [height] [stride] 'format' [scan0]>".
CString StrDescribeBitmapData(const GBitmapData& data);
