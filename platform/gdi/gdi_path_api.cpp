// The path calls and ArcTo.
#include "platform/gdi/api_support.h"
#include "platform/gdi/gdi.h"

using namespace platform::gdi;

namespace {

// Records the call before making it, so a call the device context then refuses is recorded as
// well. The method's bool becomes the BOOL that the callers return.
BOOL PathCall(HDC dc, const char* name, bool (DeviceContext::*call)()) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    Record(c, name, {});
    return (c.*call)() ? TRUE : FALSE;
  });
}

}  // namespace

BOOL BeginPath(HDC dc) { return PathCall(dc, "BeginPath", &DeviceContext::BeginPath); }
BOOL EndPath(HDC dc) { return PathCall(dc, "EndPath", &DeviceContext::EndPath); }
BOOL CloseFigure(HDC dc) { return PathCall(dc, "CloseFigure", &DeviceContext::CloseFigure); }
BOOL StrokePath(HDC dc) { return PathCall(dc, "StrokePath", &DeviceContext::StrokePath); }
BOOL FillPath(HDC dc) { return PathCall(dc, "FillPath", &DeviceContext::FillPath); }

// The eight coordinates are recorded as the program gave them, before the context draws, whatever
// the result.
BOOL ArcTo(HDC dc, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    Record(c, "ArcTo", {l, t, r, b, x1, y1, x2, y2});
    return c.ArcTo(l, t, r, b, x1, y1, x2, y2) ? TRUE : FALSE;
  });
}
