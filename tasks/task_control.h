#pragma once
// A task point's zone, the test that decides when a flight achieved the point: FPieZone (a
// cylinder, sector or thistle around the point) for the start and the turn points,
// FFinishLine (a line across the point) for the finish. Positions are grid points of the task's
// projection; directions run anticlockwise from grid east. Lengths are kept as ground metres
// and turned into grid lengths by the projection's scale at the centre.
//
// A zone is a drawing entity: its outline is kept as commands so that the map draws it like any
// other. Its centre is its owner's waypoint; a zone without owner (as a recorder's declared
// task builds them before their entries exist) keeps the centre it was given.
#include <memory>

#include "shapes/drawing_entity.h"
#include "foundation/item_list.h"
#include "geo/geo_point.h"
#include "geo/grid_arc.h"
#include "geo/grid_point.h"

class FGridLine;
class FGridPolyline;
class FTaskEntry;

// Pie zone shapes.
inline constexpr DWORD kZoneCylinder = 3;
inline constexpr DWORD kZoneTrackSector = 4;
inline constexpr DWORD kZoneTrackThistle = 5;
inline constexpr DWORD kZoneFixedSector = 6;
inline constexpr DWORD kZoneFixedThistle = 7;
// Finish line styles.
inline constexpr DWORD kFinishFixedAlignment = 3;
inline constexpr DWORD kFinishTrackAlignment = 4;

// The ground length as a grid length: times the scale of the projection at the position; as it
// stands for projection 1 or one that is not known.
double GridDistance(const FGeoPoint& position, double length, WORD projectionId);

class FTaskControl : public FDrawingEntity {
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
  FTaskControl(FTaskEntry* owner, const FGridPoint& centre, const Parameters& parameters);
  ~FTaskControl() override;

  // Whether the flight achieved the point between two consecutive fixes.
  virtual BOOL IsAchieved(const FGridPoint& previous, const FGridPoint& current) const = 0;
  // A zone of the same kind and parameters for the new owner; the derived geometry is taken
  // as it is.
  virtual std::unique_ptr<FTaskControl> Clone(FTaskEntry* owner = nullptr) const = 0;
  // The outline into the polyline, arcs in steps of the angle (radians).
  virtual void MakeOutline(FGridPolyline& polyline, double step) const = 0;
  FGridRect GetBounds() const override = 0;
  // The derived geometry and the outline commands from the parameters and the centre.
  virtual void UpdateGeometry() {}
  virtual void SetStartOrientation(const FGridPoint&) {}
  virtual void SetTurnPointOrientation(const FGridPoint&, const FGridPoint&) {}
  virtual void SetFinishOrientation(const FGridPoint&) {}
  // The shape or style of a zone read with code 0.
  virtual void DeriveShape() {}
  // One trace line of the parameters; the detail comes back unchanged.
  CString AddDetail(const CString& detail) const;

  FTaskEntry* GetOwnerEntry() const { return owner_; }
  // The entry takes the zone; it then is centred on the entry's waypoint.
  void SetOwnerEntry(FTaskEntry* owner) { owner_ = owner; }
  // The owner's grid point; without owner (or when its grid point is undefined) the centre
  // given.
  const FGridPoint& GetCentre() const;
  // The owner's geographic point; undefined without owner.
  FGeoPoint GetGeoCentre() const;
  // The owner's task's projection; 1 without.
  WORD GetProjectionId() const;
  // For a zone without owner: its turn point moved.
  void SetCentre(const FGridPoint& centre) { centre_ = centre; }
  double GetRadius() const { return radius_; }
  // A finish line's lengths in metres, left and right of its centre looking along it.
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
  FTaskControl(FTaskEntry* owner, const FTaskControl& other);

  FTaskEntry* owner_;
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
  enum class Outline { kCircle, kSector, kThistle };
  // The corners and arcs of the pie about its centre: the outer radius at the start and end
  // angles, the thistle's inner circle at the same angles.
  struct Pie {
    FGridPoint centre, outerStart, outerEnd, innerStart, innerEnd;
    FGridArc outer, inner;
    FGridCircle circle;
  };

  FPieZone(FTaskEntry* owner, double orientation, double radius, double angle, DWORD shape);
  // Without owner, centred on the point.
  FPieZone(const FGridPoint& centre, double orientation, double radius, double angle, DWORD shape);
  FPieZone(FTaskEntry* owner, const FPieZone& other);
  // The "TASK" defaults of a start zone, oriented towards the next point.
  FPieZone(FTaskEntry* owner, const FGridPoint& next);
  // The "TASK" defaults of a turn point zone, oriented by its neighbours.
  FPieZone(FTaskEntry* owner, const FGridPoint& previous, const FGridPoint& next);

  // Entered: previous outside, current inside.
  BOOL IsAchieved(const FGridPoint& previous, const FGridPoint& current) const override;
  std::unique_ptr<FTaskControl> Clone(FTaskEntry* owner = nullptr) const override;
  void MakeOutline(FGridPolyline& polyline, double step) const override;
  FGridRect GetBounds() const override;
  void UpdateGeometry() override;
  void SetStartOrientation(const FGridPoint& next) override;
  void SetTurnPointOrientation(const FGridPoint& previous, const FGridPoint& next) override;
  void DeriveShape() override;
  double GetGridRadius() const { return gridRadius_; }
  double GetStartAngle() const { return startAngle_; }
  double GetEndAngle() const { return endAngle_; }
  // A full turn or an unknown shape is a circle.
  Outline GetOutline() const;
  Pie GetPie() const;

 private:
  void RebuildCommands();
};

class FFinishLine : public FTaskControl {
 public:
  FFinishLine(FTaskEntry* owner, double orientation, double leftLength, double rightLength, DWORD style);
  // Without owner, centred on the point.
  FFinishLine(const FGridPoint& centre, double orientation, double leftLength, double rightLength, DWORD style);
  FFinishLine(FTaskEntry* owner, const FFinishLine& other);
  // The "TASK" defaults, oriented from the point before.
  FFinishLine(FTaskEntry* owner, const FGridPoint& previous);

  // The segment between the fixes crosses the line, from either side.
  BOOL IsAchieved(const FGridPoint& previous, const FGridPoint& current) const override;
  std::unique_ptr<FTaskControl> Clone(FTaskEntry* owner = nullptr) const override;
  void MakeOutline(FGridPolyline& polyline, double step) const override;
  FGridRect GetBounds() const override;
  void UpdateGeometry() override;
  void SetFinishOrientation(const FGridPoint& previous) override;
  void DeriveShape() override;
  const FGridPoint& GetLeftEnd() const { return leftEnd_; }
  const FGridPoint& GetRightEnd() const { return rightEnd_; }
  FGridLine GetLine() const;

 private:
  void RebuildCommands();

  FGridPoint leftEnd_;
  FGridPoint rightEnd_;
};

// The shapes a zone dialog offers: code and name; a start zone has no thistles.
class FZoneShapes : public FItemList {
 public:
  explicit FZoneShapes(BOOL forStart);
};

// The finish line styles a dialog offers.
class FFinishStyles : public FItemList {
 public:
  FFinishStyles();
};
