#include <QPainter>

#include <atomic>

#include "platform/gdi/device_context.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_objects.h"

using platform::gdi::DeviceContext;

namespace {
std::atomic<bool> transformFails{false};
}  // namespace

namespace platform {
void SetGdiplusTransformFails(bool fails) { transformFails = fails; }
}  // namespace platform

QImage* GpGraphics::Target() const {
  if (image) return image->image.isNull() ? nullptr : &image->image;
  if (dc) {
    QImage* target = dc->Target();
    return target && !target->isNull() ? target : nullptr;
  }
  return nullptr;
}

namespace platform::gdiplus {

// Qt's anti-aliased geometry has pixel centres at halves, so vectors move by half a pixel; its
// aliased fill takes the pixels whose centre lies in (left, right], which already puts integer
// edges between pixels as GDI+ does.
QTransform DeviceTransform(const GpGraphics& g, bool vector) {
  const qreal shift = vector && g.Smooth() ? 0.5 : 0.0;
  return g.world * QTransform::fromTranslate(g.origin.x() + shift, g.origin.y() + shift);
}

namespace {

// A monochrome surface keeps only black and white: what was painted grey becomes the nearer.
void ToBlackAndWhite(QImage& image, const QRect& area) {
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    uchar* row = image.scanLine(y);
    for (int x = r.left(); x <= r.right(); ++x) row[x] = row[x] >= 128 ? 255 : 0;
  }
}

}  // namespace

GpStatus PaintOn(GpGraphics* g, bool vector, const QRectF& worldBounds, const std::function<void(QPainter&)>& draw) {
  if (!g) return InvalidParameter;
  QImage* target = g->Target();
  // A graphics on the DC of a window that has ended fails; one on nothing draws nothing.
  if (!target) return g->dc && g->dc->SurfaceGone() ? Win32Error : Ok;
  if (g->image && g->image->lock) return WrongState;
  const QTransform toDevice = DeviceTransform(*g, vector);
  QRect dirty = toDevice.mapRect(worldBounds).toAlignedRect().adjusted(-2, -2, 2, 2).intersected(target->rect());
  if (g->dcClip) dirty = dirty.intersected(g->dcClip->boundingRect());
  if (dirty.isEmpty()) return Ok;
  {
    QPainter painter(target);
    if (!painter.isActive()) return GenericError;
    if (g->dcClip) painter.setClipRegion(*g->dcClip);
    if (g->clip) painter.setClipPath(*g->clip, g->dcClip ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setTransform(toDevice);
    painter.setRenderHint(QPainter::Antialiasing, g->Smooth());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, g->interpolation != InterpolationModeNearestNeighbor);
    draw(painter);
  }
  if (target->format() == QImage::Format_Grayscale8) ToBlackAndWhite(*target, dirty);
  if (g->dc) g->dc->TellDrawn(RECT{dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1});
  return Ok;
}

GpStatus PaintPixelsOn(GpGraphics* g, const QRect& device, const std::function<void(QImage&, const QRect&)>& paint) {
  if (!g) return InvalidParameter;
  QImage* target = g->Target();
  if (!target) return g->dc && g->dc->SurfaceGone() ? Win32Error : Ok;
  if (g->image && g->image->lock) return WrongState;
  // The dirty area PaintOn reports for an image drawn there.
  QRect dirty = device.adjusted(-2, -2, 2, 2).intersected(target->rect());
  if (g->dcClip) dirty = dirty.intersected(g->dcClip->boundingRect());
  if (dirty.isEmpty()) return Ok;
  const QRect shown = device.intersected(target->rect());
  if (g->dcClip) {
    for (const QRect& piece : *g->dcClip) {
      const QRect part = piece.intersected(shown);
      if (!part.isEmpty()) paint(*target, part);
    }
  } else if (!shown.isEmpty()) {
    paint(*target, shown);
  }
  if (g->dc) g->dc->TellDrawn(RECT{dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1});
  return Ok;
}

}  // namespace platform::gdiplus

// The DC's target, clip and origin are those at creation; its later changes do not reach the
// graphics (a caller that moves the origin makes a new graphics).
GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics) {
  if (!graphics) return InvalidParameter;
  *graphics = nullptr;
  auto context = platform::gdi::FindDC(dc);
  if (!context) return InvalidParameter;
  auto made = std::make_unique<GpGraphics>();
  made->dc = context;
  const POINT origin = context->ToDevice(0, 0);
  made->origin = QPoint(origin.x, origin.y);
  const platform::gdi::Region& effective = context->EffectiveClip();
  auto toQRect = [](const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); };
  if (effective.IsRectangle()) {
    // A map draws through a graphics made for each line and label, its clip mostly the window:
    // one rectangle is taken as it is, without listing it.
    made->dcClip = QRegion(toQRect(effective.Box()));
  } else {
    QRegion clip;
    for (const RECT& r : effective.Rects()) clip += toQRect(r);
    made->dcClip = clip;
  }
  *graphics = made.release();
  return Ok;
}

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
  if (!image || !graphics) return InvalidParameter;
  *graphics = nullptr;
  // Indexed images cannot be drawn on.
  if (image->format == PixelFormat1bppIndexed) return OutOfMemory;
  if (image->lock) return WrongState;
  auto made = std::make_unique<GpGraphics>();
  made->image = image;
  *graphics = made.release();
  return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  delete graphics;
  return Ok;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, GpSmoothingMode mode) {
  if (!graphics || mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) return InvalidParameter;
  graphics->smoothing = mode;
  return Ok;
}

