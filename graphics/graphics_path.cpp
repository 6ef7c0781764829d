/*
 * Builds GDI+ paths from plain or rounded rectangles and strokes a band along one side of them.
 * The rounded figure is split into eight pieces, and the index of a refused piece becomes a letter
 * in the reported site. Failures while building are kept in the path's status; those while drawing
 * are only reported.
 */
#include "graphics/graphics_path.h"

#include "foundation/colour.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_pen.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

GGraphicsPath::GGraphicsPath(DWORD flags) : flags_(flags) { lastStatus_ = GdipCreatePath(FillModeAlternate, &native_); }

GGraphicsPath::GGraphicsPath(const FRect& rect, DWORD flags) : GGraphicsPath(flags) {
  if (flags & 2) {
    AddRoundRect(rect);
  } else {
    AddRect(rect);
  }
}

GGraphicsPath::~GGraphicsPath() {
  if (native_) GdipDeletePath(native_);
}

void GGraphicsPath::AddRect(const FRect& rect) {
  // GDI+ takes a width and a height instead of the far corner: (5, 6) to (15, 10) is passed as 10
  // by 4.
  const GpStatus status =
      Keep(GdipAddPathRectangleI(native_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
  if (status != Ok) ReportSystem("GphcsPth:AddRect:E001", StrJoin(StrTraceInt(status), StrDescribeRect(rect)));
}

void GGraphicsPath::AddRoundRect(const FRect& rect) {
  // Taken from the rectangle as given, before the copy is shrunk.
  const LONG e = rect.GetCornerSize();
  FRect work(rect);
  work.Grow(-1, -1);
  const int failed = AddRoundPieces(work, e);
  if (failed >= 0) {
    ReportSystem(RoundPieceSite("GphcsPth:AddRnd:E001", failed),
                 StrJoin(StrTraceInt(lastStatus_), StrTraceInt(e), StrDescribeRect(work)));
  }
}

int GGraphicsPath::AddRoundPieces(const FRect& work, LONG radius) {
  const LONG l = work.left, t = work.top, r = work.right, b = work.bottom, e = radius, d = 2 * radius;
  struct Piece {
    bool arc;
    LONG a, b, c, d;
    REAL start;
  };
  // Each piece starts where the one before ended. For (0, 0) to (100, 50) and radius 5, the top
  // edge ends at (95, 0); the arc in the 10 by 10 box at (90, 0) starts there at 270 degrees and
  // ends at (100, 5), where the right edge begins. The last arc returns to (5, 0).
  const Piece pieces[] = {
      {false, l + e, t, r - e, t, 0}, {true, r - d, t, d, d, 270},  {false, r, t + e, r, b - e, 0},
      {true, r - d, b - d, d, d, 0},  {false, r - e, b, l + e, b, 0}, {true, l, b - d, d, d, 90},
      {false, l, b - e, l, t + e, 0}, {true, l, t, d, d, 180},
  };
  for (int i = 0; i < 8; ++i) {
    const Piece& p = pieces[i];
    const GpStatus status = Keep(p.arc ? GdipAddPathArcI(native_, p.a, p.b, p.c, p.d, p.start, 90)
                                       : GdipAddPathLineI(native_, p.a, p.b, p.c, p.d));
    // The pieces before the refused one stay in the path.
    if (status != Ok) return i;
  }
  return -1;
}

CString RoundPieceSite(const char* prefix, int piece) {
  CString site(prefix);
  // Piece 2 turns "GphcsPth:AddRnd:E001" into "GphcsPth:AddRnd:E001C".
  site += static_cast<char>('A' + piece);
  return site;
}

void GGraphicsPath::DrawOutside(const CDC* dc, const FColour& colour, int width) const {
  // A pen straddles the path, so it is made twice as wide and the compound array below keeps one
  // half: width 3 gives a pen of 6, of which 0 to 0.5 paints 3.
  GPen pen(colour.GetRGB(), 2 * width);
  auto report = [&](const char* site, GpStatus status) {
    ReportSystem(site, StrJoin(StrDescribeColour(colour), StrTraceInt(width), StrTraceInt(status)));
  };
  const REAL band[] = {0.0f, 0.5f};
  GpStatus status = GdipSetPenCompoundArray(pen.GetNative(), band, 2);
  if (status != Ok) return report("GphcsPth:DrwOutsd:E001", status);
  GGraphics graphics(dc);
  status = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  if (status != Ok) return report("GphcsPth:DrwOutsd:E002", status);
  status = graphics.Keep(GdipDrawPath(graphics.GetNative(), pen.GetNative(), native_));
  if (status != Ok) report("GphcsPth:DrwOutsd:E003", status);
}
