// The device-context calls: creation, selection, saved states, capabilities, attributes and
// mapping.
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/cstring.h"
#include "platform/core/vector_state.h"
#include "platform/gdi/api_support.h"
#include "platform/gdi/gdi.h"

using namespace platform::gdi;

namespace {

// Turns an object into what the log keeps of it: numbers in args and a word as the result. A solid
// red pen one unit wide gives {0, 1, 255} and "pen". The type tag alone picks the cast, so Type()
// must agree with the object's real class. A type without a case here leaves args as the caller
// passed it.
std::string Describe(const GdiObject& object, std::vector<long long>& args) {
  switch (object.Type()) {
    case OBJ_PEN: {
      const LOGPEN& p = static_cast<const Pen&>(object).Log();
      args = {static_cast<long long>(p.lopnStyle), p.lopnWidth.x, static_cast<long long>(p.lopnColor)};
      return "pen";
    }
    case OBJ_BRUSH: {
      const LOGBRUSH& b = static_cast<const Brush&>(object).Log();
      args = {static_cast<long long>(b.lbStyle), static_cast<long long>(b.lbColor), static_cast<long long>(b.lbHatch)};
      return "brush";
    }
    case OBJ_FONT: {
      const LOGFONT& f = static_cast<const Font&>(object).Log();
      args = {f.lfHeight, f.lfWeight, f.lfItalic, f.lfEscapement};
      // The face name joins the word because args holds numbers alone.
      return std::string("font ") + f.lfFaceName;
    }
    case OBJ_BITMAP: {
      const Bitmap& b = static_cast<const Bitmap&>(object);
      args = {b.Image().width(), b.Image().height(), b.BitsPixel()};
      return "bitmap";
    }
    case OBJ_REGION: {
      // The bounding box stands for the whole region, so an ellipse and a rectangle with the same
      // box are logged alike.
      const RECT r = static_cast<const RegionObject&>(object).region.Box();
      args = {r.left, r.top, r.right, r.bottom};
      return "region";
    }
    default:
      return "object";
  }
}

}  // namespace

HDC CreateCompatibleDC(HDC dc) {
  std::shared_ptr<DeviceContext> source;
  // A null handle is allowed and leaves the new DC with the capabilities it was created with; a
  // handle that names no DC fails the call instead.
  if (dc) {
    source = FindDC(dc);
    if (!source) return nullptr;
  }
  auto memory = DeviceContext::CreateMemory();
  // Capabilities are all that is taken from the source. Its colours, mapping and selected objects
  // are not carried over.
  if (source) memory->SetCaps(source->Caps());
  return AddDC(std::move(memory));
}

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR, const void*) {
  // The device name counts just when the driver is null; a driver other than "DISPLAY" fails even
  // if the device is "DISPLAY". The output and the init data are ignored.
  const char* name = driver ? driver : device;
  if (!name || platform::CompareNoCase(name, "DISPLAY") != 0) return nullptr;
  return AddDC(DeviceContext::CreateDisplay());
}

BOOL DeleteDC(HDC dc) {
  // Checked first, so that an unknown handle returns without touching the wrappers or the vector
  // state.
  if (!FindDC(dc)) return FALSE;
  ForgetWrappers(dc);
  // The result is held in a variable because the state must be settled after the DC has left the
  // table and before the caller goes on.
  const BOOL removed = ObjectTable::Instance().Remove(dc) ? TRUE : FALSE;
  // Drawing on the DC is over (a window's DC is released this way too): what the caller runs
  // next starts settled.
  platform::SettleVectorState();
  return removed;
}

int SaveDC(HDC dc) {
  // The second argument of WithDC is the answer for a handle that names no DC. The calls below
  // pass a value there that suits their own return type.
  return WithDC(dc, 0, [](DeviceContext& c) {
    Record(c, "SaveDC", {});
    return c.Save();
  });
}

