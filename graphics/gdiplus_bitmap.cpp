/*
 * Keeps one GDI+ bitmap handle for its whole life: the public constructors ask GDI+ for it and
 * store the returned status, and the destructor disposes of it. Nothing here throws, so a failed
 * creation leaves an object that callers detect through its status. Measuring, locking and
 * unlocking are const yet record a failure in the mutable status, and a later success does not
 * erase it. Copying a rectangle combines these steps: measure, make a target, lock both bitmaps,
 * compare the lock records, copy rows, then unlock both.
 */
#include "graphics/gdiplus_bitmap.h"

#include <cstring>
#include <new>

#include "foundation/colour.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "graphics/gdiplus_colour.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"
#include "platform/gdi/gdi_object_classes.h"
#include "platform/gdiplus/gdiplus.h"

namespace {

// The opacity is traced as a byte of its own, so the colour beside it is described at a fixed 255.
CString DescribeBackground(COLORREF background, BYTE opacity, int width, int height) {
  return StrJoin(StrTraceByte(opacity), StrDescribeColour(FColour(background, 255)), StrTracePair(width, height));
}

}  // namespace

GBitmap::GBitmap(int width, int height, PixelFormat format, COLORREF background, BYTE opacity) {
  // Stride 0 with a null buffer makes GDI+ allocate the pixels itself. The call comes before the
  // size test, so for a bad size the status already holds GDI+'s own refusal when the report is
  // made.
  lastStatus_ = GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &native_);
  if (width <= 0 || height <= 0) {
    ReportLogic("Bmpp:Cstr:E001", DescribeBackground(background, opacity, width, height));
    return;
  }
  if (background == kNoColour) return;
  GpGraphics* graphics = nullptr;
  // The clearing uses a local status: its failure is reported but does not reach lastStatus_,
  // which tells only how the creation went.
  GpStatus status = GdipGetImageGraphicsContext(native_, &graphics);
  if (status == Ok) status = GdipGraphicsClear(graphics, MakeARGB(background, opacity));
  // The context is released whether or not the clear succeeded; it is null only when none was
  // obtained.
  if (graphics) GdipDeleteGraphics(graphics);
  if (status == OutOfMemory) {
    ReportMemory("Bmpp:Cstr:E00A", DescribeBackground(background, opacity, width, height));
  } else if (status != Ok) {
    ReportSystem("Bmpp:Cstr:E002B", StrJoin(StrTraceInt(status), DescribeBackground(background, opacity, width, height)));
  }
}

GBitmap::GBitmap(IStream* stream) { lastStatus_ = GdipCreateBitmapFromStream(stream, &native_); }

GBitmap::GBitmap(const BITMAPINFOHEADER* info, void* bits) { lastStatus_ = GdipCreateBitmapFromGdiDib(info, bits, &native_); }

GBitmap::GBitmap(const CBitmap* bitmap) {
  // A null object becomes a null handle, so GDI+ supplies the failure status and no separate
  // branch is needed. The second argument is the palette, and none is given.
  lastStatus_ = GdipCreateBitmapFromHBITMAP(bitmap ? static_cast<HBITMAP>(*bitmap) : nullptr, nullptr, &native_);
}

GBitmap::GBitmap(const GBitmapData& locked) {
  lastStatus_ = GdipCreateBitmapFromScan0(static_cast<INT>(locked.Width), static_cast<INT>(locked.Height), locked.Stride,
                                          locked.PixelFormat, static_cast<BYTE*>(locked.Scan0), &native_);
}

GBitmap::~GBitmap() {
  if (native_) GdipDisposeImage(native_);
}

// The GDI+ copy is made first, then the block for the wrapper. If the block cannot be had, the
// copy has no owner yet and must be disposed of here. The global placement new is named explicitly
// because the class's own operator new hides it.
GBitmap* GBitmap::Clone() const {
  GpImage* copy = nullptr;
  if (GdipCloneImage(native_, &copy) != Ok) return nullptr;
  void* block = operator new(sizeof(GBitmap));
  if (!block) {
    GdipDisposeImage(copy);
    return nullptr;
  }
  return ::new (block) GBitmap(copy);
}

// Being noexcept matters: a new expression then tests for null and skips the constructor, so a
// failed allocation arrives as a null pointer, which the rectangle copy checks. Blocks from
// GdipAlloc must go back through GdipFree, as operator delete does.
void* GBitmap::operator new(std::size_t size) noexcept { return GdipAlloc(size); }

void GBitmap::operator delete(void* block) { GdipFree(block); }

// Within a report of its own size the bitmap is described without asking for the size again.
CString StrDescribeGBitmapShort(const GBitmap& bitmap) {
  return StrAngleBracket(StrJoin(StrTracePointer(bitmap.native_), StrTraceInt(bitmap.lastStatus_)), CString());
}

