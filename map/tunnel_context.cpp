/*
 * Paints the two pieces of a tunnel, an arch at an end of a line and a tube along it. Each is
 * drawn in black with a white core on a white GDI+ bitmap, made into an alpha mask and painted in
 * the wanted colour at its place on the device. The arch is drawn enlarged, turned to the
 * direction of the line and reduced by the mask, while the tube is drawn at its final size with
 * smoothing. A drawing call that fails is reported under its own site name and makes the method
 * return FALSE.
 */
#include "map/tunnel_context.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/dword_option.h"
#include "foundation/integer_list.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "graphics/alpha_image.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/image.h"
#include "graphics/polyline.h"
#include "graphics/string_ids.h"
#include "map/string_ids.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

namespace {

constexpr LONG kArchScale = 9;
// The arch's mask is reduced by 8, not 9: it comes out a little larger than the tuple says.
constexpr LONG kArchReduction = 8;
constexpr ARGB kOpaqueWhite = 0xFFFFFFFFu;
constexpr DWORD kFlatCap = 0;
constexpr DWORD kRoundCap = 2;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

bool ReportsOn(const char* kind) {
  // Both options must be set, the one for the context and the one for the kind of picture.
  return FFlagOption("REPORTS,Image,0,context").IsSet() && FFlagOption(CString("REPORTS,Image,0,") + kind).IsSet();
}

void ReportStatus(const char* site, GpStatus status) { ReportSystem(site, StrTraceInt(static_cast<int>(status))); }

void ReportCopy(const GBitmap& bitmap, const char* kind, UINT nameId) {
  // Tested first, so the copy of the bitmap is made only when it will be reported.
  if (!ReportsOn(kind)) return;
  FImage copy(&bitmap, CString());
  copy.ReportImage(StrLoad(nameId));
}

void ReportMask(FAlphaImage& mask) {
  if (ReportsOn("alpha")) mask.ReportImage(StrLoad(kIdsAlphaWord));
}

// The matrix the step makes of the identity set as the graphics' world transform; a failure is
// reported at the site of building or of setting it.
template <class Build>
bool SetTransform(GGraphics& graphics, Build build, const char* buildSite, const char* setSite) {
  GMatrix matrix;
  GpStatus status = matrix.GetLastStatus();
  // The step runs only on a matrix that was constructed properly. Otherwise the constructor's
  // status is the one reported.
  if (status == Ok) status = build(matrix.GetNative());
  if (status != Ok) {
    ReportStatus(buildSite, status);
    return false;
  }
  status = graphics.Keep(GdipSetWorldTransform(graphics.GetNative(), matrix.GetNative()));
  if (status != Ok) {
    ReportStatus(setSite, status);
    return false;
  }
  return true;
}

// Halves round away from zero, 2.5 to 3 and -2.5 to -3, so a line and its mirror image give
// matching results.
LONG Round(double value) { return static_cast<LONG>(std::lround(value)); }

}  // namespace

// The side is the rectangle's diagonal, so the square can hold the rectangle about its centre at
// any angle. For a = 2 and c = 0 the width is 2, the rectangle 18 by 18 and the diagonal about
// 25.46. That rounds to 25, is raised to 26 so as not to fall short, and then to 27 to be odd.
FArchGeometry MakeArchGeometry(LONG a, LONG c) {
  FArchGeometry arch;
  arch.width = a / 2 + 1 + c;
  arch.rectWidth = kArchScale * arch.width;
  arch.rectHeight = kArchScale * a;
  const double diagonal = std::hypot(static_cast<double>(arch.rectWidth), static_cast<double>(arch.rectHeight));
  arch.side = Round(diagonal);
  if (arch.side < diagonal) ++arch.side;
  // An odd side has a true middle pixel: with 27 it is number 13, with 13 pixels on either side.
  if (arch.side % 2 == 0) ++arch.side;
  return arch;
}

FPoint LastPixelBefore(const FPoint& from, const FPoint& to) {
  const LONG dx = to.x - from.x;
  const LONG dy = to.y - from.y;
  const LONG steps = std::max(std::labs(dx), std::labs(dy));
  if (steps == 0) return to;
  const double k = static_cast<double>(steps - 1) / steps;
  return FPoint(from.x + Round(dx * k), from.y + Round(dy * k));
}

FTunnelContext::FTunnelContext(const ROroContext& context) : ROroContext(context, nullptr, nullptr, nullptr) {}

