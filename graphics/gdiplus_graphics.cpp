#include "graphics/gdiplus_graphics.h"

#include "foundation/reporting.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/rect.h"
#include "map/oro_context.h"
#include "messages/application.h"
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
  LastStatus = GdipCreateFromHDC(dc ? dc->GetSafeHdc() : nullptr, &Native);
  if (!dc) {
    ReportSystem("GGphcs:Cstr1:E001", StrJoin(StrTraceHex(antialias), StrDescribeMapContext(context)));
    return;
  }
  if (antialias & 1) SetSmoothingMode(SmoothingModeAntiAlias);
}

GGraphics::GGraphics(const CDC* dc) {
  LastStatus = GdipCreateFromHDC(dc ? dc->GetSafeHdc() : nullptr, &Native);
  if (!dc) ReportSystem("GGphcs:Cstr2:E001", CString());
}

GGraphics::GGraphics(const GBitmap* bitmap) {
  if (!bitmap) {
    LastStatus = InvalidParameter;
    ReportSystem("GGphcs:Cstr3:E001", CString());
    return;
  }
  LastStatus = GdipGetImageGraphicsContext(bitmap->GetNative(), &Native);
}

GGraphics::GGraphics(GpImage* image) { LastStatus = GdipGetImageGraphicsContext(image, &Native); }

GGraphics::~GGraphics() {
  if (Native) GdipDeleteGraphics(Native);
}

void* GGraphics::operator new(std::size_t size) noexcept { return GdipAlloc(size); }

void GGraphics::operator delete(void* block) { GdipFree(block); }

void GGraphics::SetSmoothShrink() {
  GpInterpolationMode previous = InterpolationModeDefault;
  const int before = GdipGetInterpolationMode(Native, &previous) == Ok ? previous : -1;
  const GpStatus status = Keep(GdipSetInterpolationMode(Native, InterpolationModeHighQualityBicubic));
  if (status != Ok) {
    ReportSystem("GGphcs:SetSmthShrnk:E001", StrJoin(StrTraceInt(InterpolationModeHighQualityBicubic),
                                                     StrTraceInt(before), StrTraceInt(status)));
  }
}

FRect GGraphics::GetVisibleClipRect() const {
  GRect bounds;
  const GpStatus status = Keep(GdipGetVisibleClipBoundsI(Native, &bounds));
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