// A size is returned only when the call succeeds and the unit is pixels; the three reporting
// branches fall through to (0, 0). The bounds arrive as floats and are cut to whole numbers.
FPoint GBitmap::GetSize() const {
  GpRectF bounds{};
  GpUnit unit = UnitPixel;
  const GpStatus status = GdipGetImageBounds(native_, &bounds, &unit);
  if (status != Ok) lastStatus_ = status;
  if (status == OutOfMemory) {
    ReportMemory("Bmpp:Size:E001A", StrDescribeGBitmapShort(*this));
  } else if (status != Ok) {
    ReportSystem("Bmpp:Size:E001B", StrJoin(StrTraceInt(status), StrDescribeGBitmapShort(*this)));
  } else if (unit != UnitPixel) {
    ReportLogic("Bmpp:Size:E001C", StrJoin(StrTraceInt(unit), StrDescribeGBitmapShort(*this)));
  } else {
    return FPoint(static_cast<LONG>(bounds.Width), static_cast<LONG>(bounds.Height));
  }
  return FPoint(0, 0);
}

FRect GBitmap::GetRect() const {
  const FPoint size = GetSize();
  return FRect(0, 0, size.x, size.y);
}

GpStatus GBitmap::LockBits(const GRect& rect, UINT mode, PixelFormat format, GBitmapData* data) const {
  const GpStatus status = GdipBitmapLockBits(native_, &rect, mode, format, data);
  if (status != Ok) lastStatus_ = status;
  return status;
}

GpStatus GBitmap::UnlockBits(GBitmapData* data) const {
  const GpStatus status = GdipBitmapUnlockBits(native_, data);
  if (status != Ok) lastStatus_ = status;
  return status;
}

namespace {

// Bytes needed for a row's pixels without padding, rounded up: 9 pixels of 1 bit give (9 + 7) / 8
// = 2. The 64-bit product keeps a large width from wrapping.
std::int64_t RowBytes(UINT bits, UINT width) { return (static_cast<std::int64_t>(bits) * width + 7) / 8; }

}  // namespace

GBitmap* GBitmap::Clone(const FRect& rect) const {
  const FRect whole = GetRect();
  FRect source = whole;
  // The request is cut to the bitmap: (3,2 - 9,9) on a 5 x 4 bitmap becomes (3,2 - 5,4), a 2 x 2
  // copy. An undefined request leaves the whole rectangle in place.
  if (RectWithinCoordinateLimits(rect)) source.SetToIntersection(rect, whole);
  if (!RectWithinCoordinateLimits(source)) {
    ReportLogic("Bmpp:Clone:E001", CString());
    return nullptr;
  }
  PixelFormat format = 0;
  const GpStatus formatStatus = GdipGetImagePixelFormat(native_, &format);
  if (formatStatus != Ok) lastStatus_ = formatStatus;
  const UINT bits = BitsOfPixelFormat(format);
  if (bits == 0 || bits > 64) {
    ReportLogic(bits == 0 ? "Bmpp:Clone:E002A" : "Bmpp:Clone:E002B",
                StrJoin(StrTraceInt(static_cast<int>(bits)), StrTraceHex(static_cast<DWORD>(format))));
    return nullptr;
  }
  // No background is needed, since the row copy below writes the pixels. Using the source's format
  // lets both locks hand out rows of the same layout, with no conversion.
  GBitmap* copy = new GBitmap(source.right - source.left, source.bottom - source.top, format, kNoColour, 255);
  if (!copy) {
    ReportSystem("Bmpp:Clone:E003", CString());
    return nullptr;
  }
  GBitmapData from;
  GBitmapData to;
  bool fromLocked = false;
  bool toLocked = false;
  // Shared exit for failures once the target exists. The flags tell which locks are held; these
  // are released before the copy is deleted, because its pixels must not be disposed of while
  // locked. The status to report sits in a local variable, so the unlocking cannot change it.
  auto fail = [&](auto report) -> GBitmap* {
    if (toLocked) copy->UnlockBits(&to);
    if (fromLocked) UnlockBits(&from);
    report();
    delete copy;
    return nullptr;
  };

  GpStatus status = LockBits(GRect(source), ImageLockModeRead, format, &from);
  if (status != Ok) return fail([&] { ReportSystem("Bmpp:Clone:E004A", StrTraceInt(status)); });
  fromLocked = true;
  if (!from.Scan0) return fail([] { ReportSystem("Bmpp:Clone:E004B", CString()); });
  const std::int64_t fromRow = RowBytes(bits, from.Width);
  // A stride may be negative when rows are stored bottom-up, so its size is compared without the
  // sign.
  if (std::abs(static_cast<std::int64_t>(from.Stride)) < fromRow) {
    return fail([&] {
      ReportLogic("Bmpp:Clone:E002C", StrJoin(StrTraceInt(static_cast<int>(fromRow)), StrTraceInt(static_cast<int>(bits)),
                                              StrTraceInt(static_cast<int>(from.Width)), StrTraceInt(from.Stride)));
    });
  }
  const FPoint size = copy->GetSize();
  status = copy->LockBits(GRect(FRect(0, 0, size.x, size.y)), ImageLockModeRead | ImageLockModeWrite, format, &to);
  if (status != Ok) return fail([&] { ReportSystem("Bmpp:Clone:E005A", StrTraceInt(status)); });
  toLocked = true;
  if (!to.Scan0) return fail([] { ReportSystem("Bmpp:Clone:E005B", CString()); });
  const std::int64_t toRow = RowBytes(bits, to.Width);
  if (std::abs(static_cast<std::int64_t>(to.Stride)) < toRow) {
    return fail([&] {
      ReportLogic("Bmpp:Clone:E005C", StrJoin(StrTraceInt(static_cast<int>(toRow)), StrTraceInt(static_cast<int>(bits)),
                                              StrTraceInt(static_cast<int>(to.Width)), StrTraceInt(to.Stride)));
    });
  }
  auto pair = [](std::int64_t a, std::int64_t b) {
    return StrJoin(StrTraceInt64(static_cast<LONGLONG>(a)), StrTraceInt64(static_cast<LONGLONG>(b)));
  };
  // These checks protect the memcpy: the source lock must be at least as large as the target in
  // width, height, stride and row bytes, and of the same format, or the loop could read past the
  // locked source rows.
  if (from.Width < to.Width) return fail([&] { ReportLogic("Bmpp:Clone:E006A", pair(from.Width, to.Width)); });
  if (from.Height < to.Height) return fail([&] { ReportLogic("Bmpp:Clone:E006B", pair(from.Height, to.Height)); });
  if (std::abs(static_cast<std::int64_t>(from.Stride)) < std::abs(static_cast<std::int64_t>(to.Stride))) {
    return fail([&] { ReportLogic("Bmpp:Clone:E006C", pair(from.Stride, to.Stride)); });
  }
  if (from.PixelFormat != to.PixelFormat) {
    return fail([&] { ReportLogic("Bmpp:Clone:E006D", pair(from.PixelFormat, to.PixelFormat)); });
  }
  if (fromRow < toRow) return fail([&] { ReportLogic("Bmpp:Clone:E006E", pair(fromRow, toRow)); });

  // Each side steps by its own stride, in signed arithmetic so that a negative stride walks
  // backwards. Only toRow bytes are copied, leaving padding alone: with strides of 20 and 8 and a
  // toRow of 8, row 1 is read at byte 20 and written at byte 8.
  for (UINT i = 0; i < to.Height; ++i) {
    std::memcpy(static_cast<BYTE*>(to.Scan0) + static_cast<std::ptrdiff_t>(i) * to.Stride,
                static_cast<const BYTE*>(from.Scan0) + static_cast<std::ptrdiff_t>(i) * from.Stride,
                static_cast<std::size_t>(toRow));
  }
  // The flag is cleared before the call so that a failed unlock is not tried a second time by
  // fail, which still releases the target.
  fromLocked = false;
  status = UnlockBits(&from);
  if (status != Ok) return fail([&] { ReportSystem("Bmpp:Clone:E007A", StrTraceInt(status)); });
  toLocked = false;
  status = copy->UnlockBits(&to);
  if (status != Ok) return fail([&] { ReportSystem("Bmpp:Clone:E007B", StrTraceInt(status)); });
  return copy;
}

