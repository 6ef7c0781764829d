// The region calls and the clipping of device contexts.
#include <vector>

#include "platform/gdi/api_support.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/polygon_fill.h"
#include "platform/gdi/shape_geometry.h"

using namespace platform::gdi;

namespace {

// Wraps the region in a new table object; its handle stays valid until DeleteObject.
HRGN AddRegion(Region region) {
  return static_cast<HRGN>(ObjectTable::Instance().Add(std::make_shared<RegionObject>(std::move(region))));
}

std::shared_ptr<RegionObject> FindRegion(HRGN region) { return FindObject<RegionObject>(region, OBJ_REGION); }

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return AddRegion(Region::FromRect(left, top, right, bottom));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return AddRegion(EllipseRegion(left, top, right, bottom));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
  return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  return AddRegion(RoundRectRegion(left, top, right, bottom, width, height));
}

// A fill mode other than WINDING is taken as ALTERNATE.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 2) return nullptr;
  return AddRegion(FillPolygon(std::span<const POINT>(points, static_cast<std::size_t>(count)), fillMode == WINDING));
}

// The polygons lie one after another in points: counts of 3 and 4 take points 0 to 2 and 3 to 6.
// The caller must supply as many points as the counts add up to.
HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode) {
  if (!points || !counts || polygons < 1) return nullptr;
  std::vector<std::vector<POINT>> contours;
  const POINT* p = points;
  for (int i = 0; i < polygons; ++i) {
    // A negative count would move the pointer backwards, so the call fails before a region is
    // made. A zero count adds an empty contour.
    if (counts[i] < 0) return nullptr;
    contours.emplace_back(p, p + counts[i]);
    p += counts[i];
  }
  return AddRegion(FillPolygons(contours, fillMode == WINDING));
}

// Returns the kind of the result, or ERROR with dest unchanged when a handle or the mode is
// invalid.
int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode) {
  auto d = FindRegion(dest);
  if (!d || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  // A null source counts as an empty region.
  auto regionOf = [](HRGN h, Region& out) {
    if (!h) return true;
    auto r = FindRegion(h);
    if (!r) return false;
    out = r->region;
    return true;
  };
  // The sources are copied before dest is written, so dest may also be one of them.
  Region a;
  Region b;
  // RGN_COPY does not look at source2, so even an invalid handle there does no harm.
  if (!regionOf(source1, a) || (mode != RGN_COPY && !regionOf(source2, b))) return ERROR;
  d->region = a.Combined(b, mode);
  return d->region.Kind();
}

// Replaces the contents under the same handle.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  auto r = FindRegion(region);
  if (!r) return FALSE;
  r->region = Region::FromRect(left, top, right, bottom);
  return TRUE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto ra = FindRegion(a);
  auto rb = FindRegion(b);
  // ERROR is 0, the same as FALSE, so a bad handle reads as unequal.
  if (!ra || !rb) return ERROR;
  return ra->region == rb->region ? TRUE : FALSE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
  auto r = FindRegion(region);
  if (!r) return ERROR;
  r->region.Offset(dx, dy);
  return r->region.Kind();
}

// An empty region still succeeds and returns its kind, which differs from ERROR.
int GetRgnBox(HRGN region, LPRECT box) {
  auto r = FindRegion(region);
  if (!r || !box) return ERROR;
  *box = r->region.Box();
  return r->region.Kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
  auto r = FindRegion(region);
  return r && r->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  auto r = FindRegion(region);
  return r && rect && r->region.Intersects(*rect) ? TRUE : FALSE;
}

namespace {

// Shared by the fill, paint and invert calls. The region and brush are resolved before recording,
// so a call with a bad handle leaves no record.
BOOL PaintRegion(HDC dc, const char* name, HRGN region, HBRUSH brush, DWORD rop) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    auto r = FindRegion(region);
    if (!r) return FALSE;
    std::shared_ptr<Brush> b;
    // Inverting uses the destination alone, so b stays null and is passed on as such. Otherwise a
    // null handle means the brush selected in the context.
    if (rop != DSTINVERT) {
      b = brush ? FindObject<Brush>(brush, OBJ_BRUSH) : c.State().brush.shared();
      if (!b) return FALSE;
    }
    const RECT box = r->region.Box();
    Record(c, name, {box.left, box.top, box.right, box.bottom});
    return c.FillRegion(r->region, b.get(), rop) ? TRUE : FALSE;
  });
}

}  // namespace

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  // Must be refused here, since PaintRegion would take a null brush as the selected one.
  if (!brush) return FALSE;
  return PaintRegion(dc, "FillRgn", region, brush, PATCOPY);
}
BOOL PaintRgn(HDC dc, HRGN region) { return PaintRegion(dc, "PaintRgn", region, nullptr, 0); }
BOOL InvertRgn(HDC dc, HRGN region) { return PaintRegion(dc, "InvertRgn", region, nullptr, DSTINVERT); }