BOOL RestoreDC(HDC dc, int saved) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    // Logged before the restore is tried, so a restore that fails leaves its line too.
    Record(c, "RestoreDC", {saved});
    return c.Restore(saved) ? TRUE : FALSE;
  });
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  return WithDC(dc, static_cast<HGDIOBJ>(nullptr), [&](DeviceContext& c) {
    // The lookup and the description are made just for a DC that has a log, so ordinary drawing
    // doesn't pay for them.
    if (c.Log()) {
      // An object that isn't in the table leaves no line, but the handle still goes to Select,
      // whose answer the caller gets. The line describes the object going in, not the one it
      // replaces.
      if (auto found = ObjectTable::Instance().Find(object)) {
        std::vector<long long> args;
        std::string what = Describe(*found, args);
        c.Log()->Add(GdiCall{"SelectObject", std::move(args), std::move(what)});
      }
    }
    return c.Select(object);
  });
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  return WithDC(dc, static_cast<HGDIOBJ>(nullptr), [&](DeviceContext& c) { return c.Current(type); });
}

int GetDeviceCaps(HDC dc, int index) {
  return WithDC(dc, 0, [&](DeviceContext& c) {
    const DeviceCaps& caps = c.Caps();
    switch (index) {
      case DRIVERVERSION:
        return 0x4000;
      case TECHNOLOGY:
        return caps.technology;
      case HORZSIZE:
        // Millimetres from pixels: 1920 pixels at 96 DPI are 1920 * 25.4 / 96 = 508. The
        // resolution must not be zero.
        return static_cast<int>(std::lround(caps.width * 25.4 / caps.dpiX));
      case VERTSIZE:
        return static_cast<int>(std::lround(caps.height * 25.4 / caps.dpiY));
      case HORZRES:
      case DESKTOPHORZRES:
      // The physical size equals the drawable size, so code that works out printer margins from
      // the two finds none.
      case PHYSICALWIDTH:
        return caps.width;
      case VERTRES:
      case DESKTOPVERTRES:
      case PHYSICALHEIGHT:
        return caps.height;
      case BITSPIXEL:
        return caps.bitsPixel;
      case PLANES:
        return 1;
      case NUMBRUSHES:
      case NUMPENS:
      case NUMCOLORS:
        return -1;
      case NUMFONTS:
        return 0;
      case CURVECAPS:
        return 0x01FF;
      case LINECAPS:
        return 0x00FE;
      case POLYGONALCAPS:
        return 0x00FF;
      case TEXTCAPS:
        return 0x7E07;
      case CLIPCAPS:
        return CP_RECTANGLE;
      case RASTERCAPS:
        // RC_PALETTE is not among the flags, so code that tests for it takes the device as one
        // without a palette, in line with palettes having no effect on colours.
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
               RC_FLOODFILL | RC_STRETCHDIB;
      case ASPECTX:
      case ASPECTY:
        return 36;
      case ASPECTXY:
        // The diagonal of the two aspects above: 36 * 1.414 = 50.9, rounded to 51. Change the
        // three together.
        return 51;
      case LOGPIXELSX:
        return caps.dpiX;
      case LOGPIXELSY:
        return caps.dpiY;
      case COLORRES:
        return 24;
      case VREFRESH:
        return 60;
      default:
        // An unknown index gives the same 0 as a bad handle, and some known indexes can give 0 as
        // well, so callers can't read it as a failure.
        return 0;
    }
  });
}

// Attributes: each setter returns the previous value.

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  // Failure is CLR_INVALID because 0 is black, a real previous colour.
  return WithDC(dc, CLR_INVALID, [&](DeviceContext& c) {
    Record(c, "SetTextColor", {static_cast<long long>(colour)});
    // Stores the new value and hands back the old one in one step; the other attribute setters
    // that use exchange work the same way.
    return std::exchange(c.State().textColor, colour);
  });
}
COLORREF GetTextColor(HDC dc) {
  return WithDC(dc, CLR_INVALID, [](DeviceContext& c) { return c.State().textColor; });
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  return WithDC(dc, CLR_INVALID, [&](DeviceContext& c) {
    Record(c, "SetBkColor", {static_cast<long long>(colour)});
    return std::exchange(c.State().bkColor, colour);
  });
}
COLORREF GetBkColor(HDC dc) {
  return WithDC(dc, CLR_INVALID, [](DeviceContext& c) { return c.State().bkColor; });
}

