// The alpha image's making, conversions, softening, painting into it and tinted drawing.
#include "graphics/alpha_image.h"

#include <cstring>
#include <memory>

#include "foundation/colour.h"
#include "foundation/reporting.h"
#include "foundation/virtual_block.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/image_attributes.h"
#include "graphics/locked_pixels.h"
#include "graphics/plus_context.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "platform/gdi/cdc.h"

namespace {

// One set of sites for each operation, so that a failure in the shared locking code is reported
// under the operation that asked for it.
constexpr LockSites kToAlphaSites{"AlphaImg:CnvrtToAlpha:E001A", "AlphaImg:CnvrtToAlpha:E001B",
                                  "AlphaImg:CnvrtToAlpha:E001C", "AlphaImg:CnvrtToAlpha:E002", true};
constexpr LockSites kToGraySites{"AlphaImg:CnvrtToGray:E001A", "AlphaImg:CnvrtToGray:E001B",
                                 "AlphaImg:CnvrtToGray:E001C", "AlphaImg:CnvrtToGray:E002", false};
constexpr LockSites kSoftenSites{"AlphaImg:Sftn:E001A", "AlphaImg:Sftn:E001B", "AlphaImg:Sftn:E002",
                                 "AlphaImg:Sftn:E003", false};
constexpr LockSites kReportSites{"AlphaImg:Captr:E001A", "AlphaImg:Captr:E001B", "AlphaImg:Rprt:E002C",
                                 "AlphaImg:Captr:E002", true};

// Both modes are needed because each pixel is computed from its old value and stored in the same
// place.
constexpr UINT kReadWrite = ImageLockModeRead | ImageLockModeWrite;

// Every pixel of the bitmap replaced by the conversion of itself; 1 or 0.
template <typename Convert>
int ConvertPixels(const GBitmap& bitmap, const LockSites& sites, Convert convert) {
  const FPoint size = bitmap.GetSize();
  LockedPixels pixels(bitmap, FRect(0, 0, size.x, size.y), kReadWrite, sites, false);
  if (!pixels.IsLocked()) return 0;
  for (int y = 0; y < pixels.GetHeight(); ++y) {
    ARGB* row = pixels.Row(y);
    for (int x = 0; x < pixels.GetWidth(); ++x) row[x] = convert(GColour(row[x])).GetValue();
  }
  // GDI+ may hand out a temporary copy of the pixels, which reaches the bitmap only on unlocking.
  // The outcome of that step is therefore the result of the whole conversion.
  return pixels.Unlock();
}

GColour GreyOf(GColour pixel) { return pixel.GreyFromAlpha(); }

// Paints the source rectangle into the destination on the bitmap, bicubic; the sites tell the
// two painting operations apart.
int PaintInto(const FImage& target, const GBitmap* source, const FRect& destination, const FRect& from,
              const char* modeSite, const char* paintSite, bool pictureMode) {
  // A missing bitmap on either side gives 0 without a report.
  if (!target.GetBitmap() || !source) return 0;
  GpGraphics* graphics = nullptr;
  if (GdipGetImageGraphicsContext(target.GetBitmap()->GetNative(), &graphics) != Ok) return 0;
  // The earlier mode is fetched only for the failure report. It needn't be restored, since this
  // graphics object is deleted below.
  GpInterpolationMode before = InterpolationModeDefault;
  GdipGetInterpolationMode(graphics, &before);
  GpStatus status = GdipSetInterpolationMode(graphics, InterpolationModeHighQualityBicubic);
  if (status != Ok) {
    ReportSystem(modeSite, pictureMode ? StrPicturedStatus(status) : StrJoinInts(status, before));
  } else {
    // GDI+ wants widths and heights where FRect holds edges, hence the subtractions. The source is
    // stretched when the two sizes differ.
    status = GdipDrawImageRectRectI(graphics, source->GetNative(), destination.left, destination.top,
                                    destination.right - destination.left, destination.bottom - destination.top,
                                    from.left, from.top, from.right - from.left, from.bottom - from.top, UnitPixel,
                                    nullptr, nullptr, nullptr);
    if (status != Ok) ReportSystem(paintSite, StrPicturedStatus(status));
  }
  // Success and both reported failures meet here, so the graphics object is released on each of
  // these paths.
  GdipDeleteGraphics(graphics);
  return status == Ok ? 1 : 0;
}

// The image's source rectangle drawn at the point through the attributes.
GpStatus DrawThrough(const GBitmap& bitmap, CDC* dc, const FPoint& topLeft, const FRect& source,
                     const GImageAttributes& attributes) {
  // The one size serves source and destination alike, so tinted drawing never scales.
  const FPoint size = source.Size();
  GGraphics graphics(dc);
  return graphics.Keep(GdipDrawImageRectRectI(graphics.GetNative(), bitmap.GetNative(), topLeft.x, topLeft.y, size.x,
                                              size.y, source.left, source.top, size.x, size.y, UnitPixel,
                                              attributes.GetNative(), nullptr, nullptr));
}

}  // namespace

