/*
 * Makes GDI regions from shapes, with logical coordinates turned into device units first. The list
 * and copy constructors start from the empty region, because CombineRgn needs an existing region
 * to write its result into.
 */
#include "graphics/region.h"

#include "graphics/polygon.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"

namespace {

// The rectangle's corners in device units of the DC.
FRect DeviceRect(const FRect& rect, CDC* dc) {
  // The conversion works in place on a copy and treats the rectangle as two points, its opposite
  // corners.
  FRect device(rect);
  ::LPtoDP(dc->m_hAttribDC, reinterpret_cast<POINT*>(static_cast<RECT*>(&device)), 2);
  return device;
}

}  // namespace

FRegion::FRegion() {
  const RECT empty{-1, -1, -1, -1};
  CreateRectRgnIndirect(&empty);
}

FRegion::FRegion(const FRect& rect, CDC* dc) {
  if (!dc) return;
  const FRect device = DeviceRect(rect, dc);
  CreateRectRgnIndirect(&device);
}

FRegion::FRegion(const FCircle& circle, CDC* dc) {
  if (!dc) return;
  const FRect device = DeviceRect(circle.GetRect(), dc);
  CreateEllipticRgnIndirect(&device);
}

FRegion::FRegion(const FRegionList& regions, int mode) : FRegion() {
  if (!HasRegion()) return;
  for (POSITION pos = regions.GetHeadPosition(); pos;) {
    // The list stores CObject pointers as void, so the way back has to pass through CObject too.
    const auto* region = static_cast<const FRegion*>(static_cast<const CObject*>(regions.GetNext(pos)));
    // The region is both first source and destination, so each result feeds the next step.
    CombineRgn(this, region, mode);
  }
}

FRegion::FRegion(const FRegion* source) : FRegion() {
  if (HasRegion()) CombineRgn(source, nullptr, RGN_COPY);
}

FRegion::FRegion(const FPolygon& polygon) {
  if (polygon.GetCount() <= 1) return;
  if (!CreatePolygonRgn(polygon.GetPoints(), polygon.GetCount(), ALTERNATE)) {
    if (FApplication* app = GetApplication()) app->ReportSystemError("Rgn:Cstr2:E001", StrDescribePolyline(polygon));
  }
}

FRegion::FRegion(const FPolyline& polyline, CDC* dc) {
  FPolygon device(polyline);
  device.LPtoDP(dc);
  CreatePolygonRgn(device.GetPoints(), device.GetCount(), ALTERNATE);
}
