// Text images made: the lines drawn large in a monochrome bitmap, slanted or turned on a white
// drawing, then reduced into the mask.
#include "graphics/text_image.h"

#include <algorithm>

#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "geo/angle.h"
#include "graphics/draw_font.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/mono_image.h"
#include "graphics/monochrome.h"
#include "graphics/rect_text.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

namespace {

constexpr ARGB kOpaqueWhite = 0xFFFFFFFFu;

// Report tags for the steps that can fail. Slanted and turned images have a set each, so a report
// tells both the step and the kind of image.
struct WideSites {
  const char* clear;
  const char* matrix;
  const char* transform;
  const char* draw;
};

constexpr WideSites kSlantedSites{"TxtImg:Cstr1:E001", "TxtImg:Cstr1:E002A", "TxtImg:Cstr1:E002B",
                                  "TxtImg:Cstr1:E003"};
constexpr WideSites kTurnedSites{"TxtImg:Cstr2:E001", "TxtImg:Cstr2:E002A", "TxtImg:Cstr2:E002B",
                                 "TxtImg:Cstr2:E003"};

// A null list counts as an empty one.
bool HasLines(const FStringList* lines) { return lines && !lines->IsEmpty(); }

CString Detail(GpStatus status, const FRect& wide, const FStringList* lines) {
  return StrJoin(StrTraceInt(status), StrDescribeRect(wide), StrDescribeStringListOrNull(lines));
}

// A white drawing of the rectangle's size whose graphics carries the matrix; null after a
// report. The graphics is handed out for the drawing of the text.
std::unique_ptr<GBitmap> MakeWide(const FRect& wide, GMatrix& matrix, GpStatus matrixStatus, const WideSites& sites,
                                  const FStringList* lines, std::unique_ptr<GGraphics>* graphics) {
  // A rectangle without width or height gives null before a bitmap is tried, with no report from
  // here.
  const FPoint size = wide.Size();
  if (size.x <= 0 || size.y <= 0) return nullptr;
  auto bitmap = std::make_unique<GBitmap>(size.x, size.y, PixelFormat32bppARGB, static_cast<COLORREF>(-1), 0);
  // The size is read back from the bitmap itself, so a graphics is built only on one that has
  // pixels.
  const FPoint made = bitmap->GetSize();
  if (made.x <= 0 || made.y <= 0) return nullptr;
  *graphics = std::make_unique<GGraphics>(bitmap.get());
  // The ground must be white before the text is drawn, since the areas the slanted or turned block
  // leaves uncovered have to end up transparent in the mask.
  GpStatus status = (*graphics)->Clear(kOpaqueWhite);
  if (status != Ok) {
    ReportSystem(sites.clear, Detail(status, wide, lines));
    return nullptr;
  }
  // This is the caller's result of building the matrix. A matrix that failed must not become the
  // transform, or the text would be drawn in the wrong shape.
  if (matrixStatus != Ok) {
    ReportSystem(sites.matrix, Detail(matrixStatus, wide, lines));
    return nullptr;
  }
  // From here on the caller draws in upright coordinates and the graphics slants or turns them.
  status = GdipSetWorldTransform((*graphics)->GetNative(), matrix.GetNative());
  if (status != Ok) {
    ReportSystem(sites.transform, Detail(status, wide, lines));
    return nullptr;
  }
  return bitmap;
}

}  // namespace

FTextImage::FTextImage(const FStringList* lines, FDrawFont* font, const FPoint& spacing, float shear, BOOL zoom,
                       DWORD textFlags) {
  // The later steps need lines, a font and GDI+, so when one is absent the image stays empty
  // before anything can report.
  if (!HasLines(lines) || !font || !GdiPlusAvailable()) return;
  const std::unique_ptr<FMonoImage> expanded = MakeExpanded(lines, font, spacing, textFlags);
  if (!expanded) return;
  // GetShearedExtent widens by this same pitch, which keeps the image's size equal to the extent
  // worked out beforehand.
  const std::unique_ptr<GBitmap> wide = MakeSlanted(*expanded, shear, GetLinePitch(font, spacing), lines);
  if (wide) ReduceExpanded(wide.get(), font, zoom);
}

// The fourth argument picks the constructor: an FAngle turns, a float slants. No line pitch is
// needed here, because the block is turned in one piece.
FTextImage::FTextImage(const FStringList* lines, FDrawFont* font, const FPoint& spacing, const FAngle& angle,
                       BOOL zoom, DWORD textFlags) {
  if (!HasLines(lines) || !font || !GdiPlusAvailable()) return;
  const std::unique_ptr<FMonoImage> expanded = MakeExpanded(lines, font, spacing, textFlags);
  if (!expanded) return;
  const std::unique_ptr<GBitmap> wide = MakeTurned(*expanded, angle, lines);
  if (wide) ReduceExpanded(wide.get(), font, zoom);
}

