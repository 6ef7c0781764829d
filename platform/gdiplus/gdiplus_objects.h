#pragma once
// The objects behind the GDI+ handles (for platform/gdiplus only). Plain C++ on Qt values, so
// a drawing thread can make and use its own.
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRegion>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdiplus/gdiplus_types.h"

class GpCustomLineCap {
 public:
  QPainterPath fill;  // units of the pen's width, +y out of the line
  GpLineCap baseCap = LineCapFlat;
  REAL baseInset = 0;
};

class GpPen {
 public:
  ARGB colour = 0xFF000000u;
  REAL width = 1;
  GpUnit unit = UnitWorld;
  GpLineCap startCap = LineCapFlat;
  GpLineCap endCap = LineCapFlat;
  GpDashCap dashCap = DashCapFlat;
  GpLineJoin join = LineJoinMiter;
  GpDashStyle dash = DashStyleSolid;
  GpPenAlignment alignment = PenAlignmentCenter;
  std::vector<REAL> compound;
  std::shared_ptr<const GpCustomLineCap> customStart;
  std::shared_ptr<const GpCustomLineCap> customEnd;
};

class GpBrush {
 public:
  ARGB colour = 0;
};

class GpPath {
 public:
  QPainterPath path;  // fill rule from the fill mode
  bool figureOpen = false;
};

class GpRegion {
 public:
  QPainterPath path;
};

class GpMatrix {
 public:
  QTransform transform;
};

class GpImageAttributes {
 public:
  struct Adjustments {
    std::optional<ColorMatrix> matrix;
    std::optional<std::pair<ARGB, ARGB>> keys;
    std::vector<ColorMap> remap;
    bool Any() const { return matrix || keys || !remap.empty(); }
  };
  Adjustments byType[2];  // ColorAdjustTypeDefault, ColorAdjustTypeBitmap
  // The adjustments images are drawn with: the bitmap ones when any is set, else the default.
  const Adjustments& ForBitmaps() const { return byType[1].Any() ? byType[1] : byType[0]; }
};

class GpImage {
 public:
  QImage image;  // in the format's Qt layout (see bitmap.cpp)
  PixelFormat format = PixelFormat32bppARGB;
  // The lock in force: its rectangle, mode and, when converted, the copy handed out.
  struct Lock {
    GpRect rect;
    UINT flags;
    PixelFormat format;
    std::vector<BYTE> buffer;  // empty when the caller got the image's own rows
  };
  std::optional<Lock> lock;
};

class GpGraphics {
 public:
  // Where drawing lands: an image of the layer (image), or a DC's target read at each call
  // (dc), limited by the DC's clip as it was at creation.
  GpImage* image = nullptr;
  std::shared_ptr<platform::gdi::DeviceContext> dc;
  QPoint origin;                    // device position of world (0, 0)
  std::optional<QRegion> dcClip;    // device pixels
  std::optional<QPainterPath> clip;  // world units, set by SetClip
  QTransform world;
  GpSmoothingMode smoothing = SmoothingModeNone;
  GpInterpolationMode interpolation = InterpolationModeBilinear;
  GpUnit pageUnit = UnitDisplay;

  // The image drawn on, or null.
  QImage* Target() const;
  bool Smooth() const { return smoothing == SmoothingModeHighQuality || smoothing == SmoothingModeAntiAlias; }
};

namespace platform::gdiplus {

// Qt's counterpart of a pixel format, Format_Invalid when the layer has none.
QImage::Format QtFormatOf(PixelFormat format);
QImage NewImage(int width, int height, PixelFormat format);

// Images drawn with their attributes applied: a non-premultiplied ARGB copy of the source
// rectangle.
QImage AdjustedCopy(const GpImage& image, const QRect& source, const GpImageAttributes* attributes);

// The outline a pen paints along a path, in world units (pixel centres at integers), with the
// caps, joins, dashes, alignment, compound bands and custom caps the pen asks for.
QPainterPath StrokeOutline(const GpPen& pen, const QPainterPath& path);

// An inset pen on closed figures paints the part inside them of a centred band twice its width
// (InsetBand): painted through the figures as an anti-aliased clip, that costs no intersection
// of outlines.
bool PaintsInset(const GpPen& pen, const QPainterPath& path);
QPainterPath InsetBand(const GpPen& pen, const QPainterPath& path);

}  // namespace platform::gdiplus

class QPainter;

namespace platform::gdiplus {

// Runs draw with a painter on the graphics' target: the DC's clip, the graphics' clip, the
// world transform and the origin set, anti-aliased by the smoothing mode. Vector drawing puts
// integer coordinates on pixel centres; images keep them on pixel corners. worldBounds (world
// units) bounds what is drawn, for the window's dirty area. A graphics on nothing draws
// nothing.
GpStatus PaintOn(GpGraphics* graphics, bool vector, const QRectF& worldBounds, const std::function<void(QPainter&)>& draw);

// The transform PaintOn draws with: world units to the target's pixels.
QTransform DeviceTransform(const GpGraphics& graphics, bool vector);

// Runs paint on the target's pixels of the device rectangle, once for each rectangle of it the
// DC's clip lets through, as PaintOn would paint an image placed there; the window learns of
// the same dirty area. Only for graphics without a clip of their own on a 32-bit target.
GpStatus PaintPixelsOn(GpGraphics* graphics, const QRect& device, const std::function<void(QImage&, const QRect&)>& paint);

}  // namespace platform::gdiplus
