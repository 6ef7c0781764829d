// The drawing calls: lines, shapes, pixels, text and block transfers.
#include <cstring>

#include "platform/gdi/api_support.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/line_raster.h"

using namespace platform::gdi;

namespace {

// Flattens the points to x, y pairs in order, so {1,2} and {3,4} become 1, 2, 3, 4. A null array
// gives an empty list whatever count says.
std::vector<long long> PointArgs(const POINT* points, int count) {
  std::vector<long long> args;
  if (!points) return args;
  args.reserve(static_cast<std::size_t>(count) * 2);
  for (int i = 0; i < count; ++i) {
    args.push_back(points[i].x);
    args.push_back(points[i].y);
  }
  return args;
}

// The list is built inside the check, so a context without a log costs no allocation.
void RecordPoints(DeviceContext& c, const char* name, const POINT* points, int count) {
  if (CallLog* log = c.Log()) log->Add(GdiCall{name, PointArgs(points, count), {}});
}

// A negative count means the text ends at its NUL; otherwise exactly count bytes are taken and no
// NUL is needed. "Hello" with 3 gives "Hel" in quotes, and null text gives the same bare pair of
// quotes as an empty string.
std::string Quoted(LPCSTR text, int count) {
  if (!text) return "\"\"";
  const std::size_t n = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
  return "\"" + std::string(text, n) + "\"";
}

}  // namespace

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    // Recorded before the move, so a call that then fails is recorded too. previous is an output
    // and is left out.
    Record(c, "MoveToEx", {x, y});
    return c.MoveTo(x, y, previous) ? TRUE : FALSE;
  });
}

BOOL LineTo(HDC dc, int x, int y) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    Record(c, "LineTo", {x, y});
    return c.LineTo(x, y) ? TRUE : FALSE;
  });
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    RecordPoints(c, "Polyline", points, count);
    return c.Polyline(points, count) ? TRUE : FALSE;
  });
}

BOOL PolylineTo(HDC dc, const POINT* points, DWORD count) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    RecordPoints(c, "PolylineTo", points, static_cast<int>(count));
    return c.PolylineTo(points, static_cast<int>(count)) ? TRUE : FALSE;
  });
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    RecordPoints(c, "Polygon", points, count);
    return c.Polygon(points, count) ? TRUE : FALSE;
  });
}

BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    if (c.Log() && points && counts) {
      int total = 0;
      for (int i = 0; i < polygons; ++i) total += counts[i];
      // With braces this is a list holding one number, the polygon count, not a list of that
      // length. The counts and then the coordinates follow: two triangles give 2, 3, 3 and twelve
      // coordinates, 15 numbers in all.
      std::vector<long long> args{polygons};
      for (int i = 0; i < polygons; ++i) args.push_back(counts[i]);
      const auto pts = PointArgs(points, total);
      args.insert(args.end(), pts.begin(), pts.end());
      c.Log()->Add(GdiCall{"PolyPolygon", std::move(args), {}});
    }
    return c.PolyPolygon(points, counts, polygons) ? TRUE : FALSE;
  });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    Record(c, "Rectangle", {left, top, right, bottom});
    return c.Rectangle(left, top, right, bottom) ? TRUE : FALSE;
  });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    Record(c, "RoundRect", {left, top, right, bottom, width, height});
    return c.RoundRect(left, top, right, bottom, width, height) ? TRUE : FALSE;
  });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    Record(c, "Ellipse", {left, top, right, bottom});
    return c.Ellipse(left, top, right, bottom) ? TRUE : FALSE;
  });
}

namespace {

// Arc, Pie and Chord differ in two arguments. name goes to the log and kind to ArcShape, so a
// caller has to pass a matching pair or the record names another shape than the one drawn.
BOOL ArcCall(HDC dc, const char* name, DeviceContext::ArcKind kind, int l, int t, int r, int b, int x1, int y1, int x2,
             int y2) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    Record(c, name, {l, t, r, b, x1, y1, x2, y2});
    return c.ArcShape(kind, l, t, r, b, x1, y1, x2, y2) ? TRUE : FALSE;
  });
}

}  // namespace

