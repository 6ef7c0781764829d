// The image drawn onto device contexts and into other images. Every GDI+ object is made for
// the one call and deleted on every path.
#include <cmath>
#include <new>

#include "foundation/colour.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "geo/angle.h"
#include "graphics/alpha_image.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/image.h"
#include "graphics/image_attributes.h"
#include "graphics/plus_context.h"
#include "graphics/rect_plus_drawing.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "platform/gdi/cdc.h"

namespace {

// Both ends count, channel by channel: (250, 250, 250) is keyed out, (250, 250, 200) is drawn.
constexpr COLORREF kNearWhiteLow = RGB(240, 240, 240);
constexpr COLORREF kNearWhiteHigh = RGB(255, 255, 255);
// Slightly below pi, so the sine in PaintPulse is not negative for any column.
constexpr double kPulsePi = 3.1415926535;

CString DescribeTurn(GpStatus status, const FRect& source, const FRect& destination, const FAngle& angle) {
  return StrJoin(StrTraceInt(status), StrDescribeRect(source), StrDescribeRect(destination), StrDescribeAngle(angle));
}

// Turned drawing on a graphics made by the caller; the sites differ by the target.
int DrawTurned(GGraphics& graphics, const GBitmap& bitmap, const FRect& source, const FRect& destination,
               const FAngle& angle, const char* transformSite, const char* drawSite) {
  // The world transform does the turning, so both rectangles are passed on unturned. It must be
  // set before the drawing and is not undone, as each caller's graphics ends with its call.
  GMatrix matrix(destination, angle);
  GpStatus status = graphics.Keep(GdipSetWorldTransform(graphics.GetNative(), matrix.GetNative()));
  if (status != Ok) {
    ReportSystem(transformSite, DescribeTurn(status, source, destination, angle));
    return 0;
  }
  status = DrawImageSection(graphics, bitmap, source, destination, nullptr);
  if (status != Ok) {
    ReportSystem(drawSite, DescribeTurn(status, source, destination, angle));
    return 0;
  }
  return 1;
}

}  // namespace

int FImage::Draw(CDC* dc, const FRect& destination) const {
  if (!GdiPlusAvailable() || !bitmap_) return 0;
  // Both tests come before a graphics is made, so a refused call leaves the device context alone.
  if (!RectWithinCoordinateLimits(GetRect()) || !RectWithinCoordinateLimits(destination)) return 0;
  GGraphics graphics(dc);
  graphics.SetSmoothShrink();
  // GDI+ takes a corner with a width and height, not two corners: left 10 and right 110 become x
  // 10 and width 100.
  const GpStatus status = graphics.Keep(GdipDrawImageRectI(graphics.GetNative(), bitmap_->GetNative(), destination.left,
                                                           destination.top, destination.right - destination.left,
                                                           destination.bottom - destination.top));
  if (status == Ok) return 1;
  ReportSystem("Img:Draw0:E001", StrJoin(StrTraceInt(status), StrDescribeImage(this), StrDescribeRect(destination)));
  return 0;
}

int FImage::DrawSection(CDC* dc, const FRect& source, const FRect& destination) const {
  if (!GdiPlusAvailable() || !bitmap_) return 0;
  if (!RectWithinCoordinateLimits(source) || !RectWithinCoordinateLimits(destination)) return 0;
  GGraphics graphics(dc);
  // The null means no image attributes, so no recolouring is asked for.
  return DrawImageSection(graphics, *bitmap_, source, destination, nullptr) == Ok ? 1 : 0;
}

int FImage::DrawSectionKeyed(CDC* dc, const FRect& source, const FRect& destination) const {
  if (!GdiPlusAvailable() || !bitmap_) return 0;
  GImageAttributes attributes(kNearWhiteLow, kNearWhiteHigh);
  // A plain pointer, not a GGraphics, so it has to be deleted by hand once the drawing is done.
  GpGraphics* graphics = nullptr;
  GdipCreateFromHDC(dc ? dc->GetSafeHdc() : nullptr, &graphics);
  // A source from 0 to 16 is passed with width 15 and still stretched over the full destination.
  const GpStatus status = GdipDrawImageRectRectI(
      graphics, bitmap_->GetNative(), destination.left, destination.top, destination.right - destination.left,
      destination.bottom - destination.top, source.left, source.top, source.right - source.left - 1,
      source.bottom - source.top - 1, UnitPixel, attributes.GetNative(), nullptr, nullptr);
  if (graphics) GdipDeleteGraphics(graphics);
  return status == Ok ? 1 : 0;
}

int FImage::DrawRotated(CDC* dc, const FRect& source, const FRect& destination, const FAngle& angle) const {
  if (!GdiPlusAvailable() || !bitmap_) return 0;
  if (!RectWithinCoordinateLimits(source) || !RectWithinCoordinateLimits(destination)) return 0;
  GGraphics graphics(dc);
  return DrawTurned(graphics, *bitmap_, source, destination, angle, "Img:Draw2:E001", "Img:Draw2:E002");
}

