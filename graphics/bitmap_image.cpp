/*
 * Copies a GDI bitmap into a GDI+ one and prints sections of it. The pixels go first into a
 * device-independent bitmap, which is locked and then handed to GDI+ as a header, a colour table
 * and a pointer to its bits. The image holds both, and the DIB has to outlive the GDI+ bitmap.
 * Print uses that bitmap and leaves the DIB alone.
 */
#include "graphics/bitmap_image.h"

#include <cstring>
#include <new>

#include "foundation/heap.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "graphics/bitmap.h"
#include "graphics/colour_table.h"
#include "graphics/di_bitmap.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/string_ids.h"
#include "graphics/application.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/dib.h"

FBitmapImage::FBitmapImage(FBitmap* source) {
  SetName(StrJoinIds(kIdsBitmapWord, kIdsImageWord));
  if (GdiPlusAvailable()) MakeBitmap(source);
}

FBitmapImage::~FBitmapImage() {
  DeleteBitmap();
  dib_.reset();
}

int FBitmapImage::MakeBitmap(FBitmap* source) {
  // A lambda, so the descriptions are built only when a step fails; it also copes with a null
  // source.
  const auto detail = [&] { return StrJoin(source ? source->Describe() : StrDescribeNull(), StrDescribeImage(this)); };
  const FApplication* app = GetApplication();
  dib_.reset(new (std::nothrow) FDIBitmap(app ? app->GetHeap() : nullptr, 0, nullptr));
  if (!dib_) {
    ReportMemory("BmpImg:MkeBmp:E001A", detail());
    return 0;
  }
  if (!dib_->ExtractBitmap(source)) {
    ReportSystem("BmpImg:MkeBmp:E001B", detail());
    return 0;
  }
  if (!dib_->GetBits()) {
    ReportSystem("BmpImg:MkeBmp:E001C", detail());
    return 0;
  }
  if (!dib_->LockBitmap()) {
    ReportSystem("BmpImg:MkeBmp:E002A", detail());
    return 0;
  }
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[FColourTable::kEntries];
  } info{};
  // GDI+ expects the colours directly behind the header: 40 bytes and 256 entries of 4 make 1064.
  // Padding between the two would shift the colour table.
  static_assert(sizeof info == 1064);
  std::memcpy(&info.header, &dib_->GetHeader(), sizeof info.header);
  FColourTable(dib_.get()).CopyEntries(info.colours, FColourTable::kEntries);
  const FHeapElement* element = dib_->GetElement();
  if (!element || element->size == 0) {
    ReportLogic("BmpImg:MkeBmp:E002B", detail());
    return 0;
  }
  // The pointer to the bits is fetched again here, after the lock, and it is this one that GDI+
  // gets.
  auto* bitmap = new GBitmap(&info.header, dib_->GetBits());
  if (!bitmap) {
    ReportSystem("BmpImg:MkeBmp:E003", StrJoin(StrDescribeDIBitmap(dib_.get()), detail()));
    return 0;
  }
  AdoptBitmap(bitmap);
  return 1;
}

int FBitmapImage::Print(CDC* dc, const FRect& source, const FRect& destination) const {
  if (!GdiPlusAvailable() || !GetBitmap() || !dc) return 0;
  if (!RectWithinCoordinateLimits(source) || !RectWithinCoordinateLimits(destination)) return 0;
  GGraphics graphics(dc);
  const CString printing = StrTraceInt(dc->IsPrinting());
  // The default page unit on a printer is a hundredth of an inch: at 600 dpi a width of 20 would
  // come out as 120 device pixels.
  GpStatus status = graphics.Keep(GdipSetPageUnit(graphics.GetNative(), UnitPixel));
  if (status != Ok) {
    ReportSystem("Img:Prt:E001",
                 StrJoin(printing, StrDescribeRect(source), StrDescribeRect(destination), StrTraceInt(status)));
    return 0;
  }
  // GDI+ takes a corner and a size, so right and bottom are exclusive: 10 to 30 is 20 pixels wide,
  // and a source 2 wide is enlarged ten times.
  status = graphics.Keep(GdipDrawImageRectRectI(
      graphics.GetNative(), GetBitmap()->GetNative(), destination.left, destination.top,
      destination.right - destination.left, destination.bottom - destination.top, source.left, source.top,
      source.right - source.left, source.bottom - source.top, UnitPixel, nullptr, nullptr, nullptr));
  if (status == Ok) return 1;
  if (status == OutOfMemory) {
    ReportMemory("Img:Prt:E002A", StrDescribeImage(this));
  } else {
    ReportSystem("Img:Prt:E002B", StrJoin(StrTraceInt(status), printing, StrDescribeImage(this)));
  }
  return 0;
}