GpStatus GdipGetSmoothingMode(GpGraphics* graphics, GpSmoothingMode* mode) {
  if (!graphics || !mode) return InvalidParameter;
  *mode = graphics->smoothing;
  return Ok;
}

GpStatus GdipSetInterpolationMode(GpGraphics* graphics, GpInterpolationMode mode) {
  if (!graphics || mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic) {
    return InvalidParameter;
  }
  graphics->interpolation = mode;
  return Ok;
}

GpStatus GdipGetInterpolationMode(GpGraphics* graphics, GpInterpolationMode* mode) {
  if (!graphics || !mode) return InvalidParameter;
  *mode = graphics->interpolation;
  return Ok;
}

// Every unit is a pixel: the layer draws on screens and images only.
GpStatus GdipSetPageUnit(GpGraphics* graphics, GpUnit unit) {
  if (!graphics || unit < UnitWorld || unit > UnitPixel) return InvalidParameter;
  graphics->pageUnit = unit;
  return Ok;
}

GpStatus GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit) {
  if (!graphics || !unit) return InvalidParameter;
  *unit = graphics->pageUnit;
  return Ok;
}

GpStatus GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
  if (!graphics || !matrix) return InvalidParameter;
  if (transformFails) return OutOfMemory;
  graphics->world = matrix->transform;
  return Ok;
}

GpStatus GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
  if (!graphics || !matrix) return InvalidParameter;
  matrix->transform = graphics->world;
  return Ok;
}

GpStatus GdipResetWorldTransform(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  graphics->world = QTransform();
  return Ok;
}

namespace {

// The clip is kept in device units, placed by the world transform at the time it is set.
GpStatus SetClip(GpGraphics* graphics, const QPainterPath& world, GpCombineMode mode, qreal shift) {
  const QTransform toDevice =
      graphics->world * QTransform::fromTranslate(graphics->origin.x() + shift, graphics->origin.y() + shift);
  QPainterPath device = toDevice.map(world);
  if (mode == CombineModeIntersect && graphics->clip) {
    graphics->clip = graphics->clip->intersected(device);
  } else if (mode == CombineModeReplace || mode == CombineModeIntersect) {
    graphics->clip = device;
  } else {
    return InvalidParameter;
  }
  return Ok;
}

}  // namespace

GpStatus GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, GpCombineMode mode) {
  if (!graphics || !region) return InvalidParameter;
  return SetClip(graphics, region->path, mode, 0.5);
}

GpStatus GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, GpCombineMode mode) {
  if (!graphics) return InvalidParameter;
  // Whole pixels, placed without the half-pixel shift of anti-aliased geometry.
  QPainterPath path;
  path.addRect(QRectF(x, y, width, height));
  return SetClip(graphics, path, mode, 0.0);
}

GpStatus GdipResetClip(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  graphics->clip.reset();
  return Ok;
}

GpStatus GdipGetVisibleClipBoundsI(GpGraphics* graphics, GpRect* bounds) {
  if (!graphics || !bounds) return InvalidParameter;
  QImage* target = graphics->Target();
  QRectF visible = target ? QRectF(target->rect()) : QRectF();
  if (graphics->dcClip) visible = visible.intersected(graphics->dcClip->boundingRect());
  if (graphics->clip) visible = visible.intersected(graphics->clip->boundingRect());
  const QRectF world = (graphics->world * QTransform::fromTranslate(graphics->origin.x(), graphics->origin.y()))
                           .inverted()
                           .mapRect(visible);
  const QRect r = world.toAlignedRect();
  *bounds = GpRect{r.x(), r.y(), r.width(), r.height()};
  return Ok;
}

GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB colour) {
  if (!graphics) return InvalidParameter;
  QImage* target = graphics->Target();
  if (target && graphics->image && !graphics->clip && !graphics->image->lock) {
    // Exactly the colour, opacity 0 included (painting would drop the colour of a clear one).
    if (target->format() == QImage::Format_ARGB32) {
      target->fill(colour);
    } else {
      target->fill(QColor::fromRgba(colour));
    }
    return Ok;
  }
  const QRectF everything = target ? QRectF(target->rect()) : QRectF();
  // Through the inverse transform, so that the whole visible area is covered.
  const QRectF world = (graphics->world * QTransform::fromTranslate(graphics->origin.x(), graphics->origin.y()))
                           .inverted()
                           .mapRect(everything);
  return platform::gdiplus::PaintOn(graphics, false, world, [&](QPainter& painter) {
    painter.resetTransform();
    // A bitmap takes the colour as it is; a DC's surface is opaque and stays so, a translucent
    // colour blending over what is there.
    if (!graphics->dc) painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(everything, QColor::fromRgba(colour));
  });
}
