#pragma once
// FTunnelContext: the map context that draws a tunnel of the vector backdrop in its two parts:
// the tube, two thin edges along the line that stay open at both ends, and an arch at each
// tunnel end, a band with a hollow core closed by a half circle facing out of the line. Both
// are drawn black on white in GDI+ bitmaps, turned into alpha masks and painted onto the DC in
// one colour. Arches are drawn nine times their size and reduced by eight, so they come out
// at nine eighths of the scale step's sizes; from scale step 4 on there are none.
//
// With "REPORTS,Image,0,context" set, the working images are written as image reports:
// "exp" the arch and its rotation, "gray" the tube, "alpha" the masks.
#include "graphics/oro_context.h"

class FPolyline;

class FTunnelContext : public ROroContext {
 public:
  // Per scale step from step 0: (outer band width, core width, length of the straight part).
  static constexpr const char* kArchTable = "(7,3,2),(7,3,2),(5,3,1),(3,0,1)";

  // A copy of the context, its DC and stacks included.
  explicit FTunnelContext(const ROroContext& context);

  // The arch at the polyline's first (or last) point in the colour; false on failure, true
  // (nothing drawn) at a scale step without arch.
  BOOL DrawArch(const FPolyline* polyline, BOOL atStart, COLORREF colour);
  // The tube of the polyline at the context's (zoomed) width; false when nothing was drawn.
  BOOL DrawTube(const FPolyline* polyline, COLORREF colour);
};

// The arch's working sizes for one tuple: the width W = a / 2 + 1 + c, the working rectangle
// 9W by 9a, and the side of the square the rectangle turns in (the odd side at least its
// diagonal).
struct FArchGeometry {
  LONG width = 0;
  LONG rectWidth = 0;
  LONG rectHeight = 0;
  LONG side = 0;
};
FArchGeometry MakeArchGeometry(LONG a, LONG c);
// The last pixel a line from the first point towards the second covers before it: a DDA walk's
// last step short of the end (the end itself for a segment of no length).
FPoint LastPixelBefore(const FPoint& from, const FPoint& to);
