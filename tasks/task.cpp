/*
 * Keeps a task as an ordered list of entries whose role follows from their place: the first is the
 * start, the last the finish, those between are turn points. Edits pass through InsertEntry,
 * RemoveEntry and DetachEntry, which differ in how much derived state (legs, labels, outline) they
 * bring up to date. InsertPoint and DeletePoint also call MakeName, which renews the name, the
 * labels and the zones. The trial distances edit the list for a moment and restore it, leaving
 * name, labels and outline alone.
 */
#include "tasks/task.h"

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "shapes/drawing_entity.h"
#include "foundation/dword_option.h"
#include "geo/angle.h"
#include "geo/geometry_constants.h"
#include "geo/grid_line.h"
#include "geo/grid_polyline.h"
#include "geo/waypoint.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "tasks/string_ids.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "waypoints/waypoints.h"

namespace {

constexpr char kTitleAcronyms[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";
constexpr int kNameLength = 48;
// The flag a line drawn once carries when it repeats an earlier one.
constexpr DWORD kRepeatedLineFlag = 4;

CString TitleCase(const CString& text) { return StrTitleCase(text, kTitleAcronyms, CString()); }

// The part of a name before its first blank.
CString ShortName(const CString& name) {
  // "North Field" gives "North"; a name that begins with a blank gives an empty text.
  const int blank = name.Find(' ');
  return blank < 0 ? name : name.Left(blank);
}

// Marks every line that repeats an earlier one, either way round, so that it is drawn once. The
// lines seen are kept in order by their ends, so a long task costs n log n.
void MarkRepeatedLines(FCommandList& commands) {
  std::set<std::array<double, 4>> seen;
  FGridPoint pen;
  for (POSITION pos = commands.GetHeadPosition(); pos;) {
    auto* command = static_cast<FCommand*>(commands.ElementAt(commands.GetNext(pos)));
    if (command->GetType() == kDrawLineto || command->GetType() == kDrawLine) {
      // A lineto has no start of its own, so the pen, the end of the command before, supplies it.
      const FGridLine line = command->GetLine(pen);
      const FDecPoint& a = line.GetStart();
      const FDecPoint& b = line.GetEnd();
      // A line with an undefined end equals no other.
      if (a.IsDefined() && b.IsDefined()) {
        std::array<double, 4> key{a.GetX(), a.GetY(), b.GetX(), b.GetY()};
        // The smaller end goes first, so both directions share a key: (5,1) to (2,3) and (2,3) to
        // (5,1) both give 2,3,5,1.
        if (std::make_pair(b.GetX(), b.GetY()) < std::make_pair(a.GetX(), a.GetY()))
          key = {b.GetX(), b.GetY(), a.GetX(), a.GetY()};
        if (!seen.insert(key).second) command->AddFlags(kRepeatedLineFlag);
      }
    }
    // Runs for all command types, because a move also sets where the next lineto starts.
    if (!command->GetEndPoint().IsUndefined()) pen = command->GetEndPoint();
  }
}

}  // namespace

// The outline is made before the body runs, as InsertPoint rebuilds it.
FTask::FTask(BOOL buildStart, WORD projectionId, FWaypoints* chartWaypoints, const CString& startLabel)
    : projectionId_(projectionId), outline_(std::make_unique<FDrawingEntity>(0, FGridLine())) {
  if (!buildStart || !chartWaypoints || startLabel.IsEmpty()) return;
  // Bit 0, set by default, lets a new task begin with the given start.
  if ((FDwordOption("TASK", "BuildFlags", 1).GetValue() & 1) == 0) return;
  const FWaypoint start = chartWaypoints->FindByLabel(startLabel);
  if (!start.IsUndefined()) InsertPoint(GetPointCount(), start);
}

// The entries are copied with this task as their owner. AppendEntry recomputes legs and outline
// but not the name, so the name taken from the source stays.
FTask::FTask(const FTask& source) : FTask(FALSE, 1) {
  // A source with fewer than two points gives an empty task, without its name or projection.
  if (source.GetPointCount() < 2) return;
  projectionId_ = source.projectionId_;
  name_ = source.name_;
  labels_ = source.labels_;
  for (const auto& entry : source.entries_) AppendEntry(std::make_unique<FTaskEntry>(this, entry.get()));
}

FTask::~FTask() { Clear(); }

// --- Points.

FTaskEntry* FTask::GetEntry(int index) const {
  // The range check the other getters lean on: outside the task they get null and turn it into an
  // undefined point, an empty waypoint or 0.
  return index >= 0 && index < GetPointCount() ? entries_[static_cast<size_t>(index)].get() : nullptr;
}

FTaskControl* FTask::GetZone(int index) const {
  const FTaskEntry* entry = GetEntry(index);
  return entry ? entry->GetZone() : nullptr;
}

int FTask::IndexOf(const FTaskEntry* entry) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].get() == entry) return static_cast<int>(i);
  return -2;
}

