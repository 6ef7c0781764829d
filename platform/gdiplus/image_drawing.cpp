// Drawing images: attributes act on a copy of the source rectangle; reductions with a
// high-quality mode average the source (Qt's smooth scaling), as the anti-aliased masks need.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gdiplus/byte_mul.h"
#include "platform/gdiplus/eight_pixel_blend.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_objects.h"

namespace platform::gdiplus {
namespace {

const bool kByEights = BlendsEightAtATime();

bool InRange(QRgb c, ARGB low, ARGB high) {
  return qRed(c) >= qRed(low) && qRed(c) <= qRed(high) && qGreen(c) >= qGreen(low) && qGreen(c) <= qGreen(high) &&
         qBlue(c) >= qBlue(low) && qBlue(c) <= qBlue(high);
}

int Channel(float fraction) { return static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f)); }

QRgb ThroughMatrix(QRgb c, const ColorMatrix& m) {
  const float in[5] = {qRed(c) / 255.0f, qGreen(c) / 255.0f, qBlue(c) / 255.0f, qAlpha(c) / 255.0f, 1.0f};
  float out[4];
  for (int j = 0; j < 4; ++j) {
    float sum = 0;
    for (int i = 0; i < 5; ++i) sum += in[i] * m.m[i][j];
    out[j] = sum;
  }
  return qRgba(Channel(out[0]), Channel(out[1]), Channel(out[2]), Channel(out[3]));
}

// Masks hold one colour at many opacities: a pixel's matrix result is looked up by its colour
// before it is worked out again.
class MatrixMemo {
 public:
  explicit MatrixMemo(const ColorMatrix& m) : matrix_(m) {}
  QRgb operator()(QRgb c) {
    Entry& e = entries_[(c ^ (c >> 11) ^ (c >> 22)) & (kSize - 1)];
    if (!e.valid || e.in != c) e = Entry{c, ThroughMatrix(c, matrix_), true};
    return e.out;
  }

 private:
  static constexpr unsigned kSize = 512;
  struct Entry {
    QRgb in = 0;
    QRgb out = 0;
    bool valid = false;
  };
  const ColorMatrix& matrix_;
  Entry entries_[kSize];
};

bool SmoothReduction(GpInterpolationMode mode) {
  return mode == InterpolationModeHighQuality || mode == InterpolationModeHighQualityBicubic ||
         mode == InterpolationModeHighQualityBilinear || mode == InterpolationModeBicubic;
}

// A colour key alone: converted and keyed in one pass over the source rows, the pixels as the
// general path makes them. read(row, x) gives the source pixel as an ARGB word.
template <class Read>
QImage KeyedCopy(const QImage& image, const QRect& source, ARGB low, ARGB high, Read read) {
  QImage copy(source.size(), QImage::Format_ARGB32);
  if (copy.isNull()) return copy;
  const int width = source.width();
  const int lowR = qRed(low), lowG = qGreen(low), lowB = qBlue(low);
  const int highR = qRed(high), highG = qGreen(high), highB = qBlue(high);
  for (int y = 0; y < source.height(); ++y) {
    const uchar* in = image.constScanLine(source.top() + y);
    auto* out = reinterpret_cast<QRgb*>(copy.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb c = read(in, source.left() + x);
      const int r = qRed(c), g = qGreen(c), b = qBlue(c);
      const bool keyed = r >= lowR && r <= highR && g >= lowG && g <= highG && b >= lowB && b <= highB;
      out[x] = keyed ? 0 : c;
    }
  }
  return copy;
}

std::optional<QImage> KeyedCopy(const QImage& image, const QRect& source, const GpImageAttributes* attributes) {
  if (!attributes || !image.rect().contains(source)) return std::nullopt;
  const GpImageAttributes::Adjustments& a = attributes->ForBitmaps();
  if (!a.keys || !a.remap.empty() || a.matrix) return std::nullopt;
  const auto [low, high] = *a.keys;
  switch (image.format()) {
    case QImage::Format_ARGB32:
      return KeyedCopy(image, source, low, high,
                       [](const uchar* row, int x) { return reinterpret_cast<const QRgb*>(row)[x]; });
    case QImage::Format_BGR888:
      return KeyedCopy(image, source, low, high, [](const uchar* row, int x) {
        const uchar* p = row + 3 * x;
        return qRgb(p[2], p[1], p[0]);
      });
    default:
      return std::nullopt;
  }
}

