#pragma once
// FDecCircle: a planar circle, valid when its centre is defined and its radius above 0; a
// circle that could not be built has an undefined centre and radius -1. FDecArc is the part
// of a circle from a start to an end point, clockwise (1) or anticlockwise (0) with y upwards;
// the graphics layer asks it for the angle it sweeps.
#include "geo/dec_line.h"

// Sweep classes of an arc.
constexpr int kSweepLessThanHalf = 179;
constexpr int kSweepHalf = 180;
constexpr int kSweepMoreThanHalf = 181;

// The sweep class of the arc along the circle from the chord's start to its end in the
// direction (1 clockwise): half when the chord is a diameter, else by the turn of the
// triangle start, end, centre.
int GetArcSweepClass(const FDecLine& chord, const FDecPoint& centre, double radius, LONG direction);

class FDecCircle : public FObject {
 public:
  FDecCircle() = default;
  FDecCircle(const FDecPoint& centre, double radius) : centre_(centre), radius_(radius) {}
  // Through the chord's two ends, with the mean distance of the near point from them as the
  // radius and the centre on the near point's side; invalid for a chord lacking an end.
  FDecCircle(const FDecLine& chord, const FDecPoint& near);
  FDecCircle(const FDecCircle&) = default;
  FDecCircle& operator=(const FDecCircle&) = default;
  ~FDecCircle() override = default;

  FDecPoint GetCentre() const { return centre_; }
  double GetRadius() const { return radius_; }
  BOOL IsValid() const { return centre_.IsDefined() && radius_ > 0; }

  CString Dump(const CString& detail) override;

 protected:
  FDecPoint centre_;
  double radius_ = -1;
};

class FDecArc : public FDecCircle {
 public:
  FDecArc() = default;
  // The circle through start and end chosen by the near point.
  FDecArc(const FDecPoint& near, const FDecPoint& start, const FDecPoint& end, LONG direction);
  FDecArc(const FDecArc&) = default;
  FDecArc& operator=(const FDecArc&) = default;
  ~FDecArc() override = default;

  // A GDI arc: the bounding rectangle's centre and the two radial points, y turned upwards,
  // anticlockwise.
  static FDecArc FromPixelArc(const RECT& bounds, const FPoint& first, const FPoint& second);

  FDecPoint GetStartPoint() const { return start_; }
  FDecPoint GetEndPoint() const { return end_; }
  LONG GetDirection() const { return direction_; }
  BOOL IsValid() const { return FDecCircle::IsValid() && start_.IsDefined() && end_.IsDefined(); }
  FDecLine GetChord() const { return FDecLine(start_, end_); }
  // Less than, exactly or more than a half circle.
  int GetSweepClass() const;
  // Radians; -1 for a full turn (start equal to end) and for an arc that cannot be measured,
  // 0 for an invalid arc.
  double GetSweepRadians() const;

  CString Dump(const CString& detail) override;

 private:
  FDecPoint start_;
  FDecPoint end_;
  LONG direction_ = 0;
};

// "<centre radius>" and "<centre radius start end direction>" for traces.
CString StrDescribeDecCircle(const FDecCircle& circle);
CString StrDescribeDecArc(const FDecArc& arc);