std::unique_ptr<FMonoImage> FTextImage::MakeExpanded(const FStringList* lines, FDrawFont* font,
                                                     const FPoint& spacing, DWORD textFlags) {
  if (!HasLines(lines) || !font) return nullptr;
  // Measured with the large font and enlarged gaps that the drawing below uses, so bitmap and text
  // agree in size.
  const SIZE extent = GetExpandedExtent(lines, font, spacing);
  const FRect area(0, 0, extent.cx, extent.cy);
  // Spacing is given in final pixels: (1, 2) becomes (8, 16) here and shrinks back in the
  // reduction. The factor must equal kExpansion, by which the extents are worked out.
  const FPoint gaps = spacing.Times(8);
  FMonochromeBitmap mask;
  if (mask.Create(extent.cx, extent.cy)) {
    // The DC lives only in this block, so it has let go of the mask before the mask is copied
    // below.
    FMonochromeDC dc(&mask, FPoint(0, 0), TRUE);
    CFont* large = font->GetLargeFont();
    // Null when the DC has no handle or the selection failed; then there is nothing to put back.
    const HGDIOBJ before = dc.GetSafeHdc() ? ::SelectObject(dc, static_cast<HFONT>(*large)) : nullptr;
    DrawLinesIn(area, &dc, lines, RGB(0, 0, 0), gaps.x, gaps.y, textFlags);
    if (before) ::SelectObject(dc, before);
  }
  // A bitmap that could not be made was reported by its own creation; its copy is not tried.
  std::unique_ptr<FMonoImage> expanded;
  if (!FBitmap::IsNull(&mask)) expanded = std::make_unique<FMonoImage>(&mask);
  if (!expanded || !expanded->GetBitmap()) {
    // The leading number tells which half failed: 0 when the mask is missing, 1 when the mask
    // exists but its copy does not.
    ReportSystem("TxtImg:MkeXpnd:E001", StrJoin(StrTraceInt(FBitmap::IsNull(&mask) ? 0 : 1), StrDescribeRect(area),
                                                StrDescribeStringListOrNull(lines)));
    return nullptr;
  }
  return expanded;
}

std::unique_ptr<GBitmap> FTextImage::MakeSlanted(const FImage& expanded, float shear, LONG pitch,
                                                 const FStringList* lines) {
  const FPoint size = expanded.GetSize();
  const FRect text(0, 0, size.x, size.y);
  const FRect wide = text.WidenBySlant(shear, pitch);
  GMatrix matrix;
  // A matrix that could not be set up passes on its own status, which MakeWide then reports in
  // place of the shear's.
  const GpStatus sheared = matrix.GetLastStatus() == Ok
                               ? GdipShearMatrix(matrix.GetNative(), shear, 0, MatrixOrderAppend)
                               : matrix.GetLastStatus();
  std::unique_ptr<GGraphics> graphics;
  std::unique_ptr<GBitmap> bitmap = MakeWide(wide, matrix, sheared, kSlantedSites, lines, &graphics);
  if (!bitmap) return nullptr;
  // The left side of the widened rectangle is negative for a negative factor. With 40 columns,
  // factor -0.2 and pitch 96 the slant is 19.2, so left is -19, the drawing is 59 wide and the
  // first row starts at 0 + 19 + 1 = 20.
  const FPoint origin(text.left - wide.left + 1, text.top - wide.top);
  // A pitch below one pixel (a negative line gap) would never end the bands: one band then.
  const LONG band = pitch >= 1 ? pitch : std::max<LONG>(size.y, 1);
  for (LONG y = 0; y < size.y; y += band) {
    // The last band takes what is left: 100 rows in bands of 48 give 48, 48 and 4.
    const LONG rows = std::min<LONG>(band, size.y - y);
    // Source and target move down by the same y, so the bands join without a gap and the shear
    // runs on from one to the next.
    const GpStatus status = GdipDrawImagePointRectI(graphics->GetNative(), expanded.GetBitmap()->GetNative(),
                                                    origin.x, origin.y + y, 0, y, size.x, rows, UnitPixel);
    if (status != Ok) {
      ReportSystem(kSlantedSites.draw, StrJoin(StrTraceInt(status), StrTraceLong(y), StrDescribeRect(wide),
                                               StrDescribeStringListOrNull(lines)));
      return nullptr;
    }
  }
  return bitmap;
}

std::unique_ptr<GBitmap> FTextImage::MakeTurned(const FImage& expanded, const FAngle& angle,
                                                const FStringList* lines) {
  const FPoint size = expanded.GetSize();
  const FRect text(0, 0, size.x, size.y);
  const FRect wide = GetTurnedBounds(text, angle);
  // Where the text's top-left corner lies in the drawing. It is both the drawing position and the
  // centre of rotation, so the two must stay the same point. A 40 by 20 block turned by a quarter
  // has bounds (0, -40, 20, 0), hence the corner (0, 40): the block is placed at the bottom edge
  // and swings up into view.
  const FPoint corner(text.left - wide.left, text.top - wide.top);
  GMatrix matrix;
  const GpStatus turned = matrix.GetLastStatus() == Ok
                              ? GdipRotateMatrixAt(matrix.GetNative(), angle.GetClockwiseDegrees(),
                                                   static_cast<REAL>(corner.x), static_cast<REAL>(corner.y),
                                                   MatrixOrderAppend)
                              : matrix.GetLastStatus();
  std::unique_ptr<GGraphics> graphics;
  std::unique_ptr<GBitmap> bitmap = MakeWide(wide, matrix, turned, kTurnedSites, lines, &graphics);
  if (!bitmap) return nullptr;
  const GpStatus status =
      GdipDrawImageI(graphics->GetNative(), expanded.GetBitmap()->GetNative(), corner.x, corner.y);
  if (status != Ok) {
    ReportSystem(kTurnedSites.draw, Detail(status, wide, lines));
    return nullptr;
  }
  return bitmap;
}

// Each step runs only if the one before succeeded: a white opaque bitmap of the final size, the
// wide drawing scaled into it, then the grey levels turned into opacity. The size comes from
// GetReducedSize, as in the extents, so 800 by 96 gives 100 by 12 without zoom.
void FTextImage::ReduceExpanded(const GBitmap* wide, FDrawFont* font, BOOL zoom) {
  if (!wide) return;
  const FPoint size = GetReducedSize(wide->GetSize(), font, zoom);
  if (MakeBitmap(size.x, size.y, static_cast<COLORREF>(-1), 255) && PaintBitmapScaled(wide)) ConvertToAlpha();
}