int FImage::DrawRotatedInContext(FImage* target, const FRect& source, const FRect& destination,
                                 const FAngle& angle) const {
  if (!GdiPlusAvailable() || !bitmap_) return 0;
  if (!RectWithinCoordinateLimits(source) || !RectWithinCoordinateLimits(destination)) return 0;
  // A null target, or one without bitmap, is reported by this constructor.
  GGraphics graphics(target);
  return DrawTurned(graphics, *bitmap_, source, destination, angle, "Img:Draw3:E001", "Img:Draw3:E002");
}

int FImage::DrawGray(CDC* dc, const FRect& destination, int darkest, int lightest) const {
  if (!GdiPlusAvailable() || !bitmap_) return 0;
  const FRect whole = GetRect();
  if (!RectWithinCoordinateLimits(whole) || !RectWithinCoordinateLimits(destination)) return 0;
  GGraphics graphics(dc);
  graphics.SetSmoothShrink();
  // The matrix works on fractions of 1 and sums three channels, hence 3 × 255 = 765. With darkest
  // 50 and lightest 200, g is 150 / 765 = 0.196 and d is 50 / 255 = 0.196. Pure red then gives
  // 0.392, a grey of 100, and white 0.784, a grey of 200.
  const float g = static_cast<float>(lightest - darkest) / 765.0f;
  const float d = static_cast<float>(darkest) / 255.0f;
  ColorMatrix matrix{};
  // Each output channel receives the same sum, g times red, green and blue plus d from the
  // constant row, which is what makes the result grey.
  for (int in = 0; in < 3; ++in) {
    for (int out = 0; out < 3; ++out) matrix.m[in][out] = g;
    matrix.m[4][in] = d;
  }
  matrix.m[3][3] = 1;
  matrix.m[4][4] = 1;
  // Black asks for no recolouring: the matrix below is the only adjustment.
  GImageAttributes attributes(RGB(0, 0, 0));
  // A refused matrix ends the call, since drawing on would show the image in its own colours.
  GpStatus status = attributes.SetColorMatrix(matrix, ColorAdjustTypeBitmap);
  if (status != Ok) {
    ReportSystem("GImgAtrbs:Draw5:E001", StrJoin(StrTraceInt(status), StrTraceInt(darkest), StrTraceInt(lightest),
                                                 StrTraceFloat(g), StrTraceFloat(d)));
    return 0;
  }
  status = DrawImageSection(graphics, *bitmap_, whole, destination, attributes.GetNative());
  if (status == Ok) return 1;
  ReportSystem("Img:DrwGray:E002", StrJoin(StrTraceInt(status), StrDescribeRect(whole), StrDescribeRect(destination),
                                           StrTraceInt(darkest), StrTraceInt(lightest)));
  return 0;
}

void FImage::PaintPulse(COLORREF colour) {
  FPlusContext context;
  context.PushPenColour(colour);
  const FRect rect = GetRect();
  // A line of no width and full height, moved one pixel right per pass. Without a bitmap the width
  // is 0 and the loop, with its division, never runs.
  FRect line(rect.left, rect.top, rect.left, rect.bottom);
  const LONG width = rect.right - rect.left;
  for (LONG x = 0; x < width; ++x) {
    // For a width of 4 the columns get opacity 0, 180, 255 and 180: clear at the left edge,
    // strongest in the middle.
    const double wave = std::sin(static_cast<double>(x) * kPulsePi / static_cast<double>(width)) * 255.0;
    // Paired with the PopAlpha below, so the opacities do not pile up in the context.
    context.PushAlpha(static_cast<int>(wave) & 0xFF);
    DrawLinePlus(line, this, &context);
    line.OffsetBy(FPoint(1, 0));
    context.PopAlpha();
  }
}

FAlphaImage* FImage::MakeTransparent(COLORREF low, COLORREF high) const {
  if (!GdiPlusAvailable() || !bitmap_) return nullptr;
  const FRect whole = GetRect();
  if (!RectWithinCoordinateLimits(whole)) return nullptr;
  // GetRect starts at (0, 0), so right and bottom are the width and height. The nothrow form lets
  // a failed allocation reach the null test.
  auto* copy = new (std::nothrow) FAlphaImage(whole.right, whole.bottom);
  if (!copy) {
    ReportMemory("Img:GetTrans:E001", StrJoin(StrDescribeColour(FColour(low, 255)), StrDescribeColour(FColour(high, 255)),
                                              StrDescribeImage(this)));
    return nullptr;
  }
  GpStatus status = Ok;
  {
    // This inner block ends the graphics and the attributes before the copy is returned or
    // deleted, so no graphics outlives the bitmap it draws on.
    GGraphics graphics(copy);
    GImageAttributes attributes(low, high);
    // The same rectangle twice means no scaling. Pixels within the range are not painted and keep
    // what the new image held.
    status = DrawImageSection(graphics, *bitmap_, whole, whole, attributes.GetNative());
  }
  if (status == Ok) return copy;
  ReportSystem("Img:GetTrans:E002", StrJoin(StrTraceInt(status), StrDescribeImage(this),
                                            StrDescribeColour(FColour(low, 255)), StrDescribeColour(FColour(high, 255))));
  delete copy;
  return nullptr;
}