BOOL Arc(HDC dc, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ArcCall(dc, "Arc", DeviceContext::ArcKind::Arc, l, t, r, b, x1, y1, x2, y2);
}
BOOL Pie(HDC dc, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ArcCall(dc, "Pie", DeviceContext::ArcKind::Pie, l, t, r, b, x1, y1, x2, y2);
}
BOOL Chord(HDC dc, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ArcCall(dc, "Chord", DeviceContext::ArcKind::Chord, l, t, r, b, x1, y1, x2, y2);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  return WithDC(dc, 0, [&](DeviceContext& c) {
    // The brush is looked up before the log is touched, so a null rectangle or a failed lookup
    // returns 0 and leaves no record.
    auto b = FindObject<Brush>(brush, OBJ_BRUSH);
    if (!rect || !b) return 0;
    if (c.Log()) {
      const LOGBRUSH& lb = b->Log();
      c.Log()->Add(GdiCall{"FillRect",
                           {rect->left, rect->top, rect->right, rect->bottom, static_cast<long long>(lb.lbStyle),
                            static_cast<long long>(lb.lbColor)},
                           {}});
    }
    return c.FillRect(*rect, b.get()) ? 1 : 0;
  });
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  return WithDC(dc, 0, [&](DeviceContext& c) {
    auto b = FindObject<Brush>(brush, OBJ_BRUSH);
    if (!rect || !b) return 0;
    if (c.Log()) {
      c.Log()->Add(GdiCall{"FrameRect",
                           {rect->left, rect->top, rect->right, rect->bottom, static_cast<long long>(b->Log().lbColor)},
                           {}});
    }
    return c.FrameRect(*rect, b.get()) ? 1 : 0;
  });
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    // The record reads through rect, so the null test has to come first.
    if (!rect) return FALSE;
    Record(c, "InvertRect", {rect->left, rect->top, rect->right, rect->bottom});
    return c.InvertRect(*rect) ? TRUE : FALSE;
  });
}

BOOL LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data) {
  if (!proc) return FALSE;
  // A clip that is meant to cut nothing. The limits are halved so that its width still fits an
  // int: 1073741823 - (-1073741824) = 2147483647. No device context takes part here, so the call
  // is not logged.
  const RECT everywhere{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
  RasterLine(x1, y1, x2, y2, everywhere, [&](int x, int y, int) { proc(x, y, data); });
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  return WithDC(dc, CLR_INVALID, [&](DeviceContext& c) {
    Record(c, "SetPixel", {x, y, static_cast<long long>(colour)});
    return c.SetPixel(x, y, colour);
  });
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour) {
  // Goes through SetPixel, so the log shows this call as a SetPixel. CLR_INVALID is the one result
  // that counts as failure.
  return SetPixel(dc, x, y, colour) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  // Reading a pixel leaves no record; the same holds for the extent, metrics and face queries
  // below.
  return WithDC(dc, CLR_INVALID, [&](DeviceContext& c) { return c.GetPixel(x, y); });
}

// Text.

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    Record(c, "TextOut", {x, y}, Quoted(text, count));
    // Calls the context's ExtTextOut, not the API function of that name, which would log the text
    // a second time as another call.
    return c.ExtTextOut(x, y, 0, nullptr, text, count, nullptr) ? TRUE : FALSE;
  });
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    if (c.Log()) {
      // x, y and options, then the rectangle if there is one. A record thus has three numbers or
      // seven, which tells the two cases apart.
      std::vector<long long> args{x, y, static_cast<long long>(options)};
      if (rect) args.insert(args.end(), {rect->left, rect->top, rect->right, rect->bottom});
      c.Log()->Add(GdiCall{"ExtTextOut", std::move(args), Quoted(text, static_cast<int>(count))});
    }
    return c.ExtTextOut(x, y, options, rect, text ? text : "", static_cast<int>(count), dx) ? TRUE : FALSE;
  });
}

int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  // A null kept makes this the plain call. Both forms are logged as DrawText, so the log does not
  // tell them apart.
  return DrawKeptText(dc, text, count, rect, format, nullptr);
}

int DrawKeptText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format, platform::gdi::KeptLine* kept) {
  return WithDC(dc, 0, [&](DeviceContext& c) {
    // The context gets rect as writable, so recording first keeps the rectangle as the caller gave
    // it. With a null rect there is nothing to read and the record is skipped, but the call still
    // goes on to the context.
    if (rect)
      Record(c, "DrawText", {rect->left, rect->top, rect->right, rect->bottom, static_cast<long long>(format)},
             Quoted(text, count));
    return c.DrawText(text, count, rect, format, kept);
  });
}