// Only addresses are compared, so a pointer whose entry is gone can be passed in. A miss gives
// index -2, which GetEntry answers with null.
FTaskEntry* FTask::FindEntry(const FTaskEntry* entry) const { return GetEntry(IndexOf(entry)); }

BOOL FTask::IsStart(const FTaskEntry* entry) const { return entry && IndexOf(entry) == 0; }

// With four points, 1 and 2 are turn points; with two points there are none.
BOOL FTask::IsTurnPoint(const FTaskEntry* entry) const {
  const int index = IndexOf(entry);
  return index > 0 && index < GetPointCount() - 1;
}

FGridPoint FTask::GetGridPoint(int index) const {
  const FTaskEntry* entry = GetEntry(index);
  if (!entry) return FGridPoint(kUndefinedDecCoordinate, kUndefinedDecCoordinate);
  const FWaypoint& waypoint = entry->GetWaypoint();
  const FGridPoint& grid = waypoint.GetGridPoint();
  return FGridPoint(grid.GetX(), grid.GetY(), 0, waypoint.GetName());
}

FGeoPoint FTask::GetGeoPoint(int index) const {
  const FTaskEntry* entry = GetEntry(index);
  return entry ? entry->GetWaypoint().GetGeoPoint() : FGeoPoint::Undefined();
}

FWaypoint FTask::GetWaypoint(int index) const {
  const FTaskEntry* entry = GetEntry(index);
  return entry ? entry->GetWaypoint() : FWaypoint();
}

CString FTask::GetPointLabel(int index) const { return GetWaypoint(index).GetLabel(); }

CString FTask::GetPointName(int index) const { return GetWaypoint(index).GetName(); }

CString FTask::GetPointShortName(int index) const { return ShortName(GetPointName(index)); }

BOOL FTask::ContainsLabel(const CString& label) const { return labels_.Contains(label, TRUE); }

double FTask::GetLegLength(int index) const {
  const FTaskEntry* entry = GetEntry(index);
  return entry ? entry->GetLegLength() : 0;
}

// --- Editing.

BOOL FTask::InsertEntry(int index, std::unique_ptr<FTaskEntry> entry, BOOL keepName) {
  // A refused entry is destroyed with the parameter, and the task stays unchanged.
  if (index < 0 || !entry || GetPointCount() >= kMostPoints) return FALSE;
  FTaskEntry* added = entry.get();
  added->SetTask(this);
  // An index beyond the end appends. The first point has no leg, so the leg is computed from the
  // second on.
  if (index > GetPointCount() - 1) {
    entries_.push_back(std::move(entry));
    if (GetPointCount() >= 2) added->ComputeLeg();
  } else {
    entries_.insert(entries_.begin() + index, std::move(entry));
    // A point put between two others changes two legs: X inserted at 1 in A-B-C needs A-X and X-B,
    // while B-C stays. At 0 only the following point gets a new leg.
    if (index > 0) added->ComputeLeg();
    if (FTaskEntry* next = GetEntry(index + 1)) next->ComputeLeg();
  }
  // With keepName set, labels and outline are left behind, so the caller must update them, as
  // AppendWaypoints does, or take the point out again, as GetDistanceWithInsert does.
  if (!keepName) {
    labels_.Add(added->GetWaypoint().GetLabel(), TRUE, TRUE);
    RebuildOutline();
  }
  return TRUE;
}

BOOL FTask::AppendEntry(std::unique_ptr<FTaskEntry> entry) {
  return InsertEntry(GetPointCount(), std::move(entry), FALSE);
}

BOOL FTask::InsertWaypoint(int index, const FWaypoint& waypoint, BOOL keepName) {
  return InsertEntry(index, std::make_unique<FTaskEntry>(this, waypoint), keepName);
}

