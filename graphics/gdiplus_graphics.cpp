/*
 * Wraps a GDI+ graphics made on a device context or an image, and deletes it at the end if the
 * creation succeeded. The creation status is stored directly; the interpolation, clip and drawing
 * calls then go through Keep, which records failures only, so an Ok result never hides an earlier
 * refusal.
 */
#include "graphics/gdiplus_graphics.h"

#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/oro_context.h"
#include "graphics/application.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "platform/gdi/cdc.h"

BOOL GdiPlusAvailable() {
  const FApplication* app = GetApplication();
  return app && app->GdiPlusStarted();
}

GGraphics::GGraphics(const ROroContext* context, DWORD antialias) {
  const CDC* dc = context ? context->GetDC() : nullptr;
  // GDI+ is called even without a device context, so that lastStatus_ holds its own failure code
  // before the report.
  lastStatus_ = GdipCreateFromHDC(dc ? dc->GetSafeHdc() : nullptr, &native_);
  if (!dc) {
    ReportSystem("GGphcs:Cstr1:E001", StrJoin(StrTraceHex(antialias), StrDescribeMapContext(context)));
    return;
  }
  // Only the lowest bit of the flags is tested; the others have no effect here.
  if (antialias & 1) SetSmoothingMode(SmoothingModeAntiAlias);
}

GGraphics::GGraphics(const CDC* dc) {
  lastStatus_ = GdipCreateFromHDC(dc ? dc->GetSafeHdc() : nullptr, &native_);
  if (!dc) ReportSystem("GGphcs:Cstr2:E001", CString());
}

GGraphics::GGraphics(const GBitmap* bitmap) {
  // The bitmap must be dereferenced for its handle, so a null one is refused before the call and
  // the status is set by hand.
  if (!bitmap) {
    lastStatus_ = InvalidParameter;
    ReportSystem("GGphcs:Cstr3:E001", CString());
    return;
  }
  lastStatus_ = GdipGetImageGraphicsContext(bitmap->GetNative(), &native_);
}

GGraphics::GGraphics(GpImage* image) { lastStatus_ = GdipGetImageGraphicsContext(image, &native_); }

GGraphics::~GGraphics() {
  if (native_) GdipDeleteGraphics(native_);
}

void* GGraphics::operator new(std::size_t size) noexcept { return GdipAlloc(size); }

void GGraphics::operator delete(void* block) { GdipFree(block); }

void GGraphics::SetSmoothShrink() {
  GpInterpolationMode previous = InterpolationModeDefault;
  // The earlier mode is read only for the report, with -1 standing for one that could not be read.
  const int before = GdipGetInterpolationMode(native_, &previous) == Ok ? previous : -1;
  const GpStatus status = Keep(GdipSetInterpolationMode(native_, InterpolationModeHighQualityBicubic));
  if (status != Ok) {
    ReportSystem("GGphcs:SetSmthShrnk:E001", StrJoin(StrTraceInt(InterpolationModeHighQualityBicubic),
                                                     StrTraceInt(before), StrTraceInt(status)));
  }
}

FRect GGraphics::GetVisibleClipRect() const {
  GRect bounds;
  // GRect derives from GpRect, so GDI+ fills it in place; it is then turned from width and height
  // into corners.
  const GpStatus status = Keep(GdipGetVisibleClipBoundsI(native_, &bounds));
  if (status != Ok) {
    ReportSystem("GGphcs:GetVisClipRect:E001", StrTraceInt(status));
    return FRect();
  }
  return bounds.GetFRect();
}

CString StrDescribeGGraphics(const GGraphics& graphics) { return StrDescribeRect(graphics.GetVisibleClipRect()); }

CString StrDescribeGGraphicsOrNull(const GGraphics* graphics) {
  return graphics ? StrDescribeGGraphics(*graphics) : StrDescribeNull();
}

GpStatus DrawImageSection(const GGraphics& graphics, const GBitmap& bitmap, const FRect& source,
                          const FRect& destination, const GpImageAttributes* attributes) {
  // GDI+ wants sizes where the rectangles hold corners: (10,20 - 30,50) is passed as 10, 20, 20,
  // 30. When source and destination sizes differ the image is scaled with the graphics'
  // interpolation mode. The last two arguments mean no abort callback and no data for it.
  return graphics.Keep(GdipDrawImageRectRectI(
      graphics.GetNative(), bitmap.GetNative(), destination.left, destination.top, destination.right - destination.left,
      destination.bottom - destination.top, source.left, source.top, source.right - source.left,
      source.bottom - source.top, UnitPixel, attributes, nullptr, nullptr));
}