// Unlike PaintRegion, this never falls back to the selected brush; an invalid handle fails.
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    auto r = FindRegion(region);
    auto b = FindObject<Brush>(brush, OBJ_BRUSH);
    if (!r || !b) return FALSE;
    const RECT box = r->region.Box();
    Record(c, "FrameRgn", {box.left, box.top, box.right, box.bottom, width, height});
    return c.FrameRegion(r->region, b.get(), width, height) ? TRUE : FALSE;
  });
}

// A null region is passed on as a null clip together with the mode, and is recorded as
// SelectClipRgn whatever the mode.
int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
  return WithDC(dc, ERROR, [&](DeviceContext& c) {
    if (!region) {
      Record(c, "SelectClipRgn", {});
      return c.SelectClip(nullptr, mode);
    }
    auto r = FindRegion(region);
    if (!r) return ERROR;
    const RECT box = r->region.Box();
    // SelectClipRgn arrives here with RGN_COPY, so that mode is recorded under its name, even when
    // the program called the extended form.
    Record(c, mode == RGN_COPY ? "SelectClipRgn" : "ExtSelectClipRgn",
           {box.left, box.top, box.right, box.bottom, mode});
    return c.SelectClip(&r->region, mode);
  });
}

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

int GetClipBox(HDC dc, LPRECT box) {
  return WithDC(dc, ERROR, [&](DeviceContext& c) { return c.ClipBox(box); });
}

// Returns 1 with the clip copied into region, 0 with region untouched when no clip is set, and -1
// for a bad region handle.
int GetClipRgn(HDC dc, HRGN region) {
  return WithDC(dc, -1, [&](DeviceContext& c) {
    auto r = FindRegion(region);
    if (!r) return -1;
    if (!c.State().clip) return 0;
    r->region = *c.State().clip;
    return 1;
  });
}

namespace {

int ClipRect(HDC dc, const char* name, int left, int top, int right, int bottom, int mode) {
  return WithDC(dc, ERROR, [&](DeviceContext& c) {
    Record(c, name, {left, top, right, bottom});
    // The record keeps the program's logical coordinates; the clip itself is made in device units.
    const Region r = Region::FromRect(c.ToDeviceRect(RECT{left, top, right, bottom}));
    return c.SelectClip(&r, mode);
  });
}

}  // namespace

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return ClipRect(dc, "IntersectClipRect", left, top, right, bottom, RGN_AND);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  // RGN_DIFF takes the rectangle out of the clip, where RGN_AND above keeps only the overlap.
  return ClipRect(dc, "ExcludeClipRect", left, top, right, bottom, RGN_DIFF);
}

int OffsetClipRgn(HDC dc, int dx, int dy) {
  return WithDC(dc, ERROR, [&](DeviceContext& c) {
    Record(c, "OffsetClipRgn", {dx, dy});
    if (c.State().clip) {
      // The offset is the difference of two mapped points, so the mapping's origin cancels out and
      // its scale remains. If x maps to 2x + 10, a dx of 5 gives 20 - 10 = 10 device units.
      const POINT o = c.ToDevice(0, 0);
      const POINT p = c.ToDevice(dx, dy);
      // Works on a copy, so the current clip is not altered before SelectClip replaces it.
      Region moved = *c.State().clip;
      moved.Offset(p.x - o.x, p.y - o.y);
      return c.SelectClip(&moved, RGN_COPY);
    }
    // With no clip set nothing moves, and the kind of the effective clip is returned.
    return c.EffectiveClip().Kind();
  });
}

BOOL RectVisible(HDC dc, const RECT* rect) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    // Tests the effective clip, so the answer also holds when the program has set no clip of its
    // own. A null rectangle is not visible.
    return rect && c.EffectiveClip().Intersects(c.ToDeviceRect(*rect)) ? TRUE : FALSE;
  });
}

BOOL PtVisible(HDC dc, int x, int y) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    const POINT p = c.ToDevice(x, y);
    return c.EffectiveClip().Contains(p.x, p.y) ? TRUE : FALSE;
  });
}
