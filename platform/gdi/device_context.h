#pragma once
// The object behind a device-context handle: where drawing lands (an image), the selected
// objects and attributes, the mapping from logical to device units and the clip. Plain C++ on
// QImage, so a drawing thread can make and use its own device contexts.
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/kept_line.h"
#include "platform/gdi/region.h"

class QPainter;

namespace platform::gdi {

class Canvas;
struct Ink;
class CallLog;

// Hears of every device area drawn into a DC on a window's image, so the window can show it.
using DirtyHook = std::function<void(const RECT&)>;

// An image a window shares with the DCs drawn on it. The window's end marks it gone: a DC still
// held then draws nothing and fails, and never touches freed memory.
struct SharedImage {
  QImage image;
  std::atomic<bool> gone{false};
};

// What GetDeviceCaps reports of a device.
struct DeviceCaps {
  int technology = DT_RASDISPLAY;
  int width = 1280;   // HORZRES
  int height = 1024;  // VERTRES
  int dpiX = 96;
  int dpiY = 96;
  int bitsPixel = 32;
};

// The display's capabilities: the primary screen's size, 96 DPI.
DeviceCaps DisplayCaps();

struct DcState {
  Selected<Pen> pen;
  Selected<Brush> brush;
  Selected<Font> font;
  Selected<Bitmap> bitmap;
  Selected<Palette> palette;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int rop2 = R2_COPYPEN;
  int charExtra = 0;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int arcDirection = AD_COUNTERCLOCKWISE;
  int mapMode = MM_TEXT;
  POINT windowOrg;
  POINT viewportOrg;
  SIZE windowExt{1, 1};
  SIZE viewportExt{1, 1};
  POINT position;
  POINT brushOrg;
  std::optional<Region> clip;  // device units
};

class DeviceContext : public GdiObject {
 public:
  enum class Kind { Image, Memory, Display };

  // A DC on an image the caller owns and keeps alive while the DC lives (a window's backing
  // image); 32-bit images are drawn in colour, 8-bit ones as monochrome.
  DeviceContext(QImage* image, DirtyHook hook);
  // A DC on a window's shared image, which it keeps alive.
  DeviceContext(std::shared_ptr<SharedImage> image, DirtyHook hook);
  // A memory DC, holding the shared one-pixel monochrome bitmap until another is selected.
  static std::shared_ptr<DeviceContext> CreateMemory();
  // An information DC on the display: its capabilities, an image of one pixel.
  static std::shared_ptr<DeviceContext> CreateDisplay();
  // A DC on an image of its own.
  static std::shared_ptr<DeviceContext> CreateOwning(QImage image);
  ~DeviceContext() override;

  Kind GetKind() const { return kind_; }
  DcState& State() { return state_; }
  const DcState& State() const { return state_; }
  const DeviceCaps& Caps() const { return caps_; }
  void SetCaps(const DeviceCaps& caps) { caps_ = caps; }

  // The image drawn on (null for a memory DC holding the shared default bitmap) and whether it
  // is monochrome.
  QImage* Target();
  const QImage* Source() const;
  bool Monochrome() const;
  // True when the DC drew on a window's image and the window has ended.
  bool SurfaceGone() const { return shared_ && shared_->gone.load(std::memory_order_acquire); }
  // The bitmap format a compatible bitmap takes: 1 or 32 bits per pixel.
  int CompatibleBitsPixel() const;

  // Selection and saved states.
  HGDIOBJ Select(HGDIOBJ object);
  HGDIOBJ Current(UINT type) const;
  // The previous palette, or null when the handle names no palette.
  HGDIOBJ SelectPalette(HGDIOBJ palette);
  int Save();
  bool Restore(int level);

  // Mapping.
  int SetMapMode(int mode);
  POINT ToDevice(LONG x, LONG y) const;
  POINT ToDevice(const POINT& p) const { return ToDevice(p.x, p.y); }
  POINT ToLogical(LONG x, LONG y) const;
  // A logical rectangle in device pixels, corners put in order.
  RECT ToDeviceRect(const RECT& r) const;
  // Device pixels per logical unit along each axis (signed: negative where the axis turns).
  double ScaleX() const;
  double ScaleY() const;
  int DeviceWidthOf(int logicalWidth) const;
  void SetExtents(const SIZE* window, const SIZE* viewport);