// Unlike AppendPoint with a waypoint, this leaves the task's name and zones as they are.
BOOL FTask::AppendWaypoint(const FWaypoint& waypoint) {
  if (waypoint.GetGeoPoint().IsUndefined()) return FALSE;
  return InsertWaypoint(GetPointCount(), waypoint, FALSE);
}

BOOL FTask::AppendWaypoints(const std::vector<FWaypoint>& waypoints) {
  size_t defined = 0;
  for (const FWaypoint& waypoint : waypoints) defined += waypoint.GetGeoPoint().IsUndefined() ? 0 : 1;
  // Checked before the first insertion, so the list is taken whole or not at all. Undefined
  // waypoints are skipped and do not count.
  if (static_cast<size_t>(GetPointCount()) + defined > static_cast<size_t>(kMostPoints)) return FALSE;
  std::unordered_set<std::string> labels;
  // A set of the labels present spares a search through the list for each new waypoint.
  for (POSITION pos = labels_.GetHeadPosition(); pos;) labels.insert(labels_.GetNext(pos).str());
  for (const FWaypoint& waypoint : waypoints) {
    if (waypoint.GetGeoPoint().IsUndefined()) continue;
    InsertWaypoint(GetPointCount(), waypoint, TRUE);
    if (labels.insert(waypoint.GetLabel().str()).second) labels_.AddTail(waypoint.GetLabel());
  }
  // Rebuilt once, not per point, and after the labels, from which the outline takes its name.
  RebuildOutline();
  return TRUE;
}

BOOL FTask::AppendPoint(const FGeoPoint& position) {
  return AppendWaypoint(FWaypoint(position, FGridPoint(), CString(), CString()));
}

// Leaves the removed point's label in labels_; DeletePoint clears it through MakeName.
BOOL FTask::RemoveEntry(int index, BOOL keepOutline) {
  if (!GetEntry(index)) return FALSE;
  entries_.erase(entries_.begin() + index);
  // After the erase the following entry sits at this index, and its leg now starts at an earlier
  // point. A new first entry needs no leg, as GetDistanceTo starts adding at 1.
  if (index > 0)
    if (FTaskEntry* next = GetEntry(index)) next->ComputeLeg();
  if (!keepOutline) RebuildOutline();
  return TRUE;
}

// Recomputes nothing: the following entry's leg stays out of date until something is inserted at
// the same index.
std::unique_ptr<FTaskEntry> FTask::DetachEntry(int index) {
  if (!GetEntry(index)) return nullptr;
  std::unique_ptr<FTaskEntry> entry = std::move(entries_[static_cast<size_t>(index)]);
  entries_.erase(entries_.begin() + index);
  return entry;
}

// MakeName(TRUE) gives all points new zones once there are two, so a zone set with SetZoneAt is
// lost by a later insertion.
BOOL FTask::InsertPoint(int index, const FWaypoint& waypoint) {
  if (waypoint.IsUndefined() || index < 0) return FALSE;
  if (!InsertWaypoint(index, waypoint, FALSE)) return FALSE;
  MakeName(TRUE);
  return TRUE;
}

BOOL FTask::AppendPoint(const FWaypoint& waypoint) {
  if (waypoint.IsUndefined()) return FALSE;
  return InsertPoint(GetPointCount(), waypoint);
}

BOOL FTask::DeletePoint(int index) {
  if (!RemoveEntry(index, FALSE)) return FALSE;
  MakeName(TRUE);
  return TRUE;
}

BOOL FTask::AppendWaypointByLabel(FWaypoints* table, const CString& label) {
  const FWaypoint waypoint = table ? table->FindByLabel(label) : FWaypoint();
  if (waypoint.IsUndefined()) return FALSE;
  InsertPoint(GetPointCount(), waypoint);
  return TRUE;
}

void FTask::Clear() {
  while (!entries_.empty()) entries_.erase(entries_.begin());
  RebuildOutline();
  name_.Empty();
  labels_.Clear();
}

void FTask::SetZoneAt(int index, std::unique_ptr<FTaskControl> zone) {
  if (FTaskEntry* entry = GetEntry(index)) entry->SetZone(std::move(zone));
}

void FTask::SetLastZone(std::unique_ptr<FTaskControl> zone) { SetZoneAt(GetPointCount() - 1, std::move(zone)); }

// --- Legs, directions and distance.

double FTask::GetDistanceTo(int n) const {
  // Leg i ends at point i: with legs of 10, 20 and 30, n = 2 gives 30 and n = 0 gives 0.
  if (n < 0 || n >= GetPointCount()) return 0;
  double distance = 0;
  for (int i = 1; i <= n; ++i) distance += GetLegLength(i);
  return distance;
}

