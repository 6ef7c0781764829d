/*
 * Converts a task into the block a flight file carries and builds it up again from there. When
 * saving, the constructor taking a task packs its points and zones into header_ and records_, and
 * Write places those bytes and leads the anchor to them. When loading, Read fills the same buffers
 * and MakeEntries turns each record into an FTaskEntry, whose record constructor is also here. The
 * count inside header_ governs both directions: it must be set before AllocateRecords sizes the
 * buffer from it.
 */
#include "tasks/task_definition.h"

#include <cstring>
#include <memory>

#include "foundation/binary_file.h"
#include "foundation/reporting.h"
#include "geo/active_map.h"
#include "geo/projection.h"
#include "geo/projection_list.h"
#include "storage/stored_text.h"
#include "tasks/stored_fields.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"

namespace {

constexpr WORD kBlockType = 10;
constexpr WORD kTextBlockId = 13;
// Byte offsets within the header. The name closes it: 10 + 16 gives the 26 of kHeaderLength, so a
// longer name would run into the first record.
constexpr int kTextPositionOffset = 4;
constexpr int kCountOffset = 8;
constexpr int kNameOffset = 10;

// The geographic point of a grid point stored in the projection (1: the document's own).
FGeoPoint GeoOf(const FGridPoint& grid, WORD projectionId) {
  // Id 1 is replaced by the active chart's id. If that is 1 too, or the program has no such
  // projection, the position is undefined while the waypoint keeps its grid point, and ComputeLeg
  // then gives -1 for the legs touching it.
  if (projectionId == 1) projectionId = ActiveChartProjectionId();
  const FProjection* projection = projectionId != 1 ? FindProgramProjection(projectionId) : nullptr;
  return projection ? projection->GridToGeo(grid) : FGeoPoint::Undefined();
}

}  // namespace

// Goes field by field because the stored layout is packed and the struct holds CStrings, so the
// bytes cannot be copied over it. The caller provides kLength readable bytes.
TaskPointRecord TaskPointRecord::FromStored(const BYTE* stored) {
  TaskPointRecord record;
  record.easting = GetStoredField<double>(stored);
  record.northing = GetStoredField<double>(stored + 8);
  record.label = ReadFixedText(stored + 16, 8);
  record.name = ReadFixedText(stored + 24, 24);
  record.orientation = GetStoredField<double>(stored + 48);
  record.radius = GetStoredField<double>(stored + 56);
  record.angle = GetStoredField<double>(stored + 64);
  record.shape = GetStoredField<LONG>(stored + 72);
  return record;
}

// Mirrors FromStored offset for offset. The width of each number follows from the member's type,
// so changing a member's type would change the file format.
void TaskPointRecord::Store(BYTE* stored) const {
  PutStoredField(stored, easting);
  PutStoredField(stored + 8, northing);
  WriteFixedText(stored + 16, 8, label);
  WriteFixedText(stored + 24, 24, name);
  PutStoredField(stored + 48, orientation);
  PutStoredField(stored + 56, radius);
  PutStoredField(stored + 64, angle);
  PutStoredField(stored + 72, shape);
}

FTaskEntry::FTaskEntry(FTask* task, const TaskPointRecord& record, BOOL finish)
    : FEntity(record.name, nullptr), task_(task) {
  // The waypoint is set before the zone is made, since the zone is constructed with this entry as
  // its owner. For a finish, radius and angle carry the left and right lengths.
  const FGridPoint grid(record.easting, record.northing);
  waypoint_ = FWaypoint(GeoOf(grid, task ? task->GetProjectionId() : 1), grid, record.label, record.name);
  if (finish)
    SetZone(std::make_unique<FFinishLine>(this, record.orientation, record.radius, record.angle,
                                          static_cast<DWORD>(record.shape)));
  else
    SetZone(std::make_unique<FPieZone>(this, record.orientation, record.radius, record.angle,
                                       static_cast<DWORD>(record.shape)));
}

// ---------------------------------------------------------------------------------------------

FTaskDefinition::FTaskDefinition() {
  PutStoredField<WORD>(header_.data(), kBlockType);
  PutStoredField<LONG>(header_.data() + kTextPositionOffset, -1);
}

FTaskDefinition::FTaskDefinition(const FTask* task) {
  // Leaves the header all zero, so the count reads 0 and Write stores -1 in the anchor instead of
  // a block.
  if (!task || task->GetPointCount() < 2) return;
  PutStoredField<WORD>(header_.data(), kBlockType);
  PutStoredField<LONG>(header_.data() + kTextPositionOffset, -1);
  PutStoredField<SHORT>(header_.data() + kCountOffset, static_cast<SHORT>(task->GetPointCount()));
  fullName_ = task->GetName();
  WriteFixedText(header_.data() + kNameOffset, kNameLength, fullName_);
  // Needs the count stored above. Three points give 3 * 76 = 228 zeroed bytes, the last record
  // starting at 152.
  BYTE* records = AllocateRecords();
  for (int i = 0; i < task->GetPointCount(); ++i) {
    TaskPointRecord record;
    const FWaypoint waypoint = task->GetWaypoint(i);
    record.easting = waypoint.GetGridPoint().GetX();
    record.northing = waypoint.GetGridPoint().GetY();
    record.label = waypoint.GetLabel();
    record.name = waypoint.GetName();
    // A point without a zone keeps the record's zeros for orientation, radius, angle and shape.
    if (const FTaskControl* zone = task->GetZone(i)) {
      // The finish is told by its place, not by its zone's type, just as MakeEntries does on
      // reading.
      const BOOL finish = i == task->GetPointCount() - 1;
      record.orientation = zone->GetOrientation();
      record.radius = finish ? zone->GetLeftLength() : zone->GetRadius();
      record.angle = finish ? zone->GetRightLength() : zone->GetAngle();
      record.shape = static_cast<LONG>(zone->GetShape());
    }
    record.Store(records + i * TaskPointRecord::kLength);
  }
}