  // Clipping, in device pixels: the area outside which nothing is drawn (a paint DC's update
  // region, set by the window side), the selected clip, and what is effectively drawable.
  void SetDeviceClip(std::optional<Region> region);
  int SelectClip(const Region* region, int mode);
  const Region& EffectiveClip();
  int ClipBox(RECT* box);

  // A printer's open page: text goes as vector drawing onto its painter (already mapped to the
  // DC's device units) rather than into the image; keep lives as long as the DC (the printer).
  // beforeText runs before each text is drawn there, so what was drawn earlier lies beneath it.
  void SetTextPainter(QPainter* painter, std::function<void()> beforeText = nullptr) {
    textPainter_ = painter;
    beforeText_ = std::move(beforeText);
  }
  void Keep(std::shared_ptr<void> keep) { keep_ = std::move(keep); }
  // The painter text is drawn with: the page's, or own begun on the image; EndTextPainter
  // finishes either.
  QPainter& BeginTextPainter(QPainter& own, QImage* image);
  void EndTextPainter(QPainter& own, QPainter& painter);

  // Recording: with a log, the drawing and attribute calls are logged as they are made.
  CallLog* Log() const { return log_.get(); }
  void StartLog();

  // Drawing in logical units; false when nothing could be drawn.
  bool MoveTo(int x, int y, POINT* previous);
  bool LineTo(int x, int y);
  bool Polyline(const POINT* points, int count);
  bool PolylineTo(const POINT* points, int count);
  bool Polygon(const POINT* points, int count);
  bool PolyPolygon(const POINT* points, const INT* counts, int polygons);
  bool Rectangle(int left, int top, int right, int bottom);
  bool RoundRect(int left, int top, int right, int bottom, int width, int height);
  enum class ArcKind { Arc, Pie, Chord };
  bool Ellipse(int left, int top, int right, int bottom);
  bool ArcShape(ArcKind kind, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  // The arc walked in the arc direction, after a line from the current position to its start;
  // the position ends on the arc's end. Equal radial points give the whole ellipse.
  bool ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  bool FillRect(const RECT& rect, const Brush* brush);
  bool FrameRect(const RECT& rect, const Brush* brush);
  bool InvertRect(const RECT& rect);
  bool FillRegion(const Region& logicalRegion, const Brush* brush, DWORD rop);
  bool FrameRegion(const Region& logicalRegion, const Brush* brush, int width, int height);
  COLORREF SetPixel(int x, int y, COLORREF colour);
  COLORREF GetPixel(int x, int y);

  // Paths (dc_paths.cpp). Between BeginPath and EndPath, MoveTo, LineTo, ArcTo and Ellipse add
  // to the path instead of drawing; any other drawing there is a mistake of the caller. Stroking
  // or filling uses the finished path up; both fail without one.
  bool BeginPath();
  bool EndPath();
  bool CloseFigure();
  bool StrokePath();
  bool FillPath();
  bool InPathBracket() const { return path_.open; }

  // Raster operations (dc_raster.cpp).
  bool PatBlt(int x, int y, int width, int height, DWORD rop);
  bool StretchBlt(int x, int y, int width, int height, DeviceContext* source, int sx, int sy, int sw, int sh,
                  DWORD rop);

  // Text (dc_text.cpp).
  std::shared_ptr<const RealisedFont> CurrentFont();
  bool GetTextMetrics(TEXTMETRIC* tm);
  SIZE TextExtent(const char* text, int count);
  // TextExtent of a line the caller keeps for drawing it (a map label), laid out into the kept
  // line where it holds another text, so that the drawing finds it there.
  SIZE KeptTextExtent(const char* text, int count, KeptLine* kept);
  bool ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int count, const INT* dx);
  // With a kept line, a single line is laid out once and found again there at later drawings.
  int DrawText(const char* text, int count, RECT* rect, UINT format, KeptLine* kept = nullptr);
  // DrawText in the shadow colour moved by the offset (logical units) right, then right and
  // down, then in the text colour: as three calls through a moved window origin, in one.
  int DrawShadowedText(const char* text, int count, RECT* rect, UINT format, COLORREF shadow, int offset,
                       KeptLine* kept = nullptr);

