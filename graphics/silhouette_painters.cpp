// The builders of the painted silhouette kinds and their painters: each member drawn nine times
// larger in one bit, then reduced bicubically into its square of the strip.
#include <cmath>
#include <memory>

#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "geo/angle.h"
#include "graphics/dc_selection.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/locked_pixels.h"
#include "graphics/monochrome.h"
#include "graphics/polygon.h"
#include "graphics/shape.h"
#include "graphics/silhouette_drawing.h"
#include "graphics/silhouette_set.h"
#include "platform/gdiplus/gdiplus.h"

namespace {

constexpr int kExpansion = 9;
// The disc and ring end this far short of the drawing's right and bottom edges.
constexpr int kDiscInset = 8;
constexpr double kChuteStart = -0.31415926535;
constexpr double kChuteEnd = -2.82743338815;

// Draws the silhouette into a one-bit drawing of nine times the side, reduces it into the
// member's square, and copies it unreduced into the report strip when there is one.
template <typename Silhouette>
void PaintMember(FSilhouetteSet& set, int side, GBitmap* reportStrip, const char* site, Silhouette silhouette) {
  const int expanded = kExpansion * side;
  FMonochromeBitmap drawing;
  drawing.Create(expanded, expanded);
  {
    FMonochromeDC dc(&drawing, FPoint(0, 0), TRUE);
    silhouette(&dc, expanded);
  }
  const GBitmap copy(&drawing);
  const FRect member = set.GetSourceRect(side);
  set.PaintBitmapAt(&copy, member, FRect(0, 0, expanded, expanded));
  if (!reportStrip || !copy.GetNative()) return;
  GpGraphics* graphics = nullptr;
  GpStatus status = GdipGetImageGraphicsContext(reportStrip->GetNative(), &graphics);
  if (status == Ok) {
    status = GdipDrawImagePointRectI(graphics, copy.GetNative(), kExpansion * member.left, 0, 0, 0, expanded, expanded,
                                     UnitPixel);
    GdipDeleteGraphics(graphics);
  }
  if (status != Ok) ReportSystem(site, StrPicturedStatus(status));
}

}  // namespace

void FillSilhouetteTriangle(CDC* dc, double c, const FAngle& apex, double back) {
  const double angles[3] = {apex.GetValue(), FAngle(apex.GetValue() + back).GetValue(),
                            FAngle(apex.GetValue() - back).GetValue()};
  FPolygon triangle(3);
  for (int k = 0; k < 3; ++k) {
    triangle.SetPoint(k, FPoint::FromDoubles(c + c * std::cos(angles[k]), c - c * std::sin(angles[k])));
  }
  triangle.Fill(dc, 0);
}

void FSilhouetteSet::BuildPainted(Painter painter) {
  if (!MakeStrip()) return;
  // The unreduced drawings side by side, for the image reports only: nine times the strip, tens
  // of megabytes for the disc, and most of the build's time when made for nothing.
  const FPoint size = GetSize();
  std::unique_ptr<GBitmap> reportStrip;
  if (SilhouetteTableReportsOn())
    reportStrip =
        std::make_unique<GBitmap>(kExpansion * size.x, kExpansion * size.y, PixelFormat32bppARGB, 0xFFFFFF, 255);
  const FIntegerList sides = sizes_;
  for (int i = 0; i < sides.GetCount(); ++i) {
    const int side = sides.GetValueAt(i);
    GBitmap* report = reportStrip.get();
    switch (painter) {
      case Painter::kArrow: PaintTriangle(side, FAngle(0.0), kSilhouetteBackAngle, report); break;
      case Painter::kArrow34: PaintTriangle(side, FAngle(0.0), kSilhouetteBackAngle34, report); break;
      case Painter::kCairn: PaintTriangle(side, FAngle(kSilhouetteUp), kSilhouetteBackAngle, report); break;
      case Painter::kDisc: PaintDisc(side, report); break;
      case Painter::kRing: PaintRing(side, report); break;
      case Painter::kChute: PaintChute(side, report); break;
    }
  }
  ConvertToAlpha();
  ReportBuild(reportStrip.get());
}

void FSilhouetteSet::PaintTriangle(int side, const FAngle& apex, double back, GBitmap* reportStrip) {
  PaintMember(*this, side, reportStrip, "SlhuetSet:PntDisc:E001",
              [&](CDC* dc, int expanded) { FillSilhouetteTriangle(dc, expanded * 0.5, apex, back); });
}

void FSilhouetteSet::PaintDisc(int side, GBitmap* reportStrip) {
  PaintMember(*this, side, reportStrip, "SlhuetSet:PntDisc:E001", [](CDC* dc, int expanded) {
    FDCSelection tools(dc);
    tools.SelectSolidBrush(0);
    tools.SelectPen(PS_SOLID, 1, 0);
    dc->Ellipse(0, 0, expanded - kDiscInset, expanded - kDiscInset);
  });
}

void FSilhouetteSet::PaintRing(int side, GBitmap* reportStrip) {
  PaintMember(*this, side, reportStrip, "SlhuetSet:PntRng:E001", [](CDC* dc, int expanded) {
    FDCSelection tools(dc);
    tools.SelectStock(NULL_BRUSH);
    tools.SelectPen(PS_SOLID, kExpansion, 0);
    dc->Ellipse(0, 0, expanded - kDiscInset, expanded - kDiscInset);
  });
}

void FSilhouetteSet::PaintChute(int side, GBitmap* reportStrip) {
  PaintMember(*this, side, reportStrip, "SlhuetSet:PntChute:E001", [side](CDC* dc, int expanded) {
    const FRect box(0, 0, expanded, expanded);
    FArc canopy(box, kChuteStart, kChuteEnd, FALSE);
    canopy.Fill(dc, 0);
    const FPoint s = canopy.GetStart();
    const FPoint t = canopy.GetEnd();
    const int width = kExpansion * std::max(side / 10, 1);
    const int k = (width + kExpansion) / 2;
    const FPoint foot(expanded / 2, expanded);
    const FPoint middle(RoundedIntegerDivision(s.x + t.x, 2, FALSE), RoundedIntegerDivision(s.y + t.y, 2, FALSE));
    FDCSelection tools(dc);
    tools.SelectPen(PS_SOLID, width, 0);
    for (const FPoint& from : {FPoint(s.x - k, s.y), middle, FPoint(t.x + k, t.y)}) {
      dc->MoveTo(from.x, from.y);
      dc->LineTo(foot.x, foot.y);
    }
  });
}