BOOL FTunnelContext::DrawArch(const FPolyline* polyline, BOOL atStart, COLORREF colour) {
  if (!polyline || polyline->GetCount() < 1) return FALSE;
  FStringList tuples;
  tuples.SplitNested(kArchTable, TRUE, TRUE);
  const int step = GetScaleStep(0);
  // A scale step without a tuple means that no arch is drawn at this scale. That counts as
  // success, unlike a missing line.
  if (step < 0 || step >= tuples.GetCount()) return TRUE;
  const FIntegerList tuple = FIntegerList::FromText(tuples.GetAt(step));
  // The tuple holds the width of the band, the width of its core and the length of its straight
  // part. A width of 4 is drawn 36 pixels wide and comes out of the reduction at 4.5.
  const LONG a = tuple.GetValueAt(0), b = tuple.GetValueAt(1), c = tuple.GetValueAt(2);
  const FArchGeometry arch = MakeArchGeometry(a, c);
  const LONG n = arch.side;
  if (n <= 0) {
    ReportLogic("TnlCntxt:DrwArch:E001", StrJoin(StrTraceInt(step), CString(kArchTable)));
    return FALSE;
  }
  const LONG centre = n / 2;

  // The arch lying on its side: a band from the left ending in a half circle at the centre.
  const GBitmap flat(n, n, PixelFormat24bppRGB, kWhite, 255);
  {
    GGraphics graphics(&flat);
    // The flat cap closes the band on the left. The round cap adds a half circle of half the pen's
    // width beyond the centre.
    const GPen outer(kBlack, kArchScale * a, kFlatCap, kRoundCap);
    GpStatus status = graphics.Keep(
        GdipDrawLineI(graphics.GetNative(), outer.GetNative(), centre - kArchScale * c, centre, centre, centre));
    if (status != Ok) {
      ReportStatus("TnlCntxt:DrwArch:E002A", status);
      return FALSE;
    }
    // A core of no width is no core (a pen of width 0 would still draw a pixel).
    if (b > 0) {
      // The core lies on the same line as the band, so a wall of equal thickness remains: widths 4
      // and 2 are drawn as 36 and 18, leaving 9 pixels on each side.
      const GPen core(kWhite, kArchScale * b, kFlatCap, kRoundCap);
      status = graphics.Keep(
          GdipDrawLineI(graphics.GetNative(), core.GetNative(), centre - kArchScale * c, centre, centre, centre));
      if (status != Ok) {
        ReportStatus("TnlCntxt:DrwArch:E002B", status);
        return FALSE;
      }
    }
  }
  ReportCopy(flat, "exp", kIdsArchWord);

  // Turned about the centre so that its rounded end faces out of the line.
  const GBitmap turned(n, n, PixelFormat32bppARGB, static_cast<COLORREF>(-1), 255);
  {
    GGraphics graphics(&turned);
    // The turned square leaves corners of this bitmap uncovered, and they must be as white as the
    // background of the arch.
    GpStatus status = graphics.Clear(kOpaqueWhite);
    if (status != Ok) {
      ReportStatus("TnlCntxt:DrwArch:E003", status);
      return FALSE;
    }
    const int last = polyline->GetCount() - 1;
    // The neighbour of the end point gives the direction. The limits keep the index valid for a
    // line of one point, where both points are the same and the angle is 0.
    const FPoint inner = polyline->GetPoint(atStart ? std::min(1, last) : std::max(last - 1, 0));
    const FPoint end = polyline->GetPoint(atStart ? 0 : last);
    // Pixel y grows downwards and GDI+ turns clockwise for positive angles, so the two agree: an
    // end straight below its neighbour gives 90 degrees, and the arch points down.
    const double degrees = std::atan2(static_cast<double>(end.y - inner.y), static_cast<double>(end.x - inner.x)) *
                           180 / 3.1415926535;
    const auto rotate = [&](GpMatrix* matrix) {
      // The half circle has its centre at the pivot, so it stays in the middle of the bitmap at
      // any angle. The offset below relies on that.
      return GdipRotateMatrixAt(matrix, static_cast<REAL>(degrees), static_cast<REAL>(centre), static_cast<REAL>(centre),
                                MatrixOrderAppend);
    };
    if (!SetTransform(graphics, rotate, "TnlCntxt:DrwArch:E004A", "TnlCntxt:DrwArch:E004B")) return FALSE;
    status = graphics.Keep(GdipDrawImageI(graphics.GetNative(), flat.GetNative(), 0, 0));
    if (status != Ok) {
      ReportStatus("TnlCntxt:DrwArch:E005", status);
      return FALSE;
    }
  }
  ReportCopy(turned, "exp", kIdsRotatedWord);

  FAlphaImage mask(&turned, kArchReduction);
  ReportMask(mask);
  const int last = polyline->GetCount() - 1;
  // At the far end the arch sits one pixel before the last point, at the start on the first point
  // itself.
  const FPoint anchor =
      atStart ? polyline->GetPoint(0) : LastPixelBefore(polyline->GetPoint(std::max(last - 1, 0)), polyline->GetPoint(last));
  // The middle of the bitmap as it lies in the reduced mask. A side of 27 has its centre at 13,
  // and 13 / 8 rounds to 2, so the mask starts 2 pixels left of and above the anchor.
  const LONG offset = Round(static_cast<double>(centre) / kArchReduction);
  return mask.DrawTintedWhole(GetDC(), FPoint(anchor.x - offset, anchor.y - offset), colour) != 0;
}

