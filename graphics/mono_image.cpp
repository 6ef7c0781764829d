/*
 * Copies a monochrome bitmap into a GDI+ image and draws it on a DC with its two colours remapped.
 * The constructor hands the copy to the base class, and an early return there adopts none. Shade
 * then builds a remap table for each call, so one image can be drawn in different colours and
 * opacities without its pixels changing.
 */
#include "graphics/mono_image.h"

#include "foundation/decimal.h"
#include "foundation/point.h"
#include "foundation/reporting.h"
#include "graphics/bitmap.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/gdiplus_graphics.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr ARGB kOpaqueWhite = 0xFFFFFFFFu;
constexpr ARGB kClearWhite = 0x00FFFFFFu;
constexpr ARGB kOpaqueBlack = 0xFF000000u;

}  // namespace

FMonoImage::FMonoImage(const FBitmap* source) {
  if (!GdiPlusAvailable()) return;
  if (FBitmap::IsNull(source)) {
    ReportLogic("MonoImg:Cstr:E001", source ? source->Describe() : CString());
    return;
  }
  auto* bitmap = new GBitmap(static_cast<const CBitmap*>(source));
  if (!bitmap) {
    ReportSystem("MonoImg:Cstr:E002", source->Describe());
    return;
  }
  AdoptBitmap(bitmap);
}

int FMonoImage::Shade(CDC* dc, const FPoint& topLeft, COLORREF colour, BYTE opacity) const {
  if (!GdiPlusAvailable() || !GetBitmap()) return 0;
  if (!dc) {
    ReportLogic("MonoImg:Shade:E001", CString());
    return 0;
  }
  const FPoint size = GetSize();
  GpImageAttributes* attributes = nullptr;
  GdipCreateImageAttributes(&attributes);
  // The remap matches whole ARGB values, alpha included, so a white or black that is not fully
  // opaque keeps its own colour.
  const ColorMap map[2] = {{kOpaqueWhite, kClearWhite}, {kOpaqueBlack, MakeARGB(colour, opacity)}};
  GpStatus status = GdipSetImageAttributesRemapTable(attributes, ColorAdjustTypeBitmap, TRUE, 2, map);
  if (status != Ok) {
    if (attributes) GdipDisposeImageAttributes(attributes);
    ReportSystem("MonoImg:Shade:E003",
                 FDecimal::FromUnsigned(static_cast<DWORD>(status), 0, CString(), "9999999990").GetString("9999999990"));
    return 0;
  }
  GpGraphics* graphics = nullptr;
  GdipCreateFromHDC(dc->GetSafeHdc(), &graphics);
  // Source and destination rectangles have the same size, so the image is not scaled. If no
  // graphics could be made, the pointer is still null and this call's status carries the failure.
  status = GdipDrawImageRectRectI(graphics, GetBitmap()->GetNative(), topLeft.x, topLeft.y, size.x, size.y, 0, 0, size.x,
                                  size.y, UnitPixel, attributes, nullptr, nullptr);
  if (graphics) GdipDeleteGraphics(graphics);
  // Needs no null check, unlike graphics: the remap above succeeded, so the attributes exist.
  GdipDisposeImageAttributes(attributes);
  if (status == Ok) return 1;
  if (status == OutOfMemory) {
    ReportMemory("MonoImg:Shade:E004A", StrDescribeImage(this));
  } else {
    ReportSystem("MonoImg:Shade:E004B", StrJoin(StrTraceInt(status), StrDescribeImage(this)));
  }
  return 0;
}
