#pragma once
// FTaskEntry: one point of a task, a waypoint with the zone that decides when a flight reached
// it and the length of the leg from the point before. The entry owns its zone; the task owns
// its entries.
#include <memory>

#include "foundation/entity.h"
#include "geo/grid_rect.h"
#include "geo/waypoint.h"

class CDC;
class FStringMap;
class FTask;
class FTaskControl;
struct TaskPointRecord;

class FTaskEntry : public FEntity {
 public:
  // For the task (which may be null), until appended to it not yet one of its points; leg 0.
  FTaskEntry(FTask* task, const FWaypoint& waypoint, std::unique_ptr<FTaskControl> zone = nullptr);
  // The source's waypoint and leg, and a clone of its zone, for the task; without a source an
  // undefined waypoint without zone.
  FTaskEntry(FTask* task, const FTaskEntry* source);
  FTaskEntry(FTask* task, const FTaskEntry& source) : FTaskEntry(task, &source) {}
  // The point a flight file stored, in the grid of the task's projection (1 without task): a
  // finish line when asked, else a pie zone, of the record's values.
  FTaskEntry(FTask* task, const TaskPointRecord& record, BOOL finish);
  ~FTaskEntry() override;
  FTaskEntry(const FTaskEntry&) = delete;
  FTaskEntry& operator=(const FTaskEntry&) = delete;

  const FWaypoint& GetWaypoint() const { return waypoint_; }
  FTaskControl* GetZone() const { return zone_.get(); }
  // Replaces the zone (null: none), which then is centred on this point.
  void SetZone(std::unique_ptr<FTaskControl> zone);
  FTask* GetTask() const { return task_; }
  void SetTask(FTask* task) { task_ = task; }
  // Its position in its task: -1 without a task, -2 when the task does not hold it.
  int GetIndex() const;

  // Legs and directions.
  double GetLegLength() const { return legLength_; }
  // Great-circle metres from the point before (-1 when either position is undefined); nothing
  // without a point before.
  void ComputeLeg();
  // The task's direction of the leg ending here; 0 without task.
  double GetLegDirection() const;
  // The direction the zone is laid out against: the first leg's at the start, the last leg's
  // at the finish, the bisector of the legs in and out at a turn point; 0 outside a task of
  // two points or more.
  double GetZoneDirection() const;
  // The leg's share of the task distance in per cent; 0 for a task of no distance.
  double GetLegPercent() const;
  // The zone's grid bounds; the one-point rectangle at the undefined point without zone.
  FGridRect GetZoneBounds() const;
  // The waypoint made again from its position, name and label, so that its grid point follows
  // the current projection; the zone follows.
  void RefreshWaypoint();

  // Texts and cells of a list row.
  // The label of the point before, "-" and the own label.
  CString GetLegTitle() const;
  CString GetDescription() const override { return GetLegTitle(); }
  // The text of a list column, by the id of its heading; empty for any other.
  CString GetDetailText(int columnId) const;
  // A new value of a numeric column for the caller to own.
  FDecimal* MakeValue(int columnId) const;
  CString GetString(int columnCode) const override { return GetDetailText(columnCode); }
  FDecimal* GetDecimal(int columnCode) const override { return MakeValue(columnCode); }
  // The bitmap of the arrow of the leg's compass direction.
  UINT GetArrowBitmapId() const;
  // The point's symbol cell: a circle with "S" for the start, else the leg's arrow and the
  // index; in document colour 11.
  void Draw(CDC* dc, const RECT& cell, int flag);
  void DrawCell(CDC* dc, const RECT& cell) override { Draw(dc, cell, 0); }
  // The same for a printed list: a square cell, wider outlines, the print style's colour.
  void DrawPrinted(CDC* dc, const RECT& cell);
  void DrawRowSymbol(CDC* dc, const RECT& row) override { DrawPrinted(dc, row); }
  // "Label", "Name" and "GeoCoords" (latitude, two blanks, longitude): the texts of a list row.
  FStringMap GetFields() const;
  // Trace lines of the entry, its waypoint and its zone; the detail comes back unchanged.
  CString AddDetail(const CString& detail) const;

 private:
  void DrawSymbol(CDC* dc, const RECT& cell, COLORREF colour, int inset, int startInset, int penWidth);

  FWaypoint waypoint_;
  FTask* task_;
  std::unique_ptr<FTaskControl> zone_;
  double legLength_ = 0;
};
