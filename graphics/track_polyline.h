#pragma once
// FTrackPolyline: the flight's track on the map. It is fed the fixes in order and keeps only
// the run of them inside the area being drawn, led by the last fix before it and closed by the
// first fix after it, so that the drawn track reaches the edge of the area. A fix inside that
// falls in the pixel of the point before it adds no point (past the first two): a track recorded
// far more densely than the pixels costs what its pixels cost, and looks the same. It is drawn as
// straight lines or as a cardinal spline: an outer line in the second colour and width (twice,
// shifted by the context's offset, for flag 0x10000000), then an inner line in the line colour
// and width. A track is filled once; a new track needs a new object.
#include <algorithm>
#include <cmath>
#include <memory>

#include "geo/grid_point.h"
#include "geo/grid_rect.h"
#include "geo/oro_transform.h"
#include "graphics/plus_polyline.h"

// Results of AddClipped.
constexpr int kTrackOutside = 0;    // outside, nothing added (or the track full)
constexpr int kTrackInside = 1;     // inside, added
constexpr int kTrackEntered = 2;    // inside, added after the outside fix before it
constexpr int kTrackLeft = 3;       // outside, added after earlier fixes: the run is closed
constexpr int kTrackSamePixel = 4;  // inside, in the pixel of the point before it: nothing added

// The context flag that doubles the outer line by the context's offset.
constexpr DWORD kTrackDoubledOuter = 0x10000000;

// What the fixes fed to a track share: the area's sides and the view's conversion, read once
// rather than once a fix.
class FTrackArea {
 public:
  FTrackArea(const ROroTransform& view, const FGridRect& rect)
      : view_(view),
        toPixel_(view),
        defined_(!rect.IsUndefined()),
        left_(AtLeast(rect.Left())),
        right_(AtMost(rect.Right())),
        bottom_(AtLeast(rect.Bottom())),
        top_(AtMost(rect.Top())) {}

  // FGridRect::ContainsPoint. A whole number lies at or above a side exactly when it lies at or
  // above the side's ceiling (at or below: its floor), so whole metres compare as integers.
  bool Contains(const POINT& point) const {
    return defined_ && bottom_ <= point.y && point.y <= top_ && left_ <= point.x && point.x <= right_;
  }
  FPoint ToPixel(const POINT& point) const { return toPixel_(point.x, point.y); }
  const ROroTransform& GetView() const { return view_; }

 private:
  // The least whole number at or above the side (AtMost: the greatest at or below). Sides
  // beyond +-2^40 compare with a 32-bit coordinate as +-2^40 do; a NaN side holds no number.
  static constexpr double kFar = 1099511627776.0;  // 2^40
  static LONGLONG AtLeast(double side) {
    return std::isnan(side) ? LONGLONG{1} << 41 : static_cast<LONGLONG>(std::ceil(std::clamp(side, -kFar, kFar)));
  }
  static LONGLONG AtMost(double side) {
    return std::isnan(side) ? -(LONGLONG{1} << 41) : static_cast<LONGLONG>(std::floor(std::clamp(side, -kFar, kFar)));
  }

  const ROroTransform& view_;
  ROroTransform::FIntConverter toPixel_;
  bool defined_;
  LONGLONG left_;
  LONGLONG right_;
  LONGLONG bottom_;
  LONGLONG top_;
};

class FTrackPolyline : public GPolyline {
 public:
  FTrackPolyline(int count, DWORD endStyles) : GPolyline(count, endStyles) {}
  // The run's GDI+ points and last fix at the run's own size, so that one long track can gather
  // run after run and each be kept to be stroked. Only the GDI+ points are kept (the pixel
  // points are one (0, 0), the bounds empty): a drawing of a long flight then writes each fix's
  // point into one copy more, not two.
  static std::unique_ptr<FTrackPolyline> StrokedCopy(const FTrackPolyline& run) {
    return std::unique_ptr<FTrackPolyline>(new FTrackPolyline(run, StrokedOnly{}));
  }

  // A track that only gathers runs to be copied out (above): it writes the pixel points alone,
  // and the copy makes its GDI+ points from them, so each fix's point is written once a
  // drawing rather than twice.
  static std::unique_ptr<FTrackPolyline> Gathering(int count) {
    auto track = std::make_unique<FTrackPolyline>(count, 0);
    track->gathering_ = true;
    return track;
  }

  // Empty again, as new: the next fix starts a run.
  void Restart();

  // One fix (whole metres) against the area; see the results above. A fix that finds no room
  // for the points it needs is "GPlyln:AddClip1:E001" and changes nothing. The points are
  // written in place: the bounds follow once PointsWritten has run after the last fix.
  int AddClipped(const ROroTransform* transform, const FGridRect& rect, const POINT* point);
  int AddClipped(const FTrackArea& area, const POINT& point) {
    // Inline the step of nearly every fix: inside, within a run of two points or more, with room.
    if (used_ < 2 || used_ >= GetCount() || !area.Contains(point)) return AddClippedOther(area, point);
    const FPoint pixel = area.ToPixel(point);
    lastX_ = point.x;
    lastY_ = point.y;
    if (HasPlusPoints() && points_[used_ - 1] == pixel) return kTrackSamePixel;
    Write(used_++, pixel);
    return kTrackInside;
  }
  // Write has kept both copies of the points: only the bounds are left to do.
  void PointsWritten() override { FPolyline::PointsWritten(); }
  int GetUsed() const { return used_; }
  // The last fix given; undefined before the first.
  FGridPoint GetLastGridPoint() const;

  // The used points first .. last (first below 0: 0; last below 0: the last used point).
  // The second argument is not used.
  void DrawLines(ROroContext* context, const void* unused, int first, int last);
  // The same through a cardinal spline at the context's tension.
  void DrawCurve(ROroContext* context, const void* unused, int first, int last);

 private:
  struct StrokedOnly {};
  FTrackPolyline(const FTrackPolyline& run, StrokedOnly);

  // Both copies of point index (within the count; a gathering track's pixel point alone), the
  // bounds not grown: growing them point by point costs a long track more than converting its
  // fixes.
  void Write(int index, const FPoint& pixel) {
    points_[index] = pixel;
    if (!gathering_) plusPoints_.Set(index, pixel);
  }
  // AddClipped's other steps: outside, a run's first two points, its entry and its exit, and
  // no room left.
  int AddClippedOther(const FTrackArea& area, const POINT& point);
  void Stroke(ROroContext* context, int first, int n, bool curve);

  bool gathering_ = false;
  int used_ = 0;
  LONG lastX_ = -2147483647;
  LONG lastY_ = -2147483647;
};