int SetBkMode(HDC dc, int mode) {
  // A refused mode returns before the DC is looked up, so it is neither stored nor logged. Neither
  // mode has the value 0, which leaves 0 free to mean failure.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return WithDC(dc, 0, [&](DeviceContext& c) {
    Record(c, "SetBkMode", {mode});
    return std::exchange(c.State().bkMode, mode);
  });
}
int GetBkMode(HDC dc) {
  return WithDC(dc, 0, [](DeviceContext& c) { return c.State().bkMode; });
}

UINT SetTextAlign(HDC dc, UINT align) {
  // 0 is a valid alignment (left and top), so failure needs GDI_ERROR. The flags are stored
  // without a check.
  return WithDC(dc, GDI_ERROR, [&](DeviceContext& c) {
    Record(c, "SetTextAlign", {static_cast<long long>(align)});
    return std::exchange(c.State().textAlign, align);
  });
}
UINT GetTextAlign(HDC dc) {
  return WithDC(dc, GDI_ERROR, [](DeviceContext& c) { return c.State().textAlign; });
}

int SetROP2(HDC dc, int mode) {
  // The modes run without gaps from R2_BLACK (1) to R2_WHITE (16), so two comparisons cover them
  // and 0 stays outside as the failure value.
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  return WithDC(dc, 0, [&](DeviceContext& c) {
    Record(c, "SetROP2", {mode});
    return std::exchange(c.State().rop2, mode);
  });
}
int GetROP2(HDC dc) {
  return WithDC(dc, 0, [](DeviceContext& c) { return c.State().rop2; });
}

int SetPolyFillMode(HDC dc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return WithDC(dc, 0, [&](DeviceContext& c) {
    Record(c, "SetPolyFillMode", {mode});
    return std::exchange(c.State().polyFillMode, mode);
  });
}
int GetPolyFillMode(HDC dc) {
  return WithDC(dc, 0, [](DeviceContext& c) { return c.State().polyFillMode; });
}

int SetStretchBltMode(HDC dc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  // No Record here, so a change of stretch mode doesn't appear among a recording DC's lines.
  return WithDC(dc, 0, [&](DeviceContext& c) { return std::exchange(c.State().stretchMode, mode); });
}
int GetStretchBltMode(HDC dc) {
  return WithDC(dc, 0, [](DeviceContext& c) { return c.State().stretchMode; });
}

int SetArcDirection(HDC dc, int direction) {
  if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) return 0;
  return WithDC(dc, 0, [&](DeviceContext& c) {
    Record(c, "SetArcDirection", {direction});
    return std::exchange(c.State().arcDirection, direction);
  });
}
int GetArcDirection(HDC dc) {
  return WithDC(dc, 0, [](DeviceContext& c) { return c.State().arcDirection; });
}

int SetTextCharacterExtra(HDC dc, int extra) {
  // Zero and negative spacings are real values, so failure is the smallest int, which 0x80000000
  // becomes after the cast.
  return WithDC(dc, static_cast<int>(0x80000000), [&](DeviceContext& c) {
    Record(c, "SetTextCharacterExtra", {extra});
    return std::exchange(c.State().charExtra, extra);
  });
}
int GetTextCharacterExtra(HDC dc) {
  return WithDC(dc, static_cast<int>(0x80000000), [](DeviceContext& c) { return c.State().charExtra; });
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    // The old origin must be copied out before the next line overwrites it. A null pointer means
    // the caller doesn't want it.
    if (previous) *previous = c.State().brushOrg;
    c.State().brushOrg = POINT{x, y};
    return TRUE;
  });
}
BOOL GetBrushOrgEx(HDC dc, LPPOINT origin) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    if (origin) *origin = c.State().brushOrg;
    return TRUE;
  });
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    if (position) *position = c.State().position;
    return TRUE;
  });
}