// The distance to point n less what is still to go: legs of 100 and 80 with 30 left to point 2
// give 150. Far from the point the result turns negative.
double FTask::GetDistanceAchieved(const FGeoPoint& position, int n) const {
  if (n < 0 || n >= GetPointCount()) return 0;
  return GetDistanceTo(n) - position.DistanceTo(GetGeoPoint(n));
}

double FTask::GetLegDirection(int index) const {
  if (index <= 0 || index >= GetPointCount()) return 0;
  // Turns a bearing, clockwise from north, into an angle anticlockwise from east: due east gives
  // 0, due north kHalfPi.
  return NormaliseAngle(kHalfPi - GetGeoPoint(index - 1).BearingTo(GetGeoPoint(index)));
}

double FTask::GetLegProgress(int index, const FGeoPoint& position) const {
  if (!GetEntry(index)) return 0;
  return GetLegLength(index) - GetGeoPoint(index).DistanceTo(position);
}

// Inserts the point, measures and removes it, which also restores the following leg. An index
// equal to the count tries the point at the end; a full task gives 0.
double FTask::GetDistanceWithInsert(int index, const FWaypoint& waypoint) {
  if (index < 0 || index > GetPointCount()) return 0;
  if (!InsertWaypoint(index, waypoint, TRUE)) return 0;
  const double distance = GetDistance();
  RemoveEntry(index, TRUE);
  return distance;
}

// For A-B-C with X in place of B the list runs through A-C, A-X-C, A-C and back to A-B-C.
// Detaching first makes room in a full task, and putting the old entry back recomputes the legs
// around it.
double FTask::GetDistanceWithReplace(int index, const FWaypoint& waypoint) {
  std::unique_ptr<FTaskEntry> replaced = DetachEntry(index);
  const double distance = GetDistanceWithInsert(index, waypoint);
  if (replaced) InsertEntry(index, std::move(replaced), TRUE);
  return distance;
}

// --- Zones.

void FTask::BuildZones() {
  const int count = GetPointCount();
  // A lone point has no neighbour to direct a zone by.
  if (count < 2) return;
  for (int i = 0; i < count; ++i) {
    FTaskEntry* entry = GetEntry(i);
    if (i == 0)
      entry->SetZone(std::make_unique<FPieZone>(entry, GetGridPoint(1)));
    else if (i == count - 1)
      entry->SetZone(std::make_unique<FFinishLine>(entry, GetGridPoint(i - 1)));
    else
      entry->SetZone(std::make_unique<FPieZone>(entry, GetGridPoint(i - 1), GetGridPoint(i + 1)));
  }
}

// Turns the existing zones to the present neighbours, where BuildZones would replace them; points
// without a zone are skipped.
void FTask::OrientZones() {
  const int count = GetPointCount();
  if (count < 2) return;
  for (int i = 0; i < count; ++i) {
    FTaskControl* zone = GetZone(i);
    if (!zone) continue;
    if (i == 0) zone->SetStartOrientation(GetGridPoint(1));
    else if (i == count - 1) zone->SetFinishOrientation(GetGridPoint(i - 1));
    else zone->SetTurnPointOrientation(GetGridPoint(i - 1), GetGridPoint(i + 1));
  }
}

void FTask::RefreshWaypoints() {
  for (const auto& entry : entries_) entry->RefreshWaypoint();
}

// --- Geometry.

void FTask::RebuildOutline() {
  outline_->ResetGeometry();
  for (int i = 0; i < GetPointCount(); ++i) outline_->AddLineTo(GetGridPoint(i));
  CString name;
  for (POSITION pos = labels_.GetHeadPosition(); pos;) {
    if (pos != labels_.GetHeadPosition()) name += "-";
    name += labels_.GetNext(pos);
  }
  outline_->SetName(name);
  // Has to come after all lines are added. In A-B-A the way back repeats the first leg and gets
  // the flag.
  MarkRepeatedLines(*outline_->GetCommandList());
}

void FTask::FillPolyline(FGridPolyline& polyline) const {
  while (!polyline.IsEmpty()) polyline.RemoveTail();
  for (int i = 0; i < GetPointCount(); ++i) polyline.AddPoint(GetGridPoint(i), TRUE);
}

