/*
 * Turns a task into a stored record and back again. The record is a 60-byte header with count,
 * flags and name, followed by 8 bytes for each label; header_ and labels_ hold these bytes as they
 * lie in the file, and the getters decode them when asked. The count in the header decides how
 * large labels_ is, so it has to be in place first. Only labels are kept for the points, and
 * GetTask looks them up in the waypoint table each time.
 */
#include "tasks/task_template.h"

#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "foundation/binary_file.h"
#include "foundation/reporting.h"
#include "geo/waypoint.h"
#include "messages/message.h"
#include "tasks/stored_fields.h"
#include "tasks/string_ids.h"
#include "tasks/task.h"
#include "tasks/task_store_file.h"
#include "waypoints/waypoints.h"

namespace {

constexpr WORD kBlockType = 9;
// The count and the flags take two bytes each, and the name fills the 48 bytes from 12 to the
// header's end at 60.
constexpr int kCountOffset = 8;
constexpr int kFlagsOffset = 10;
constexpr int kNameOffset = 12;

// A template's count is signed 16-bit: it never names more points than a task holds, so a count
// of 0 or less is the count's only damage.
static_assert(FTask::kMostPoints >= std::numeric_limits<SHORT>::max());

}  // namespace

FTaskTemplate::FTaskTemplate(const FTask* task) {
  PutStoredField<WORD>(header_.data(), kBlockType);
  PutStoredField<LONG>(header_.data() + 4, -1);
  // A task without two points leaves labels_ empty, which Append and GetTask both refuse.
  if (!task || task->GetPointCount() < 2) return;
  PutStoredField<SHORT>(header_.data() + kCountOffset, static_cast<SHORT>(task->GetPointCount()));
  WriteFixedText(header_.data() + kNameOffset, kNameLength, task->GetName());
  // Must follow the count, from which it takes the size: two points give 16 bytes.
  AllocateLabels();
  for (int i = 0; i < task->GetPointCount(); ++i)
    WriteFixedText(labels_.data() + i * kLabelLength, kLabelLength, task->GetPointLabel(i));
}

FTaskTemplate::~FTaskTemplate() = default;

BOOL FTaskTemplate::AllocateLabels() {
  if (GetPointCount() <= 0) return FALSE;
  labels_.assign(static_cast<std::size_t>(GetPointCount()) * kLabelLength, 0);
  return TRUE;
}

CString FTaskTemplate::GetName() const { return ReadFixedText(header_.data() + kNameOffset, kNameLength); }

SHORT FTaskTemplate::GetPointCount() const { return GetStoredField<SHORT>(header_.data() + kCountOffset); }

WORD FTaskTemplate::GetFlags() const { return GetStoredField<WORD>(header_.data() + kFlagsOffset); }

CString FTaskTemplate::GetLabel(int index) const {
  // Checked against the bytes really held and not the count. With 16 bytes, index 1 ends at 16 and
  // is read, while index 2 would end at 24 and gives an empty text.
  if (index < 0 || (index + 1) * kLabelLength > static_cast<int>(labels_.size())) return CString();
  return ReadFixedText(labels_.data() + index * kLabelLength, kLabelLength);
}

LONG FTaskTemplate::Append(FTaskStoreFile& file) const {
  if (GetPointCount() <= 0 || GetName().IsEmpty() || labels_.empty()) return -1;
  const LONGLONG end = file.SeekToEnd();
  if (end < 0) return -1;
  // One write, so that a failure cannot leave a header without its labels behind.
  std::vector<BYTE> record(header_.begin(), header_.end());
  record.insert(record.end(), labels_.begin(), labels_.end());
  if (!file.Write(record.data(), static_cast<int>(record.size()))) {
    // Cuts off a partly written record, so that the next scan does not meet it and later templates
    // are not appended behind it.
    file.Truncate(end);
    return -1;
  }
  return static_cast<LONG>(end);
}

BOOL FTaskTemplate::Read(FBinaryFile& file) {
  // Cleared first, so a record refused by the checks below does not keep the labels of the
  // template read before.
  labels_.clear();
  const LONGLONG position = file.GetPosition();
  if (!file.Read(header_.data(), kHeaderLength)) return FALSE;
  const SHORT count = GetPointCount();
  if (count <= 0) {
    ReportCorrupt("TskTmpt:Read:E001", CString(), &file);
    return FALSE;
  }
  // Tests that all labels lie within the file before making room for them. Three labels in a
  // template at 8 need 8 + 60 + 24 = 92 bytes of file.
  if (position + kHeaderLength + static_cast<LONGLONG>(count) * kLabelLength > file.GetLength()) {
    ReportCorrupt("TskTmpt:Read:E002", CString(), &file);
    return FALSE;
  }
  AllocateLabels();
  return file.Read(labels_.data(), static_cast<int>(labels_.size()));
}

// Writes back the whole header held here, so it must be the one read from that position. The
// labels stay untouched and no template moves, which keeps the other indexed offsets valid.
BOOL FTaskTemplate::MarkDeleted(FBinaryFile& file, LONG position) {
  PutStoredField<WORD>(header_.data() + kFlagsOffset, static_cast<WORD>(GetFlags() | kDeletedFlag));
  return file.WriteAt(position, header_.data(), kHeaderLength);
}

std::unique_ptr<FTask> FTaskTemplate::GetTask(FWaypoints* table) const {
  if (labels_.empty()) return nullptr;
  const CString name = GetName();
  std::unique_ptr<FTask> task(new (std::nothrow) FTask(FALSE, 1));
  if (!task) {
    ReportMemory("TskTmpt:GetTsk:E001", name);
    return nullptr;
  }
  // The points first, then the name, labels, outline and zones once: a long template costs
  // time in step with its points.
  std::vector<FWaypoint> waypoints;
  for (int i = 0; i < GetPointCount(); ++i) {
    const CString label = GetLabel(i);
    // Without a table each label counts as unknown and is warned about like one the table lacks.
    const FWaypoint waypoint = table ? table->FindByLabel(label) : FWaypoint();
    if (waypoint.IsUndefined())
      FMessage::WithTwoArguments(kIdsTemplateUnknown, name, label).ShowWarning();
    else
      waypoints.push_back(waypoint);
  }
  task->AppendWaypoints(waypoints);
  task->MakeName(TRUE);
  // Comes after MakeName so that the task ends up with the stored name.
  task->SetName(name);
  // Counts the points found, not those stored: three labels with one unknown still give a task of
  // two points.
  if (task->GetPointCount() >= 2) return task;
  FMessage::WithArgument(kIdsTemplateTooFew, name).ShowWarning();
  return nullptr;
}
