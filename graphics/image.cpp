// The image's making, measuring and texts.
#include "graphics/image.h"

#include <cstring>
#include <utility>

#include "foundation/colour.h"
#include "foundation/paths.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/gdiplus_graphics.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"
#include "platform/gdiplus/stream.h"
#include "platform/sys/global_memory.h"

namespace {

// Keeps every image made with a name from having an empty one.
CString NameOrUnknown(const CString& name) { return name.IsEmpty() ? StrLoad(kIdsUnknownWord) : name; }

}  // namespace

FImage::FImage() : FItem(0, StrLoad(kIdsUnknownWord)) {}

// Delegating to FImage() leaves bitmap_ null, which MakeBitmap requires. Without GDI+ two reports
// are made: MakeBitmap's own and then this one.
FImage::FImage(int width, int height, COLORREF fill, BYTE opacity) : FImage() {
  MakeBitmap(width, height, fill, opacity);
  if (!bitmap_) ReportSystem("Img:Cstr3:E001", CString());
}

FImage::FImage(const void* data, std::size_t length, const CString& name) : FItem(0, NameOrUnknown(name)) {
  // Tested before the data, so without GDI+ even null data goes unreported.
  if (!GdiPlusAvailable()) return;
  if (!data || length == 0) {
    ReportLogic("Img:Cstr4:E001", CString());
    return;
  }
  // GHND memory is movable, so its bytes can be reached only through GlobalLock. The handle goes
  // straight into the member, so the destructor also frees it after the early return below.
  encoded_ = platform::GlobalAlloc(platform::GHND, length);
  if (!encoded_) {
    ReportMemory("Img:Cstr4:E002", StrTraceLong(static_cast<LONG>(length)));
    return;
  }
  void* block = platform::GlobalLock(encoded_);
  if (!block) {
    ReportMemory("Img:Cstr4:E003", StrTracePointer(encoded_));
    return;
  }
  std::memcpy(block, data, length);
  IStream* stream = nullptr;
  // FALSE keeps the block from being freed with the stream: encoded_ stays its owner.
  if (CreateStreamOnHGlobal(encoded_, FALSE, &stream) != S_OK || !stream) {
    ReportLogic("Img:Cstr4:E004", StrTracePointer(encoded_));
  } else {
    bitmap_ = new GBitmap(stream);
    if (!bitmap_) ReportSystem("Img:Cstr4:E005", CString());
    stream->Release();
  }
  platform::GlobalUnlock(encoded_);
}

FImage::FImage(const GBitmap* source, const CString& name) : FItem(0, NameOrUnknown(name)) {
  // The default rectangle asks Clone for the whole picture. A null source skips the call and ends
  // in the same report as a failed copy.
  if (source) bitmap_ = source->Clone(FRect());
  if (!bitmap_) ReportSystem("Img:Cstr5:E001", CString());
}

// The FItem part is copied, so the source keeps its name. Both pointers are exchanged for null, so
// the source's destructor has nothing left to free.
FImage::FImage(FImage&& other) noexcept
    : FItem(other), bitmap_(std::exchange(other.bitmap_, nullptr)), encoded_(std::exchange(other.encoded_, nullptr)) {}

FImage::~FImage() {
  if (encoded_) platform::GlobalFree(encoded_);
  DeleteBitmap();
}

void FImage::AdoptBitmap(GBitmap* bitmap) {
  // Adopting the bitmap already held would otherwise delete it and keep a dangling pointer.
  if (bitmap == bitmap_) return;
  delete bitmap_;
  bitmap_ = bitmap;
}

void FImage::DeleteBitmap() {
  delete bitmap_;
  // With null here a later call, such as the destructor's, deletes nothing.
  bitmap_ = nullptr;
}