FGridRect FTask::GetEntryBounds(int index) const {
  const FTaskEntry* entry = GetEntry(index);
  if (!entry) return FGridRect(FGridPoint(), FGridPoint());
  FGridRect bounds = entry->GetZoneBounds();
  // Takes in the previous point, so the bounds cover the leg that leads here as well as the zone.
  if (index > 0) bounds.Include(GetGridPoint(index - 1));
  return bounds;
}

FGridRect FTask::GetBounds() const {
  FGridRect bounds = GetEntryBounds(0);
  for (int i = 1; i < GetPointCount(); ++i) bounds.Include(GetEntryBounds(i));
  return bounds;
}

// Compares grid coordinates exactly and in order; names and zones do not count, and a reversed
// task is normally different.
BOOL FTask::HasSamePoints(const FTask* other) const {
  if (!other || other->GetPointCount() != GetPointCount()) return FALSE;
  for (int i = 0; i < GetPointCount(); ++i) {
    const FGridPoint a = GetGridPoint(i);
    const FGridPoint b = other->GetGridPoint(i);
    if (a.GetX() != b.GetX() || a.GetY() != b.GetY()) return FALSE;
  }
  return TRUE;
}

// --- Naming.

void FTask::RebuildLabels() {
  // Each label is kept once, at its first place: A-B-A gives A, B.
  labels_.Clear();
  std::unordered_set<std::string> seen;
  for (int i = 0; i < GetPointCount(); ++i) {
    const CString label = GetPointLabel(i);
    if (seen.insert(label.str()).second) labels_.AddTail(label);
  }
}

void FTask::MakeName(BOOL buildZones) {
  if (FDwordOption("TASK", "NameType", 0).GetValue() == 1)
    MakeLabelName();
  else
    MakeFullName();
  RebuildLabels();
  if (buildZones) BuildZones();
}

void FTask::MakeLabelName() {
  name_.Empty();
  for (int i = 0; i < GetPointCount(); ++i) {
    const CString label = GetPointLabel(i);
    if (label.IsEmpty()) continue;
    // A blank is added only where neither side brings one.
    if (!name_.IsEmpty() && name_.Right(1) != " " && label.Left(1) != " ") name_ += ' ';
    name_ += label;
  }
  name_ = name_.Left(kNameLength);
}

CString FTask::BuildFullName(BOOL shortNames) const {
  const int count = GetPointCount();
  if (count < 2) return CString();
  // The start is not named, and the finish only if it differs from the start: S-A-B-S gives "A -
  // B", S-A-F gives "A - F", and S-A-S gives "A" with the out-and-return word.
  auto name = [&](int i) { return TitleCase(shortNames ? GetPointShortName(i) : GetPointName(i)); };
  CString text = name(1);
  for (int i = 2; i <= count - 2; ++i) text += " - " + name(i);
  // Short names decide even when full ones are written, so "Lake North" and "Lake South" count as
  // the same place.
  if (GetPointShortName(0) != GetPointShortName(count - 1)) {
    text += " - " + name(count - 1);
    // With two points name(1) is already the finish, so the text, by now "F - F", is replaced by
    // "F" and the goal word.
    if (count == 2) {
      text = name(1);
      StrAppendWord(text, TitleCase(StrLoad(kIdsGoalWord)));
    }
  } else if (count == 3) {
    StrAppendWord(text, StrLoad(kIdsOutAndReturn));
  }
  return text;
}

void FTask::MakeFullName() {
  name_ = BuildFullName(FALSE);
  // A name over the limit is built again from short names, and only that one is cut.
  if (name_.GetLength() > kNameLength) MakeShortName();
}

void FTask::MakeShortName() { name_ = BuildFullName(TRUE).Left(kNameLength); }

// --- Vertex task.

FVertexTask::FVertexTask(const FTask* source, int index) : FTask(FALSE, 1) { Fill(source, index); }

// Copies the point and its direct neighbours: of five points, index 2 gives 1 to 3, index 0 gives
// 0 and 1, index 4 gives 3 and 4. An index outside the source adds nothing.
void FVertexTask::Fill(const FTask* source, int index) {
  if (!source || !source->GetEntry(index)) return;
  const int count = source->GetPointCount();
  for (int i = index > 0 ? index - 1 : index; i <= std::min(index + 1, count - 1); ++i)
    InsertEntry(GetPointCount(), std::make_unique<FTaskEntry>(this, source->GetEntry(i)), FALSE);
}
