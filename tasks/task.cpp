#include "tasks/task.h"

#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "geo/angle.h"
#include "geo/geometry_constants.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "storage/dword_option.h"
#include "tasks/string_ids.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "waypoints/waypoint.h"

namespace {

constexpr char kTitleAcronyms[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";
constexpr int kNameLength = 48;

CString TitleCase(const CString& text) { return StrTitleCase(text, kTitleAcronyms, CString()); }

// The part of a name before its first blank.
CString ShortName(const CString& name) {
  const int blank = name.Find(' ');
  return blank < 0 ? name : name.Left(blank);
}

}  // namespace

FTask::FTask(LONG owner, WORD projectionId) : owner_(owner), projectionId_(projectionId) {}

FTask::FTask(const FTask& source) : FObject(), owner_(0), projectionId_(1) {
  if (source.GetPointCount() < 2) return;
  projectionId_ = source.projectionId_;
  name_ = source.name_;
  for (const auto& entry : source.entries_) AppendEntry(std::make_unique<FTaskEntry>(this, *entry));
}

FTask::~FTask() = default;

BOOL FTask::AppendPoint(const FGeoPoint& position) {
  if (position.IsUndefined()) return 0;
  return AppendEntry(std::make_unique<FTaskEntry>(this, FWaypoint(position, FGridPoint(), CString(), CString())));
}

BOOL FTask::AppendWaypoint(const FWaypoint& waypoint) {
  if (waypoint.GetGeoPoint().IsUndefined()) return 0;
  return AppendEntry(std::make_unique<FTaskEntry>(this, waypoint));
}

BOOL FTask::AppendEntry(std::unique_ptr<FTaskEntry> entry) {
  if (!entry) return 0;
  entry->SetTask(this);
  entries_.push_back(std::move(entry));
  return 1;
}

FTaskEntry* FTask::GetEntry(int index) const {
  return index >= 0 && index < GetPointCount() ? entries_[static_cast<size_t>(index)].get() : nullptr;
}

int FTask::IndexOf(const FTaskEntry* entry) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].get() == entry) return static_cast<int>(i);
  return -2;
}

FWaypoint FTask::GetWaypoint(int index) const {
  const FTaskEntry* entry = GetEntry(index);
  return entry ? entry->GetWaypoint() : FWaypoint();
}

double FTask::GetDistanceTo(int n) const {
  if (n < 0 || n >= GetPointCount()) return 0;
  double distance = 0;
  for (int i = 1; i <= n; ++i) distance += GetLegLength(i);
  return distance;
}

double FTask::GetDistanceAchieved(const FGeoPoint& position, int n) const {
  if (n < 0 || n >= GetPointCount()) return 0;
  return GetDistanceTo(n) - position.DistanceTo(GetGeoPoint(n));
}

FGeoPoint FTask::GetGeoPoint(int index) const {
  const FTaskEntry* entry = GetEntry(index);
  return entry ? entry->GetWaypoint().GetGeoPoint() : FGeoPoint::Undefined();
}

double FTask::GetLegLength(int index) const {
  if (index <= 0 || index >= GetPointCount()) return 0;
  return GetGeoPoint(index - 1).DistanceTo(GetGeoPoint(index));
}

double FTask::GetLegDirection(int index) const {
  if (index <= 0 || index >= GetPointCount()) return 0;
  return NormaliseAngle(kHalfPi - GetGeoPoint(index - 1).BearingTo(GetGeoPoint(index)));
}

double FTask::GetLegProgress(int index, const FGeoPoint& position) const {
  if (index < 0 || index >= GetPointCount()) return 0;
  return GetLegLength(index) - GetGeoPoint(index).DistanceTo(position);
}

CString FTask::FormatDistance() const {
  FDecimal distance(GetDistance(), 0, CString(), kDecimalPicture);
  return distance.GetStringInUnits("TaskDistance", "99990.0", TRUE);
}

FTaskControl* FTask::GetZone(int index) const {
  const FTaskEntry* entry = GetEntry(index);
  return entry ? entry->GetZone() : nullptr;
}

void FTask::SetZoneAt(int index, std::unique_ptr<FTaskControl> zone) {
  if (FTaskEntry* entry = GetEntry(index)) entry->SetZone(std::move(zone));
}

void FTask::Clear() {
  entries_.clear();
  name_.Empty();
}

CString FTask::MakeFullName(bool shortNames) const {
  const int count = GetPointCount();
  if (count < 2) return CString();
  auto name = [&](int i) {
    const CString full = GetWaypoint(i).GetName();
    return TitleCase(shortNames ? ShortName(full) : full);
  };
  CString text = name(1);
  for (int i = 2; i <= count - 2; ++i) text += " - " + name(i);
  const CString first = ShortName(GetWaypoint(0).GetName());
  const CString last = ShortName(GetWaypoint(count - 1).GetName());
  if (first != last) {
    text += " - " + name(count - 1);
    if (count == 2) {
      text = name(1);
      StrAppendWord(text, TitleCase(StrLoad(kIdsGoalWord)));
    }
  } else if (count == 3) {
    StrAppendWord(text, StrLoad(kIdsOutAndReturn));
  }
  return text;
}

void FTask::MakeName() {
  if (FDwordOption("TASK", "NameType", 0).GetValue() == 1) {
    name_.Empty();
    for (int i = 0; i < GetPointCount(); ++i) {
      const CString label = GetWaypoint(i).GetLabel();
      if (label.IsEmpty()) continue;
      if (!name_.IsEmpty() && name_.Right(1) != " " && label.Left(1) != " ") name_ += ' ';
      name_ += label;
    }
    name_ = name_.Left(kNameLength);
    return;
  }
  name_ = MakeFullName(false);
  if (name_.GetLength() > kNameLength) name_ = MakeFullName(true).Left(kNameLength);
}

void FTask::RefreshEntries() {
  for (const auto& entry : entries_) entry->RefreshWaypoint();
}

void FTask::OrientZones() {
  const int count = GetPointCount();
  if (count < 2) return;
  auto grid = [&](int i) { return GetWaypoint(i).GetGridPoint(); };
  for (int i = 0; i < count; ++i) {
    FTaskControl* zone = GetZone(i);
    if (!zone) continue;
    if (i == 0) zone->SetStartOrientation(grid(1));
    else if (i == count - 1) zone->SetFinishOrientation(grid(i - 1));
    else zone->SetTurnPointOrientation(grid(i - 1), grid(i + 1));
    zone->UpdateGeometry();
  }
}