BOOL FTunnelContext::DrawTube(const FPolyline* polyline, COLORREF colour) {
  if (!polyline || polyline->GetCount() < 2) return FALSE;
  const LONG width = GetWidth(TRUE);
  if (width < 1) return FALSE;
  FRect area = polyline->GetBounds();
  // The pen reaches half its width to either side of the line, so the bounds of the points alone
  // would cut the tube off.
  area.Inflate(width);
  const GBitmap drawing(area.right - area.left, area.bottom - area.top, PixelFormat24bppRGB, kWhite, 255);
  {
    GGraphics graphics(&drawing);
    // Work on a copy: the core's ends move.
    std::vector<GpPoint> points;
    for (int i = 0; i < polyline->GetCount(); ++i) {
      const FPoint p = polyline->GetPoint(i);
      points.push_back(GpPoint{static_cast<INT>(p.x), static_cast<INT>(p.y)});
    }
    const INT count = static_cast<INT>(points.size());
    const auto shift = [&](GpMatrix* matrix) {
      // The points keep their device coordinates and the transform moves the corner of the area to
      // the origin. With a left bound of 100 and a width of 5 the area starts at 95, so x = 100 is
      // drawn at 5.
      return GdipTranslateMatrix(matrix, static_cast<REAL>(-area.left), static_cast<REAL>(-area.top), MatrixOrderAppend);
    };
    if (!SetTransform(graphics, shift, "TnlCntxt:DrwTube:E001A", "TnlCntxt:DrwTube:E001B")) return FALSE;
    GpStatus status = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    if (status != Ok) {
      ReportStatus("TnlCntxt:DrwTube:E001C", status);
      return FALSE;
    }
    const GPen edges(kBlack, width, kFlatCap, kFlatCap);
    status = graphics.Keep(GdipDrawLinesI(graphics.GetNative(), edges.GetNative(), points.data(), count));
    if (status != Ok) {
      ReportStatus("TnlCntxt:DrwTube:E002A", status);
      return FALSE;
    }
    // The core leaves a wall of one pixel on each side, so a width of 5 has a core of 3. Widths 1
    // and 2 have no room for one and stay solid.
    if (width - 2 >= 1) {
      // The core runs a segment's length past either end, so the tube stays open there.
      const GpPoint first = points[0], second = points[1];
      // All four points are copied before the ends move. In a line of two points the one before
      // the last is the first, which the next assignment overwrites.
      const GpPoint last = points[points.size() - 1], before = points[points.size() - 2];
      // Mirrors the second point in the first: with (10, 0) and (14, 0) the core starts at (6, 0).
      points.front() = GpPoint{2 * first.X - second.X, 2 * first.Y - second.Y};
      points.back() = GpPoint{2 * last.X - before.X, 2 * last.Y - before.Y};
      const GPen core(kWhite, width - 2, kFlatCap, kFlatCap);
      status = graphics.Keep(GdipDrawLinesI(graphics.GetNative(), core.GetNative(), points.data(), count));
      if (status != Ok) {
        ReportStatus("TnlCntxt:DrwTube:E002B", status);
        return FALSE;
      }
    }
  }
  // The drawing itself serves as the picture the mask is made of.
  if (!drawing.GetNative()) return FALSE;
  ReportCopy(drawing, "gray", kIdsTubeWord);
  // A reduction of 1 keeps the size, since the smoothing was already done by the drawing.
  FAlphaImage mask(&drawing, 1);
  ReportMask(mask);
  return mask.DrawTintedWhole(GetDC(), FPoint(area.left, area.top), colour) != 0;
}