FTaskDefinition::~FTaskDefinition() = default;

// The count as stored, which may be negative when it came from a damaged file; callers therefore
// test for <= 0.
SHORT FTaskDefinition::GetPointCount() const { return GetStoredField<SHORT>(header_.data() + kCountOffset); }

CString FTaskDefinition::GetName() const { return ReadFixedText(header_.data() + kNameOffset, kNameLength); }

TaskPointRecord FTaskDefinition::GetRecord(int index) const {
  // Measured against the bytes held, not the header's count. With 228 bytes, index 2 ends exactly
  // at 228 and is read; index 3 would end at 304 and yields a default record.
  if (index < 0 || (index + 1) * TaskPointRecord::kLength > static_cast<int>(records_.size())) return {};
  return TaskPointRecord::FromStored(records_.data() + index * TaskPointRecord::kLength);
}

BYTE* FTaskDefinition::AllocateRecords() {
  if (GetPointCount() <= 0) return nullptr;
  records_.assign(static_cast<std::size_t>(GetPointCount()) * TaskPointRecord::kLength, 0);
  return records_.data();
}

BOOL FTaskDefinition::Write(FBinaryFile& file, LONG anchor) {
  if (anchor == -1) return FALSE;
  // Only the anchor changes; the bytes of an earlier block stay in the file.
  if (GetPointCount() <= 0) return file.WriteInt32At(anchor, -1);
  const LONG old = file.ReadInt32At(anchor);
  SHORT oldCount = 0;
  if (old != -1) {
    std::array<BYTE, kHeaderLength> oldHeader{};
    if (old < FBinaryFile::kHeaderLength || static_cast<LONGLONG>(old) + kHeaderLength > file.GetLength()) {
      ReportCorrupt("TskDef:Write:E001", CString(), &file);
      return FALSE;
    }
    if (!file.ReadAt(old, oldHeader.data(), kHeaderLength)) return FALSE;
    // The old text position replaces the -1 of the constructor, so that WriteReferenced below
    // starts from the text already referenced, even when the block itself moves.
    PutStoredField<LONG>(header_.data() + kTextPositionOffset, GetStoredField<LONG>(oldHeader.data() + kTextPositionOffset));
    oldCount = GetStoredField<SHORT>(oldHeader.data() + kCountOffset);
  }
  LONG position = old;
  // Three points over an old block of five are written in place, but the stored count drops to 3,
  // so a later save of four goes to the end of the file.
  if (old == -1 || oldCount < GetPointCount()) {
    const LONGLONG end = file.SeekToEnd();
    if (end < 0) return FALSE;
    position = static_cast<LONG>(end);
  }
  // The anchor comes last: if appending the block fails, it still leads to the old one.
  if (!file.WriteAt(position, header_.data(), kHeaderLength) ||
      !file.WriteAt(position + kHeaderLength, records_.data(), static_cast<int>(records_.size())) ||
      !file.WriteInt32At(anchor, position))
    return FALSE;
  // The text follows the block because its position is kept in a field of the header just written.
  return CStringBlock(kTextBlockId).WriteReferenced(file, position + kTextPositionOffset, fullName_);
}

BOOL FTaskDefinition::Read(FBinaryFile* file, LONG position, FTask* task) {
  if (!file || !task) return FALSE;
  // Emptied before any check, so a failed read leaves no points of the previous task behind.
  task->Clear();
  if (position == -1) return TRUE;
  // A damaged link may lie anywhere up to the largest position: compared in 64 bits.
  if (position < FBinaryFile::kHeaderLength || static_cast<LONGLONG>(position) + kHeaderLength > file->GetLength()) {
    ReportCorrupt("TskDef:Read:E001", CString(), file);
    return FALSE;
  }
  if (!file->ReadAt(position, header_.data(), kHeaderLength)) return FALSE;
  if (GetPointCount() <= 0) return TRUE;
  // Checked before the buffer is allocated. Three points need 26 + 228 = 254 bytes from the
  // position on.
  if (position + kHeaderLength + static_cast<LONGLONG>(GetPointCount()) * TaskPointRecord::kLength >
      file->GetLength()) {
    ReportCorrupt("TskDef:Read:E002", CString(), file);
    return FALSE;
  }
  AllocateRecords();
  if (!file->ReadAt(position + kHeaderLength, records_.data(), static_cast<int>(records_.size()))) return FALSE;
  if (!CStringBlock(kTextBlockId).Read(*file, GetStoredField<LONG>(header_.data() + kTextPositionOffset), fullName_))
    return FALSE;
  // Reached only after header, records and full name were all read, so a failure never leaves half
  // a task.
  MakeEntries(task);
  return TRUE;
}

void FTaskDefinition::MakeEntries(FTask* task) const {
  if (!task) return;
  const int count = GetPointCount();
  for (int i = 0; i < count; ++i)
    task->AppendEntry(std::make_unique<FTaskEntry>(task, GetRecord(i), i == count - 1));
  // A second pass, because a turn point's direction needs the leg to the next point, which is not
  // there while the entries are still being appended.
  for (int i = 0; i < task->GetPointCount(); ++i)
    if (FTaskControl* zone = task->GetZone(i)) zone->DeriveShape();
  // The header's name has room for 16 bytes only, so it serves just when there is no full name.
  task->SetName(fullName_.IsEmpty() ? GetName() : fullName_);
}