FAlphaImage::FAlphaImage(int width, int height) {
  // The width is tested first, so 0 by 0 is reported as E001A. After the return the image has no
  // bitmap, a state in which the methods below give 0 or do nothing.
  if (width <= 0 || height <= 0) {
    ReportLogic(width <= 0 ? "AlphaImg:Cstr1:E001A" : "AlphaImg:Cstr1:E001B", StrJoinInts(width, height));
    return;
  }
  MakeBitmap(width, height, 0, 0);
}

FAlphaImage::FAlphaImage(const GBitmap* drawing, LONG factor) {
  // A null drawing counts as 0 by 0 and so ends in the width report below.
  const FPoint size = drawing ? drawing->GetSize() : FPoint(0, 0);
  // Described only for a report: describing locks and reads the whole drawing.
  auto described = [drawing] { return drawing ? StrDescribeGBitmap(*drawing) : StrDescribeGBitmapOrNull(nullptr); };
  if (size.x == 0) {
    ReportLogic("AlphaImg:Cstr2:E001A", StrJoin(StrTraceInt(size.x), described()));
    return;
  }
  if (size.y == 0) {
    ReportLogic("AlphaImg:Cstr2:E001B", StrJoin(StrTraceInt(size.y), described()));
    return;
  }
  if (factor <= 0) {
    ReportLogic("AlphaImg:Cstr2:E001C", StrJoin(StrTraceLong(factor), described()));
    return;
  }
  // The division drops remainders: 100 by 50 with factor 8 gives 12 by 6. The whole drawing is
  // then squeezed into that size, so nothing is cut off at the edges.
  const DWORD divisor = static_cast<DWORD>(factor);
  // Colour -1: the pixels are all painted over next.
  if (MakeBitmap(static_cast<int>(static_cast<DWORD>(size.x) / divisor),
                 static_cast<int>(static_cast<DWORD>(size.y) / divisor), static_cast<COLORREF>(-1), 255) &&
      PaintBitmapScaled(drawing)) {
    // Has to come after the painting, because each pixel's new value is worked out from the one
    // painted there.
    ConvertToAlpha();
  }
}

BYTE FAlphaImage::GetOpacity(int x, int y) const {
  ARGB pixel = 0;
  // Without a bitmap, or with a point outside it, the result is 0, which a caller can't tell from
  // a fully transparent pixel.
  if (!GetBitmap() || GdipBitmapGetPixel(GetBitmap()->GetNative(), x, y, &pixel) != Ok) return 0;
  return GColour(pixel).GetAlpha();
}

void FAlphaImage::SetOpacity(int x, int y, BYTE opacity) {
  // The opacity moves to the top byte and the colour bits become zero: 128 gives 0x80000000,
  // half-opaque black. Whatever colour the pixel had is lost.
  if (GetBitmap()) GdipBitmapSetPixel(GetBitmap()->GetNative(), x, y, static_cast<ARGB>(opacity) << 24);
}

int FAlphaImage::ConvertToAlpha() {
  if (!GetBitmap()) return 0;
  return ConvertPixels(*GetBitmap(), kToAlphaSites, [](GColour pixel) { return pixel.AlphaFromBlue(); });
}

int FAlphaImage::ConvertToGray() {
  if (!GetBitmap()) return 0;
  return ConvertPixels(*GetBitmap(), kToGraySites, GreyOf);
}

int FAlphaImage::Soften(FRect area) {
  if (!GdiPlusAvailable() || !GetBitmap()) return 0;
  // The area is both operand and result, so a copy is passed to keep the operand intact while the
  // result is written.
  area.SetToIntersection(GetRect(), FRect(area));
  if (area.IsUndefined() || area.IsEmpty()) return 0;
  // Only the clipped area is locked. Rows and columns below count from its corner, and pixels just
  // outside it don't take part as neighbours.
  LockedPixels pixels(*GetBitmap(), area, kReadWrite, kSoftenSites, false);
  if (!pixels.IsLocked()) return 0;
  const int width = pixels.GetWidth();
  const int height = pixels.GetHeight();
  // The snapshot is packed, four bytes a pixel with no gaps between rows, which is why before can
  // be indexed by y * width + x. Rows of the locked bitmap may lie further apart, so they are
  // copied one by one.
  const DWORD rowBytes = 4u * static_cast<DWORD>(width);
  // Every pixel is smoothed from the values before the pass.
  FVirtual snapshot(rowBytes, static_cast<DWORD>(height));
  if (!snapshot.GetBlock()) return 0;
  for (int y = 0; y < height; ++y) std::memcpy(snapshot.GetBlock() + y * rowBytes, pixels.Row(y), rowBytes);
  const auto* before = reinterpret_cast<const ARGB*>(snapshot.GetBlock());
  // GColour::SetAlphaFromNeighbours over the area, its edges cut the same way, in one sweep: the
  // soft shapes of a start soften a million pixels.
  for (int y = 0; y < height; ++y) {
    ARGB* row = pixels.Row(y);
    // At an edge the missing neighbours are left out of the sum, yet the division stays by 9, so
    // edges fade. A corner of a fully opaque area sums to 4 * 255 = 1020, is cut to 935 and ends
    // at 103.
    const int top = y > 0 ? y - 1 : 0;
    const int bottom = y + 1 < height ? y + 1 : y;
    for (int x = 0; x < width; ++x) {
      const ARGB value = before[y * width + x];
      // A fully transparent pixel stays so, and softening never spreads a shape outwards.
      if ((value >> 24) == 0) continue;
      const int left = x > 0 ? x - 1 : 0;
      const int right = x + 1 < width ? x + 1 : x;
      int sum = 0;
      for (int j = top; j <= bottom; ++j) {
        const ARGB* line = before + j * width;
        for (int i = left; i <= right; ++i) sum += static_cast<int>(line[i] >> 24);
      }
      // Only a pixel whose nine values are all 255 keeps full opacity; other sums lose a twelfth.
      // With one transparent neighbour, 2040 becomes 1870, and the opacity is 207 where a plain
      // average would give 226.
      if (sum < 9 * 255) sum = sum * 11 / 12;
      // The colour bits are kept and only the opacity changes. The sum is at most 9 * 255, so the
      // quotient fits the top byte.
      row[x] = (value & 0x00FFFFFFu) | static_cast<ARGB>(sum / 9) << 24;
    }
  }
  return pixels.Unlock();
}

