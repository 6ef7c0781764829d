// Circles and arcs drawn anti-aliased through GDI+.
#include "foundation/colour.h"
#include "foundation/reporting.h"
#include "geo/angle.h"
#include "geo/dec_circle.h"
#include "geo/geometry_constants.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/rect_plus_drawing.h"
#include "graphics/shape.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

void FCircle::DrawPlus(CDC* dc, COLORREF colour, int width, int alpha, int dash) const {
  EllipsePlus(rect_, dc, kNoColour, colour, width, alpha, dash);
}

// GDI+ counts degrees clockwise from the x axis, so the sign is turned as radians become degrees:
// a start of pi / 2 gives -90.
float FArc::GetPlusStartDegrees() const {
  return static_cast<float>(-(FAngle::FromPixelLine(GetStartRadius()).GetValue()) * 180 / kPi);
}

// The sign is turned as for the start, so both describe the same direction: a sweep of pi gives
// -180.
float FArc::GetPlusSweepDegrees() const {
  return static_cast<float>(-(FDecArc::FromPixelArc(rect_, start_, end_).GetSweepRadians()) * 180 / kPi);
}

void FArc::DrawPlus(CDC* dc, COLORREF colour, int width, int alpha, int dash) const {
  // These cases return silently, before any GDI+ object is made.
  if (!dc || IsUndefined() || colour == kNoColour || width < 1 || !GdiPlusAvailable()) return;
  GGraphics graphics(dc);
  const GpStatus smoothing = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  GPen pen(colour, width);
  // Only the low byte of alpha counts: 0x180 gives 128, while 0x1FF counts as 255 and leaves the
  // pen as constructed.
  if ((alpha & 0xFF) != 255) pen.SetColour(colour, static_cast<BYTE>(alpha & 0xFF));
  if (dash != 0) pen.SetDashStyle(dash);
  // GDI+ takes a width and height, not the right and bottom edges. A smoothing failure does not
  // stop the arc; its status is only added to the report if drawing fails.
  const GpStatus status =
      graphics.Keep(GdipDrawArcI(graphics.GetNative(), pen.GetNative(), rect_.left, rect_.top, rect_.right - rect_.left,
                                 rect_.bottom - rect_.top, GetPlusStartDegrees(), GetPlusSweepDegrees()));
  if (status != Ok) ReportSystem("Arc:DrawPlus:E001", StrJoin(StrTraceInt(smoothing), StrTraceInt(status)));
}