int DrawShadowedText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format, COLORREF shadow, int offset) {
  return DrawKeptShadowedText(dc, text, count, rect, format, shadow, offset, nullptr);
}

int DrawKeptShadowedText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format, COLORREF shadow, int offset,
                         platform::gdi::KeptLine* kept) {
  return WithDC(dc, 0, [&](DeviceContext& c) {
    if (rect)
      Record(c, "DrawShadowedText",
             {rect->left, rect->top, rect->right, rect->bottom, static_cast<long long>(format),
              static_cast<long long>(shadow), offset},
             Quoted(text, count));
    return c.DrawShadowedText(text, count, rect, format, shadow, offset, kept);
  });
}

BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, SIZE* size) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    // count has to be a real length here: -1 does not mean NUL-terminated as it does in Quoted. On
    // failure size is not written. Null text is measured as an empty string.
    if (!size || count < 0) return FALSE;
    *size = c.TextExtent(text ? text : "", text ? count : 0);
    return TRUE;
  });
}

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, SIZE* size) {
  return GetTextExtentPoint32(dc, text, count, size);
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) { return c.GetTextMetrics(metrics) ? TRUE : FALSE; });
}

int GetTextFace(HDC dc, int size, LPSTR face) {
  return WithDC(dc, 0, [&](DeviceContext& c) {
    if (!c.State().font) return 0;
    const char* name = c.State().font->Log().lfFaceName;
    const int length = static_cast<int>(std::strlen(name));
    // A null buffer asks for the room needed, terminator included: "Arial" gives 6. The copy below
    // returns its count without the terminator.
    if (!face) return length + 1;
    if (size <= 0) return 0;
    // One byte is held back for the terminator: with size 4, "Arial" is cut to "Ari" and 3 is
    // returned. size is at least 1 here, so n cannot go negative.
    const int n = std::min(length, size - 1);
    std::memcpy(face, name, static_cast<std::size_t>(n));
    face[n] = '\0';
    return n;
  });
}

// Block transfers.

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh, DWORD rop) {
  return WithDC(dest, FALSE, [&](DeviceContext& c) {
    Record(c, "StretchBlt", {x, y, width, height, sx, sy, sw, sh, static_cast<long long>(rop)});
    // A null source is allowed, for raster operations that read none, and reaches the context as a
    // null pointer. A handle that finds no context fails the call instead of being treated as
    // absent.
    auto src = source ? FindDC(source) : nullptr;
    if (source && !src) return FALSE;
    return c.StretchBlt(x, y, width, height, src.get(), sx, sy, sw, sh, rop) ? TRUE : FALSE;
  });
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
  return WithDC(dest, FALSE, [&](DeviceContext& c) {
    Record(c, "BitBlt", {x, y, width, height, sx, sy, static_cast<long long>(rop)});
    auto src = source ? FindDC(source) : nullptr;
    if (source && !src) return FALSE;
    // The source rectangle has the destination's size in the source's own units.
    int sw = width;
    int sh = height;
    // With MM_TEXT on both sides a unit is a pixel, so width and height serve as they are.
    // Otherwise the size goes to destination pixels and back to source units: 100 destination
    // pixels over a source with 2 pixels to the unit give sw = 50.
    if (src && (src->State().mapMode != MM_TEXT || c.State().mapMode != MM_TEXT)) {
      const RECT d = c.ToDeviceRect(RECT{x, y, x + width, y + height});
      const POINT o = src->ToDevice(sx, sy);
      // The start makes the same trip through pixels as the end, so the subtraction cancels the
      // source's origin and leaves a pure length.
      const POINT a = src->ToLogical(o.x, o.y);
      const POINT b = src->ToLogical(o.x + (d.right - d.left), o.y + (d.bottom - d.top));
      sw = b.x - a.x;
      sh = b.y - a.y;
    }
    return c.StretchBlt(x, y, width, height, src.get(), sx, sy, sw, sh, rop) ? TRUE : FALSE;
  });
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    // No source takes part: the context paints with its selected brush, which the record does not
    // name.
    Record(c, "PatBlt", {x, y, width, height, static_cast<long long>(rop)});
    return c.PatBlt(x, y, width, height, rop) ? TRUE : FALSE;
  });
}
