// The texts of a task and its points: distances, titles, list columns, arrows and trace lines.
#include <memory>

#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/percent.h"
#include "foundation/string_map.h"
#include "geo/geo_coordinate.h"
#include "geo/heading.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "tasks/string_ids.h"
#include "tasks/task.h"
#include "tasks/task_columns.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

constexpr char kHeadingPicture[] = "990";

// A decimal in the no-value state: the empty cell of a column.
FDecimal* NoValue() { return new FDecimal(0, -2, CString(), kDecimalPicture); }

// The chart's waypoint record of the label, with its columns; none without a table or record.
std::unique_ptr<CWaypointRecord> RecordOfLabel(const CString& label) {
  // A missing document, a document without a chart table and an empty label all end in null here,
  // so callers need only one check.
  const FWaypointDocument* document = GetWaypointDocument();
  FWaypoints* table = document ? document->GetChartWaypoints() : nullptr;
  return table && !label.IsEmpty() ? table->GetRecordByLabel(label, TRUE) : nullptr;
}

}  // namespace

CString FTask::FormatDistance() const {
  FDecimal distance(GetDistance(), 0, CString(), kDecimalPicture);
  return distance.GetStringInUnits("TaskDistance", "99990.0", TRUE);
}

CString FTask::GetPointTitle(int index) const {
  if (!GetEntry(index)) return CString();
  CString title;
  // The start is tested before the finish, so the only point of a one-point task, which is both
  // index 0 and the last index, is titled as the start.
  if (index == 0) title = StrLoad(kIdsStartTitle);
  else if (index == GetPointCount() - 1) title = StrLoad(kIdsFinishTitle);
  else title = StrFormatId1(kIdsTurnPointTitle, FormatByPicture(index, kIntegerPicture));
  const CString label = GetPointLabel(index);
  if (!label.IsEmpty()) title += " - " + label;
  return title;
}

CString FTask::AddDetail(const CString& detail) const {
  // The task's own line goes out first, then the entries in task order, each followed by its zone
  // if it has one. The text travels through WriteTraceLine; the detail argument is only handed on
  // and returned unchanged.
  WriteTraceLine(StrJoin(StrLoad(kIdsIgcRecordTask), "'" + name_ + "'", StrTraceInt(GetPointCount()), FormatDistance()));
  for (const auto& entry : entries_) entry->AddDetail(detail);
  return detail;
}

CString StrDescribeTask(const FTask* task) {
  if (!task) return "<" + StrLoad(kIdsNullWord) + ">";
  CString labels;
  for (int i = 0; i < task->GetLabels().GetCount(); ++i) labels = StrJoin(labels, task->GetLabels().GetAt(i));
  return "<" + StrJoin(StrTraceInt(task->GetPointCount()), labels, "'" + task->GetName() + "'") + ">";
}

// --- Points.

CString FTaskEntry::GetLegTitle() const {
  // The start, and an entry without a task (index -1), have no point before them, so their title
  // is the own label alone. A label that already ends in the separator does not get a second one:
  // "A-" and "B" give "A-B".
  const int index = GetIndex();
  CString title = task_ && index > 0 ? task_->GetPointLabel(index - 1) : CString();
  return StrAppendSeparated(title, waypoint_.GetLabel(), '-');
}

CString FTaskEntry::GetDetailText(int columnId) const {
  const int index = GetIndex();
  const BOOL hasPrevious = task_ && index > 0;
  switch (columnId) {
    case kColumnLabel:
    case kColumnOwnLabel:
      return waypoint_.GetLabel();
    case kColumnPreviousLabel:
      return hasPrevious ? task_->GetPointLabel(index - 1) : CString();
    case kColumnPreviousName:
      return hasPrevious ? task_->GetPointName(index - 1) : CString();
    case kColumnName:
    case kColumnOwnName:
      return waypoint_.GetName();
    case kColumnNumber:
    case kColumnExactPoint:
    case kColumnDescription: {
      // These three columns are not read from the point but from the chart record that carries its
      // label, so they stay empty when the chart's table has no such label.
      const std::unique_ptr<CWaypointRecord> record = RecordOfLabel(waypoint_.GetLabel());
      if (!record) return CString();
      if (columnId == kColumnNumber) return record->GetNumber();
      return columnId == kColumnExactPoint ? record->GetExactPoint() : record->GetDescription();
    }
    case kColumnLatitude:
      // The letter names the positive direction of the axis, so a longitude of -1 comes out with
      // W.
      return FGeoCoordinate('N', waypoint_.GetGeoPoint().GetLatitude()).Format();
    case kColumnLongitude:
      return FGeoCoordinate('E', waypoint_.GetGeoPoint().GetLongitude()).Format();
    default:
      return CString();
  }
}

// The caller owns the returned object and must delete it. The start has no leg before it, so it
// gets the empty cell for whatever column is asked.
FDecimal* FTaskEntry::MakeValue(int columnId) const {
  const int index = GetIndex();
  if (index == 0) return NoValue();
  switch (columnId) {
    case kColumnLength:
      return new FDecimal(legLength_, 0, CString(), kDecimalPicture);
    case kColumnPercent: {
      auto* percent = new FPercent(GetLegPercent(), 100);
      return percent;
    }
    case kColumnTrack:
      // The direction is a mathematical angle, 0 for east and counted anticlockwise, and the
      // heading shows it as a compass course: a leg to the east reads as about 90.
      return new FHeading(GetLegDirection(), 0, CString(), kHeadingPicture);
    case kColumnBisector:
      // Only a turn point that has a zone shows a bisector; the finish gets the empty cell even
      // though it may have a zone.
      if (task_ && task_->IsTurnPoint(this) && zone_)
        return new FHeading(zone_->GetOrientation(), 0, CString(), kHeadingPicture);
      return NoValue();
    default:
      return FEntity::GetDecimal(columnId);
  }
}

// The limits are in radians and tested from the top down, so the first one exceeded decides. They
// lie at 18, 72, 108 and 162 degrees either side of east: the four main directions get sectors of
// 36 degrees, the diagonals 54. A leg at 63.4 degrees (1.107) fails 1.2566, passes 0.3142 and is
// north-east.
UINT FTaskEntry::GetArrowBitmapId() const {
  const double a = GetLegDirection();
  if (a > 2.82743338815) return kArrowWest;
  if (a > 1.8849555921) return kArrowNorthWest;
  if (a > 1.2566370614) return kArrowNorth;
  if (a > 0.31415926535) return kArrowNorthEast;
  if (a > -0.31415926535) return kArrowEast;
  if (a > -1.2566370614) return kArrowSouthEast;
  if (a > -1.8849555921) return kArrowSouth;
  if (a > -2.82743338815) return kArrowSouthWest;
  // West lies across the jump from pi to -pi, so its sector has two halves: the first test takes
  // the one above 162 degrees, this line the one below -162.
  return kArrowWest;
}

FStringMap FTaskEntry::GetFields() const {
  FStringMap fields;
  fields.Store("Label", waypoint_.GetLabel());
  fields.Store("Name", waypoint_.GetName());
  fields.Store("GeoCoords", waypoint_.GetGeoPoint().Format());
  return fields;
}

CString FTaskEntry::AddDetail(const CString& detail) const {
  WriteTraceLine("<" + StrJoin("'" + GetDescription() + "'", StrTraceInt(GetIndex())) + ">");
  WriteTraceLine(StrDescribeObject(&waypoint_));
  if (zone_) zone_->AddDetail(detail);
  return detail;
}