int FImage::MakeBitmap(int width, int height, COLORREF fill, BYTE opacity) {
  // An existing bitmap is left alone without a report; AdoptBitmap is the way to replace one.
  if (bitmap_) return 0;
  if (!GdiPlusAvailable()) {
    ReportLogic("Img:MkeBtmp:E001", CString());
    return 0;
  }
  bitmap_ = new GBitmap(width, height, PixelFormat32bppARGB, fill, opacity);
  if (!bitmap_) {
    ReportSystem("Img:MkeBtmp:E002", CString());
    return 0;
  }
  return 1;
}

int FImage::ClearGBitmap(COLORREF colour, BYTE opacity) {
  GpStatus status = InvalidParameter;
  // Without a bitmap there is nothing to make a graphics on: the clearing fails.
  if (bitmap_) {
    GGraphics graphics(bitmap_);
    status = graphics.Clear(MakeARGB(colour, opacity));
  }
  if (status == Ok) return 1;
  ReportSystem("Img:ClrBmpp:E001", StrJoin(StrTraceInt(status), StrDescribeImage(this),
                                           StrDescribeColour(FColour(colour, 255)), StrTraceByte(opacity)));
  return 0;
}

// Asks GDI+ on each call and caches nothing, so the size follows a bitmap changed by AdoptBitmap
// or DeleteBitmap.
FPoint FImage::GetSize() const {
  if (!bitmap_) return FPoint(0, 0);
  GpRectF bounds{};
  GpUnit unit = UnitPixel;
  if (GdipGetImageBounds(bitmap_->GetNative(), &bounds, &unit) != Ok) return FPoint(0, 0);
  // Bounds in another unit are no pixel counts, so they are reported rather than returned.
  if (unit != UnitPixel) {
    ReportLogic("Img:Size:E001", CString());
    return FPoint(0, 0);
  }
  return FPoint(static_cast<LONG>(bounds.Width), static_cast<LONG>(bounds.Height));
}

LONG FImage::GetWidth() const { return GetSize().x; }

LONG FImage::GetHeight() const { return GetSize().y; }

FRect FImage::GetRect() const {
  // One query serves both sides; GetWidth and GetHeight would each run their own.
  const FPoint size = GetSize();
  return FRect(0, 0, size.x, size.y);
}

// "/Charts/Tile_444.JPG" gives "tile_444.jpg".
CString FImage::GetName() const { return PathGetFileName(StrLower(Name)); }

CString FImage::Dump(const CString& detail) {
  const FPoint size = GetSize();
  // Stays 0 in the trace line when there is no bitmap to ask.
  PixelFormat format = 0;
  if (bitmap_) GdipGetImagePixelFormat(bitmap_->GetNative(), &format);
  WriteUnstampedTraceLine(StrAngleBracket(StrJoin(StrTraceText(GetName()), StrTracePointer(bitmap_),
                                                  StrTracePointer(encoded_), StrTracePair(size.x, size.y),
                                                  StrTraceHex(static_cast<DWORD>(format))),
                                          CString()));
  return detail;
}

CString StrDescribeImageFields(const FImage& image) {
  CString bitmap = StrDescribeGBitmapOrNull(image.GetBitmap());
  // The bitmap's own brackets come off so that the name and its fields share one pair.
  return StrAngleBracket(StrJoin(StrTraceText(image.GetName()), StrStripAngleBrackets(bitmap)), CString());
}

CString StrDescribeImage(const FImage* image) { return image ? StrDescribeImageFields(*image) : StrDescribeNull(); }

GGraphics::GGraphics(const FImage* image) {
  // A null image and an image without bitmap take the same path; StrDescribeImage accepts both for
  // the report.
  const GBitmap* bitmap = image ? image->GetBitmap() : nullptr;
  if (!bitmap) {
    lastStatus_ = InvalidParameter;
    ReportSystem("GGphcs:Cstr4:E001", StrDescribeImage(image));
    return;
  }
  lastStatus_ = GdipGetImageGraphicsContext(bitmap->GetNative(), &native_);
}