CString StrDescribeBitmapData(const GBitmapData& data) {
  FStringList parts;
  parts.AddTail(StrTraceLong(static_cast<LONG>(data.Width)));
  parts.AddTail(StrTraceLong(static_cast<LONG>(data.Height)));
  parts.AddTail(StrTraceInt(data.Stride));
  // The format is shown as quoted hexadecimal text, unlike the plain numbers around it.
  parts.AddTail(StrTraceText(StrHex(static_cast<DWORD>(data.PixelFormat))));
  parts.AddTail(StrTracePointer(data.Scan0));
  return StrAngleBracket(parts.Join(TRUE), CString());
}

CString StrDescribeGBitmap(const GBitmap& bitmap) {
  const FRect rect = bitmap.GetRect();
  GBitmapData data;
  GpStatus status = bitmap.LockBits(GRect(rect), ImageLockModeRead, PixelFormat32bppARGB, &data);
  if (status != Ok) {
    ReportSystem("Val:GBitmap:E001", StrTraceInt(status));
    return CString();
  }
  // The lock is released before any text is built. The record keeps its values afterwards, and
  // Scan0 is only printed as an address, not read through.
  status = bitmap.UnlockBits(&data);
  if (status != Ok) {
    ReportSystem("Val:GBitmap:E002", StrTraceInt(status));
    return CString();
  }
  CString inner = StrDescribeBitmapData(data);
  // Drops the inner angle brackets so that the rectangle and the record share one pair: "<a>" has
  // length 3, and Mid(1, 1) leaves "a".
  inner = inner.Mid(1, inner.GetLength() - 2);
  return StrAngleBracket(StrJoin(StrDescribeRect(rect), inner), CString());
}

CString StrDescribeGBitmapOrNull(const GBitmap* bitmap) { return bitmap ? StrDescribeGBitmap(*bitmap) : StrDescribeNull(); }

GpStatus GBitmap::SaveToStream(IStream* stream, const CLSID* encoder, const EncoderParameters* parameters) const {
  // The status is stored even when it is Ok, so a successful save clears an earlier failure.
  lastStatus_ = GdipSaveImageToStream(native_, stream, encoder, parameters);
  return lastStatus_;
}