// The pixels of an image's rectangle that differ from opaque white, as runs of one value each,
// row by row: a shading mask is mostly white, and laid over a map at every redraw.
struct WhiteRuns {
  struct Run {
    int y;  // from the rectangle's top
    int x;  // from its left
    int length;
    QRgb value;
  };
  qint64 key = 0;  // the image's cache key, which changes with every change of its pixels
  QRect source;
  std::vector<Run> runs;
};

QRgb SourcePixel(const QRgb* row, int x, bool opaque) { return opaque ? (row[x] | 0xff000000u) : row[x]; }

// The runs of the image's rectangle, made once while its pixels stay, kept by the thread for
// the last few images.
const WhiteRuns& RunsOf(const QImage& pixels, const QRect& source, bool opaque) {
  constexpr std::size_t kKept = 6;
  thread_local std::vector<WhiteRuns> kept;
  const qint64 key = pixels.cacheKey();
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i].key != key || kept[i].source != source) continue;
    std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i), kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return kept.front();
  }
  WhiteRuns made{key, source, {}};
  for (int y = 0; y < source.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(source.top() + y)) + source.left();
    for (int x = 0; x < source.width();) {
      const QRgb value = SourcePixel(row, x, opaque);
      if (value == 0xffffffffu) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < source.width() && SourcePixel(row, x, opaque) == value) ++x;
      made.runs.push_back(WhiteRuns::Run{y, start, x - start, value});
    }
  }
  if (kept.size() >= kKept) kept.pop_back();
  kept.insert(kept.begin(), std::move(made));
  return kept.front();
}

// The colour a source pixel becomes: looked up in the table, then premultiplied as painting
// an unpremultiplied image does.
QRgb Remapped(QRgb c, const std::vector<ColorMap>& remap) {
  for (const ColorMap& entry : remap) {
    if (entry.oldColor == c) return qPremultiply(entry.newColor);
  }
  return qPremultiply(c);
}

// No attributes, or a remap table alone, 1:1 at whole pixels onto a premultiplied or opaque
// 32-bit target: each source pixel is looked up and laid over the target where it is not clear,
// the pixels that converting, remapping and painting the copy give, without a copy of the image
// or a painter (a map lays a waypoint's symbol tens of thousands of times a redraw). Shading
// masks are mostly white made clear: then only the runs of other pixels are visited.
std::optional<GpStatus> BlendRemapped(GpGraphics* graphics, const GpImage& image, const QRect& target,
                                      const QRect& source, const GpImageAttributes* attributes) {
  if (!graphics || graphics->clip || target.size() != source.size()) return std::nullopt;
  static const GpImageAttributes::Adjustments kPlain;
  const GpImageAttributes::Adjustments& a = attributes ? attributes->ForBitmaps() : kPlain;
  if ((attributes && a.remap.empty()) || a.keys || a.matrix) return std::nullopt;
  const QImage& pixels = image.image;
  const bool opaqueSource = pixels.format() == QImage::Format_RGB32;
  if ((!opaqueSource && pixels.format() != QImage::Format_ARGB32) || !pixels.rect().contains(source)) return std::nullopt;
  const QImage* surface = graphics->Target();
  if (!surface || (surface->format() != QImage::Format_ARGB32_Premultiplied && surface->format() != QImage::Format_RGB32))
    return std::nullopt;
  const QTransform& world = graphics->world;
  if (world.type() > QTransform::TxTranslate || world.dx() != std::floor(world.dx()) || world.dy() != std::floor(world.dy()))
    return std::nullopt;
  const QPoint shift(static_cast<int>(world.dx()) + graphics->origin.x(), static_cast<int>(world.dy()) + graphics->origin.y());
  const QRect device = target.translated(shift);
  const std::vector<ColorMap>& remap = a.remap;
  if (qAlpha(Remapped(0xffffffffu, remap)) == 0) {
    const WhiteRuns& runs = RunsOf(pixels, source, opaqueSource);
    return PaintPixelsOn(graphics, device, [&](QImage& surface, const QRect& part) {
      QRgb lastIn = 0xffffffffu, lastOut = 0;
      // The rows found once: a mask has tens of thousands of runs.
      uchar* const bits = surface.bits();
      const qsizetype stride = surface.bytesPerLine();
      for (const WhiteRuns::Run& run : runs.runs) {
        const int y = device.top() + run.y;
        if (y < part.top() || y > part.bottom()) continue;
        const int from = std::max(device.left() + run.x, part.left());
        const int to = std::min(device.left() + run.x + run.length, part.right() + 1);
        if (from >= to) continue;
        if (run.value != lastIn) lastIn = run.value, lastOut = Remapped(run.value, remap);
        auto* out = reinterpret_cast<QRgb*>(bits + stride * y);
        if (kByEights) {
          LayOverRunByEights(out + from, to - from, lastOut);
        } else {
          LayOverRun(out + from, to - from, lastOut);
        }
      }
    });
  }
  return PaintPixelsOn(graphics, device, [&](QImage& surface, const QRect& part) {
    // The last colour looked up: a mask holds few.
    QRgb lastIn = 0, lastOut = 0;
    bool known = false;
    const int fromX = source.left() + part.left() - device.left();
    const int fromY = source.top() + part.top() - device.top();
    for (int y = 0; y < part.height(); ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(fromY + y)) + fromX;
      auto* out = reinterpret_cast<QRgb*>(surface.scanLine(part.top() + y)) + part.left();
      for (int x = 0; x < part.width(); ++x) {
        const QRgb c = SourcePixel(in, x, opaqueSource);
        if (!known || c != lastIn) lastIn = c, lastOut = Remapped(c, remap), known = true;
        LayOver(out[x], lastOut);
      }
    }
  });
}

}  // namespace