  // Runs a drawing with a canvas on the target under the effective clip; tells the dirty hook
  // what was drawn. False when the DC has nowhere to draw.
  bool Paint(const std::function<void(Canvas&)>& draw);
  // Tells the dirty hook of a device rectangle drawn by other means (GDI+ on the same image).
  void TellDrawn(const RECT& deviceRect) {
    if (hook_ && deviceRect.right > deviceRect.left && deviceRect.bottom > deviceRect.top) hook_(deviceRect);
  }

  // Inks of the selected objects for a canvas; false when they paint nothing.
  bool BrushInk(const Brush* brush, bool monochrome, Ink& ink, std::vector<std::uint32_t>& pattern) const;
  std::uint32_t DevicePixel(COLORREF colour, bool monochrome) const;

 private:
  DeviceContext(Kind kind);

  // Outline and fill of a closed shape: the pen's pixels and the brush's, the two made disjoint
  // when the mix mode would show a pixel painted twice.
  void PaintShape(Canvas& canvas, const Region& interior, const Region& outline);
  // A rounded closed shape over the device rectangle: its region within a rectangle (clipped to
  // the box), and its path within a rectangle for a pen wider than a pixel.
  using ShapeRegion = std::function<Region(const RECT& within, const RECT* box)>;
  using ShapePath = std::function<void(QPainterPath& path, const QRectF& within)>;
  bool PaintRoundedShape(const RECT& device, const ShapeRegion& region, const ShapePath& addPath);
  void StrokeThin(Canvas& canvas, const std::vector<POINT>& devicePoints, bool closed, int styleStart);
  Region ThinOutlineRegion(const std::vector<POINT>& devicePoints, bool closed) const;
  Region WideOutline(const std::vector<POINT>& devicePoints, bool closed, double width) const;
  bool StrokePolyline(const std::vector<POINT>& devicePoints, bool closed);
  double PenDeviceWidth() const;
  bool PenInk(Ink& ink, bool monochrome) const;
  void InvalidateClip() { clipValid_ = false; }
  // Points of the arc (device units) from its start to its end, in the arc direction.
  std::vector<POINT> ArcPoints(const RECT& logicalBox, POINT radialStart, POINT radialEnd) const;
  void AddPathPoint(POINT devicePoint);

  struct PathFigure {
    std::vector<POINT> points;  // device units
    bool closed = false;
  };
  struct Path {
    bool open = false;      // inside BeginPath ... EndPath
    bool finished = false;  // ended, not yet used up
    bool figureOpen = false;
    std::vector<PathFigure> figures;
  };

  std::shared_ptr<void> keep_;
  // One drawing of a DrawText's lines, moved by device pixels, in a colour.
  struct TextPass {
    int dx;
    int dy;
    COLORREF colour;
  };
  int DrawText(const char* text, int count, RECT* rect, UINT format, std::span<const TextPass> passes,
               KeptLine* kept = nullptr);
  // The extent of a device width in the font, in logical units.
  SIZE LogicalExtent(const RealisedFont& font, int width);

  QPainter* textPainter_ = nullptr;
  std::function<void()> beforeText_;
  Kind kind_;
  QImage* image_ = nullptr;
  QImage ownImage_;
  std::shared_ptr<SharedImage> shared_;
  DirtyHook hook_;
  DeviceCaps caps_;
  DcState state_;
  std::vector<DcState> saved_;
  std::optional<Region> deviceClip_;
  Region effectiveClip_;
  bool clipValid_ = false;
  QSize clipImageSize_;
  std::unique_ptr<CallLog> log_;
  Path path_;
};

// Device contexts are looked up by handle.
std::shared_ptr<DeviceContext> FindDC(HDC dc);
HDC AddDC(std::shared_ptr<DeviceContext> dc);

}  // namespace platform::gdi