// Mapping.

int SetMapMode(HDC dc, int mode) {
  return WithDC(dc, 0, [&](DeviceContext& c) {
    Record(c, "SetMapMode", {mode});
    // Not a plain exchange like the attributes: the DC's own SetMapMode decides what happens and
    // what is returned. The mode isn't checked here, and it is logged before that call.
    return c.SetMapMode(mode);
  });
}
int GetMapMode(HDC dc) {
  return WithDC(dc, 0, [](DeviceContext& c) { return c.State().mapMode; });
}

namespace {

// Shared by the four origin setters; the member pointer says which origin of the state is changed.
// With an origin of (10, 20), an offset of (5, -5) gives (15, 15) and previous receives (10, 20);
// without the offset flag the origin becomes (5, -5).
BOOL SetPoint(HDC dc, const char* name, POINT DcState::*field, int x, int y, bool offset, LPPOINT previous) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    // The numbers are logged as passed, so an offset call shows its step and not the origin it
    // leads to. The name tells the two kinds apart.
    Record(c, name, {x, y});
    // A reference, so that the assignment below changes the DC's state and not a copy.
    POINT& p = c.State().*field;
    if (previous) *previous = p;
    p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
  });
}

BOOL GetPoint(HDC dc, POINT DcState::*field, LPPOINT out) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    if (out) *out = c.State().*field;
    return TRUE;
  });
}

}  // namespace

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  return SetPoint(dc, "SetWindowOrgEx", &DcState::windowOrg, x, y, false, previous);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) { return GetPoint(dc, &DcState::windowOrg, origin); }
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
  return SetPoint(dc, "OffsetWindowOrgEx", &DcState::windowOrg, dx, dy, true, previous);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  return SetPoint(dc, "SetViewportOrgEx", &DcState::viewportOrg, x, y, false, previous);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) { return GetPoint(dc, &DcState::viewportOrg, origin); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
  return SetPoint(dc, "OffsetViewportOrgEx", &DcState::viewportOrg, dx, dy, true, previous);
}

BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    // Read before SetExtents, which may change the stored extent.
    if (previous) *previous = c.State().windowExt;
    const SIZE s{x, y};
    // The null marks the viewport extent as not given; SetViewportExtEx passes its pair the other
    // way round. What SetExtents makes of the values isn't reported: the call is TRUE for any DC
    // found, and GetWindowExtEx shows the extent in force.
    c.SetExtents(&s, nullptr);
    return TRUE;
  });
}
BOOL GetWindowExtEx(HDC dc, SIZE* extent) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    if (extent) *extent = c.State().windowExt;
    return TRUE;
  });
}
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    if (previous) *previous = c.State().viewportExt;
    const SIZE s{x, y};
    c.SetExtents(nullptr, &s);
    return TRUE;
  });
}
BOOL GetViewportExtEx(HDC dc, SIZE* extent) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    if (extent) *extent = c.State().viewportExt;
    return TRUE;
  });
}

BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    // A null array is accepted with a count of 0, where there is nothing to convert, and refused
    // with a positive one. A negative count converts nothing and gives TRUE.
    if (!points && count > 0) return FALSE;
    // Converted in place with the mapping in force now, so the caller's logical points are
    // overwritten and a later change of mapping doesn't reach them.
    for (int i = 0; i < count; ++i) points[i] = c.ToDevice(points[i]);
    return TRUE;
  });
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    if (!points && count > 0) return FALSE;
    // Both coordinates are read as arguments before the result is stored over the same point.
    for (int i = 0; i < count; ++i) points[i] = c.ToLogical(points[i].x, points[i].y);
    return TRUE;
  });
}