QImage AdjustedCopy(const GpImage& image, const QRect& source, const GpImageAttributes* attributes) {
  if (std::optional<QImage> keyed = KeyedCopy(image.image, source, attributes)) return std::move(*keyed);
  // The whole image is converted straight from the original (shared when already ARGB32); the
  // pixel loop below detaches it before writing.
  QImage copy = source == image.image.rect() ? image.image.convertToFormat(QImage::Format_ARGB32)
                                             : image.image.copy(source).convertToFormat(QImage::Format_ARGB32);
  if (!attributes || copy.isNull()) return copy;
  const GpImageAttributes::Adjustments& a = attributes->ForBitmaps();
  if (!a.Any()) return copy;
  std::optional<MatrixMemo> matrix;
  if (a.matrix) matrix.emplace(*a.matrix);
  if (matrix && !a.keys && a.remap.empty()) {
    // A tint alone: runs of one colour (most of a mask) take the last pixel's result.
    QRgb lastIn = 0, lastOut = (*matrix)(0);
    for (int y = 0; y < copy.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
      for (int x = 0; x < copy.width(); ++x) {
        if (row[x] != lastIn) lastIn = row[x], lastOut = (*matrix)(lastIn);
        row[x] = lastOut;
      }
    }
    return copy;
  }
  for (int y = 0; y < copy.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
    for (int x = 0; x < copy.width(); ++x) {
      QRgb c = row[x];
      if (a.keys && InRange(c, a.keys->first, a.keys->second)) {
        row[x] = 0;
        continue;
      }
      for (const ColorMap& entry : a.remap) {
        if (entry.oldColor == c) {
          c = entry.newColor;
          break;
        }
      }
      if (matrix) c = (*matrix)(c);
      row[x] = c;
    }
  }
  return copy;
}

}  // namespace platform::gdiplus

using platform::gdiplus::PaintOn;

GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty, INT dstwidth,
                                INT dstheight, INT srcx, INT srcy, INT srcwidth, INT srcheight, GpUnit unit,
                                const GpImageAttributes* attributes, void*, void*) {
  if (!graphics || !image || unit < UnitWorld || unit > UnitPixel) return InvalidParameter;
  if (image->lock) return WrongState;
  if (srcwidth <= 0 || srcheight <= 0 || dstwidth == 0 || dstheight == 0) return InvalidParameter;
  if (std::optional<GpStatus> done =
          platform::gdiplus::BlendRemapped(graphics, *image, QRect(dstx, dsty, dstwidth, dstheight),
                                           QRect(srcx, srcy, srcwidth, srcheight), attributes)) {
    return *done;
  }
  QImage source = platform::gdiplus::AdjustedCopy(*image, QRect(srcx, srcy, srcwidth, srcheight), attributes);
  if (source.isNull()) return OutOfMemory;
  const QRectF target(dstx, dsty, dstwidth, dstheight);
  const bool reduction = std::abs(dstwidth) < srcwidth || std::abs(dstheight) < srcheight;
  if (reduction && dstwidth > 0 && dstheight > 0 && platform::gdiplus::SmoothReduction(graphics->interpolation) &&
      !graphics->world.isRotating()) {
    // Scaled by the world transform as well, so that the averaging happens once.
    const QRectF device = graphics->world.mapRect(target);
    const QSize size(std::max(1, static_cast<int>(std::lround(device.width()))),
                     std::max(1, static_cast<int>(std::lround(device.height()))));
    // The averaging works on premultiplied pixels; converted here, in place when unshared,
    // rather than copied again inside the scaling.
    source = std::move(source).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    source = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return PaintOn(graphics, false, target.normalized(), [&](QPainter& painter) {
    painter.drawImage(target, source, QRectF(source.rect()));
  });
}

GpStatus GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y) {
  if (!image) return InvalidParameter;
  const INT w = image->image.width();
  const INT h = image->image.height();
  return GdipDrawImageRectRectI(graphics, image, x, y, w, h, 0, 0, w, h, UnitPixel, nullptr, nullptr, nullptr);
}

GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
  if (!image) return InvalidParameter;
  return GdipDrawImageRectRectI(graphics, image, x, y, width, height, 0, 0, image->image.width(),
                                image->image.height(), UnitPixel, nullptr, nullptr, nullptr);
}

GpStatus GdipDrawImagePointRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT srcx, INT srcy,
                                 INT srcwidth, INT srcheight, GpUnit unit) {
  return GdipDrawImageRectRectI(graphics, image, x, y, srcwidth, srcheight, srcx, srcy, srcwidth, srcheight, unit,
                                nullptr, nullptr, nullptr);
}

GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes) {
  if (!attributes) return InvalidParameter;
  *attributes = new GpImageAttributes;
  return Ok;
}

GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes) {
  if (!attributes) return InvalidParameter;
  delete attributes;
  return Ok;
}

namespace {
GpImageAttributes::Adjustments* AdjustmentsOf(GpImageAttributes* attributes, GpColorAdjustType type) {
  if (!attributes || (type != ColorAdjustTypeDefault && type != ColorAdjustTypeBitmap)) return nullptr;
  return &attributes->byType[type];
}
}  // namespace

GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, GpColorAdjustType type, BOOL enable,
                                           const ColorMatrix* matrix, const ColorMatrix*, GpColorMatrixFlags flags) {
  auto* a = AdjustmentsOf(attributes, type);
  if (!a || flags != ColorMatrixFlagsDefault || (enable && !matrix)) return InvalidParameter;
  if (enable) {
    a->matrix = *matrix;
  } else {
    a->matrix.reset();
  }
  return Ok;
}

GpStatus GdipSetImageAttributesColorKeys(GpImageAttributes* attributes, GpColorAdjustType type, BOOL enable,
                                         ARGB low, ARGB high) {
  auto* a = AdjustmentsOf(attributes, type);
  if (!a) return InvalidParameter;
  if (enable) {
    a->keys = std::make_pair(low, high);
  } else {
    a->keys.reset();
  }
  return Ok;
}

GpStatus GdipSetImageAttributesRemapTable(GpImageAttributes* attributes, GpColorAdjustType type, BOOL enable,
                                          UINT count, const ColorMap* map) {
  auto* a = AdjustmentsOf(attributes, type);
  if (!a || (enable && (!map || count == 0))) return InvalidParameter;
  if (enable) {
    a->remap.assign(map, map + count);
  } else {
    a->remap.clear();
  }
  return Ok;
}