int FAlphaImage::PaintBitmapAt(const GBitmap* source, FRect destination, FRect sourceRect) {
  return PaintInto(*this, source, destination, sourceRect, "AlphaImg:PaintBtmp2:E001A", "AlphaImg:PaintBtmp2:E001B",
                   true);
}

int FAlphaImage::PaintBitmapScaled(const GBitmap* source) {
  if (!source) return 0;
  // Both start at zero, so a failed query leaves an empty source rectangle.
  UINT width = 0;
  UINT height = 0;
  GdipGetImageWidth(source->GetNative(), &width);
  GdipGetImageHeight(source->GetNative(), &height);
  // The whole source fills the whole image; its proportions are kept only if the two shapes agree.
  return PaintInto(*this, source, GetRect(), FRect(0, 0, static_cast<LONG>(width), static_cast<LONG>(height)),
                   "AlphaImg:PaintBtmp1:E001A", "AlphaImg:PaintBtmp1:E001B", false);
}

int FAlphaImage::DrawTinted(CDC* dc, const FPoint& topLeft, const FRect& source, COLORREF colour) const {
  if (!GdiPlusAvailable() || !GetBitmap()) return 0;
  // Tested after the checks above, so a null device context is reported only when there is GDI+
  // and something to draw.
  if (!dc) {
    ReportLogic("AlphaImg:Draw2:E001", CString());
    return 0;
  }
  const GImageAttributes attributes(colour);
  const GpStatus status = DrawThrough(*GetBitmap(), dc, topLeft, source, attributes);
  if (status == Ok) return 1;
  // The rectangle reported is the destination: top left (10, 20) with a source of 30 by 40 gives
  // (10, 20, 40, 60).
  ReportSystem("AlphaImg:Draw2:E003",
               StrJoin(StrDescribeImage(this), StrTraceInt(status), StrTracePointer(dc->GetSafeHdc()),
                       StrDescribeRect(FRect(topLeft.x, topLeft.y, topLeft.x + source.Size().x,
                                             topLeft.y + source.Size().y))));
  return 0;
}

int FAlphaImage::DrawTintedWhole(CDC* dc, const FPoint& topLeft, COLORREF colour) const {
  return DrawTinted(dc, topLeft, GetRect(), colour);
}

int FAlphaImage::DrawTintedAlpha(CDC* dc, const FPoint& topLeft, const FRect& source,
                                 const FPlusContext* context) const {
  if (!GdiPlusAvailable() || !GetBitmap() || !context) return 0;
  if (!dc) {
    ReportLogic("AlphaImg:Draw3:E001", CString());
    return 0;
  }
  // The tint comes from the context's pen, where DrawTinted is handed a COLORREF, which has no
  // opacity of its own.
  const GImageAttributes attributes(context->GetPenFColour());
  const GpStatus status = DrawThrough(*GetBitmap(), dc, topLeft, source, attributes);
  if (status == Ok) return 1;
  // Running out of memory gets its own kind of report, but the caller sees 0 either way.
  if (status == OutOfMemory) {
    ReportMemory("AlphaImg:Draw3:E003A", StrDescribeImage(this));
  } else {
    ReportSystem("AlphaImg:Draw3:E003B", StrJoin(StrDescribeImage(this), StrTraceInt(status)));
  }
  return 0;
}

CString FAlphaImage::ReportImage(const CString& title) {
  if (!GetBitmap()) return CString();
  // The conversion overwrites pixels, so it works on a clone and this image keeps its own.
  const std::unique_ptr<GBitmap> copy(GetBitmap()->Clone());
  if (!copy || !ConvertPixels(*copy, kReportSites, GreyOf)) return CString();
  // The copy is declared first and so outlives grey. As grey is a plain FImage, the call below
  // reaches the base class's report and doesn't come back here.
  FImage grey(copy.get(), CString());
  return grey.FImage::ReportImage(title);
}
