#pragma once
// A task point's zone, the test that decides when a flight achieved the point: FPieZone (a
// cylinder, sector or thistle around the point) for the start and the turn points,
// FFinishLine (a line across the point) for the finish. Everything is in grid metres of the
// task's projection; directions run anticlockwise from grid east. A zone keeps the grid point
// of its turn point as its centre.
#include <memory>

#include "geo/grid_point.h"

// Pie zone shapes.
inline constexpr DWORD kZoneCylinder = 3;
inline constexpr DWORD kZoneTrackSector = 4;
inline constexpr DWORD kZoneTrackThistle = 5;
inline constexpr DWORD kZoneFixedSector = 6;
inline constexpr DWORD kZoneFixedThistle = 7;
// Finish line styles.
inline constexpr DWORD kFinishFixedAlignment = 3;
inline constexpr DWORD kFinishTrackAlignment = 4;

class FTaskControl {
 public:
  // The parameters as a stored task point carries them.
  struct Parameters {
    double radius;
    double leftLength;
    double rightLength;
    double angle;
    double orientation;
    DWORD shape;
  };
  FTaskControl(const FGridPoint& centre, const Parameters& parameters)
      : centre_(centre),
        radius_(parameters.radius),
        leftLength_(parameters.leftLength),
        rightLength_(parameters.rightLength),
        angle_(parameters.angle),
        orientation_(parameters.orientation),
        shape_(parameters.shape) {}
  virtual ~FTaskControl() = default;

  // Whether the flight achieved the point between two consecutive fixes.
  virtual BOOL IsAchieved(const FGridPoint& previous, const FGridPoint& current) const = 0;
  virtual std::unique_ptr<FTaskControl> Clone() const = 0;
  // Recomputes the derived geometry from the parameters and the centre.
  virtual void UpdateGeometry() {}
  virtual void SetStartOrientation(const FGridPoint&) {}
  virtual void SetTurnPointOrientation(const FGridPoint&, const FGridPoint&) {}
  virtual void SetFinishOrientation(const FGridPoint&) {}

  const FGridPoint& GetCentre() const { return centre_; }
  // The turn point moved (or its grid point recomputed); the geometry follows on UpdateGeometry.
  void SetCentre(const FGridPoint& centre) { centre_ = centre; }
  double GetRadius() const { return radius_; }
  // A finish line's half-widths in metres, left and right of its centre.
  double GetLeftLength() const { return leftLength_; }
  double GetRightLength() const { return rightLength_; }
  double GetAngle() const { return angle_; }
  double GetOrientation() const { return orientation_; }
  DWORD GetShape() const { return shape_; }

  // The pie tests: inside the radius and the pie (or the inner 500 of a thistle); leaving is
  // previous inside, current not.
  BOOL IsInside(const FGridPoint& position) const;
  BOOL IsLeaving(const FGridPoint& previous, const FGridPoint& current) const;

 protected:
  FGridPoint centre_;
  double radius_;
  double leftLength_;
  double rightLength_;
  double angle_;
  double orientation_;
  DWORD shape_;
  // Pie geometry: the radius as a grid length and the pie from start to end angle.
  double gridRadius_ = 0;
  double startAngle_ = 0;
  double endAngle_ = 0;
};

class FPieZone : public FTaskControl {
 public:
  FPieZone(const FGridPoint& centre, double orientation, double radius, double angle, DWORD shape);

  // Entered: previous outside, current inside.
  BOOL IsAchieved(const FGridPoint& previous, const FGridPoint& current) const override;
  std::unique_ptr<FTaskControl> Clone() const override;
  void UpdateGeometry() override;
  void SetStartOrientation(const FGridPoint& next) override;
  void SetTurnPointOrientation(const FGridPoint& previous, const FGridPoint& next) override;
  double GetStartAngle() const { return startAngle_; }
  double GetEndAngle() const { return endAngle_; }
};

class FFinishLine : public FTaskControl {
 public:
  FFinishLine(const FGridPoint& centre, double orientation, double leftLength, double rightLength, DWORD style);

  // The segment between the fixes crosses the line, from either side.
  BOOL IsAchieved(const FGridPoint& previous, const FGridPoint& current) const override;
  std::unique_ptr<FTaskControl> Clone() const override;
  void UpdateGeometry() override;
  void SetFinishOrientation(const FGridPoint& previous) override;
  const FGridPoint& GetLeftEnd() const { return leftEnd_; }
  const FGridPoint& GetRightEnd() const { return rightEnd_; }

 private:
  FGridPoint leftEnd_;
  FGridPoint rightEnd_;
};
