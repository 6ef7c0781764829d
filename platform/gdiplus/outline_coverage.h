#pragma once
// An outline's anti-aliased coverage at one placement on the device, kept as row runs (for
// platform/gdiplus only): a map's outlines are filled again at every redraw, a one-pixel line
// twice over, and laying kept coverage over the target costs a fraction of Qt's rasterising.
// Coverage taken whole serves the outline moved by whole pixels too (label boxes of a new view).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTransform>

#include <cstddef>

#include "platform/gdi/coverage_runs.h"
#include "platform/gdiplus/gdiplus_types.h"

class QPainterPath;

namespace platform::gdiplus {

class OutlineCoverage {
 public:
  // Whether the coverage was taken for this placement: the transform from world units to
  // device pixels, the smoothing and the target's size.
  bool Fits(const QTransform& toDevice, bool smooth, const QSize& target) const;
  // The coverage Qt's fill of the outline gives over the area (device pixels, within the target).
  void Take(const QPainterPath& outline, const QTransform& toDevice, bool smooth, const QSize& target,
            const QRect& area);
  // Whether the coverage was taken whole (not cut by a target) for this transform: it then
  // serves the outline moved by any whole number of pixels.
  bool FitsMoved(const QTransform& toDevice, bool smooth) const;
  // The coverage of the whole outline, placed by toDevice.
  void TakeMoved(const QPainterPath& outline, const QTransform& toDevice, bool smooth);
  // The colour laid over the part (device pixels) of a premultiplied or opaque 32-bit target
  // as Qt's solid fill lays it by the coverage moved by, times fills over (each run laid again
  // while its pixels are at hand).
  void Paint(QImage& target, const QRect& part, ARGB colour, int times = 1, QPoint by = QPoint()) const;
  std::size_t Bytes() const { return coverage_.Bytes(); }

 private:
  void TakeOver(const QPainterPath& outline, const QRect& area);

  bool taken_ = false;
  bool moved_ = false;
  QTransform toDevice_;
  bool smooth_ = false;
  QSize target_;
  platform::gdi::CoverageRuns coverage_;
};

}  // namespace platform::gdiplus
