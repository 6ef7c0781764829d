/*
 * Works through two shared fields: current_, the template last read, and position_, the offset it
 * was read from. Scan walks the file with ReadNext and fills the index, so it has to run before
 * the names in an existing file can be found. GetTask, Delete and Store go through LoadTemplate,
 * which turns a name into an offset and reads that template back. New content goes to the end
 * through Append, while a deletion only rewrites the old header in place.
 */
#include "tasks/task_store.h"

#include <algorithm>

#include "foundation/paths.h"
#include "geo/waypoint.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "storage/string_ids.h"
#include "tasks/string_ids.h"
#include "tasks/task.h"
#include "tasks/task_store_file.h"
#include "waypoints/waypoints.h"

FTaskStore::FTaskStore(FWaypoints* waypoints) : waypoints_(waypoints) {}

FTaskStore::~FTaskStore() = default;

CString FTaskStore::GetFileName() const {
  if (!waypoints_ || waypoints_->GetFolder().IsEmpty()) return CString();
  return PathReplaceExtension(waypoints_->GetPathName(), "tsk");
}

CString FTaskStore::GetKindName() { return StrTitleCase(StrLoad(kIdsIgcRecordTask), CString(), CString()); }

BOOL FTaskStore::CreateFile() {
  FTaskStoreFile file(GetFileName());
  if (!file.CreateWithHeader()) return FALSE;
  file.Close();
  return TRUE;
}

std::vector<std::pair<CString, LONG>>::iterator FTaskStore::Find(const CString& name) {
  return std::find_if(index_.begin(), index_.end(), [&](const auto& entry) { return entry.first == name; });
}

// A known name keeps its place in the list and only its offset changes, so of two live templates
// with one name the later in the file wins.
void FTaskStore::Index(const CString& name, LONG position) {
  const auto found = Find(name);
  if (found != index_.end()) found->second = position;
  else index_.emplace_back(name, position);
}

BOOL FTaskStore::Scan() {
  ClearIndex();
  FTaskStoreFile file(GetFileName());
  if (!file.OpenChecked()) return FALSE;
  while (file.IsOpen() && ReadNext(file))
    if (!current_.IsDeleted()) Index(current_.GetName(), position_);
  if (file.IsOpen()) file.Close();
  return TRUE;
}

BOOL FTaskStore::ReadNext(FBinaryFile& file) {
  const LONGLONG position = file.GetPosition();
  // Reaching the end of the file is the normal way for a scan to finish, so it is told apart here
  // before a read can report damage.
  if (position < 0 || position >= file.GetLength()) return FALSE;
  // Kept from before the read, because MarkDeleted needs the start of the template and not the
  // place where reading ended.
  position_ = static_cast<LONG>(position);
  return current_.Read(file);
}

BOOL FTaskStore::Append(const FTaskTemplate& taskTemplate) {
  FTaskStoreFile file(GetFileName());
  if (!file.OpenCheckedForUpdate()) return FALSE;
  const LONG position = taskTemplate.Append(file);
  if (position != -1) Index(taskTemplate.GetName(), position);
  file.Close();
  return position != -1;
}

BOOL FTaskStore::LoadTemplate(const CString& name) {
  const auto found = Find(name);
  if (found == index_.end()) return FALSE;
  position_ = found->second;
  FTaskStoreFile file(GetFileName());
  if (!file.OpenChecked()) return FALSE;
  const BOOL read = file.Seek(position_) == position_ && current_.Read(file);
  if (file.IsOpen()) file.Close();
  return read;
}

std::unique_ptr<FTask> FTaskStore::GetTask(const CString& name) {
  return LoadTemplate(name) ? current_.GetTask(waypoints_) : nullptr;
}

void FTaskStore::Delete(const CString& name) {
  // A named template has to be loaded first: DeleteCurrent writes current_'s header at position_,
  // so both must belong to the template being deleted.
  if (!name.IsEmpty() && !LoadTemplate(name)) return;
  FTaskStoreFile file(GetFileName());
  if (!file.OpenCheckedForUpdate()) return;
  DeleteCurrent(file);
  file.Close();
}

void FTaskStore::DeleteCurrent(FBinaryFile& file) {
  current_.MarkDeleted(file, position_);
  const auto found = Find(current_.GetName());
  if (found != index_.end()) index_.erase(found);
}

int FTaskStore::Store(const FTaskTemplate& taskTemplate, BOOL ask) {
  const CString name = taskTemplate.GetName();
  const BOOL exists = LoadTemplate(name);
  if (exists && ask) {
    const CString what = StrFormatId1(kIdsTaskTemplateNamed, name);
    // The question comes before any write, so a No leaves the file and the index untouched.
    if (!FMessage::WithArgument(kIdsReplaceQuestion, what).AskYesNo()) return 0;
  }
  const LONG oldPosition = position_;
  if (!Append(taskTemplate)) return -1;
  if (!exists) return 1;
  // The index already leads to the new template; only the old one's flag changes.
  FTaskStoreFile file(GetFileName());
  if (file.OpenCheckedForUpdate()) {
    current_.MarkDeleted(file, oldPosition);
    file.Close();
  }
  return 2;
}

void FTaskStore::SaveTemplate(const FTask* task) {
  if (!waypoints_ || !task || task->GetPointCount() < 2) return;
  BOOL temporary = FALSE;
  // The loop goes on after the first missing label, so that each temporary waypoint gets its own
  // warning.
  for (int i = 0; i < task->GetPointCount(); ++i) {
    const CString label = task->GetPointLabel(i);
    if (!waypoints_->FindByLabel(label).IsUndefined()) continue;
    FMessage::WithTwoArguments(kIdsTemplateTemporary, task->GetName(), label).ShowWarning();
    temporary = TRUE;
  }
  if (!temporary) Store(FTaskTemplate(task), TRUE);
}

int FTaskStore::StoreEdited(const FTask* task) {
  if (!task) return 1;
  // Copied before Store, which loads the template it replaces into current_. Renaming One to an
  // existing Three leaves the old Three there, and Delete must still find One.
  const CString oldName = current_.GetName();
  if (oldName == task->GetName()) {
    Store(FTaskTemplate(task), FALSE);
  } else {
    const int stored = Store(FTaskTemplate(task), TRUE);
    // After 0 or -1 the task was not stored, so the template under the old name has to stay.
    if (stored == 1 || stored == 2) Delete(oldName);
  }
  return 1;
}

CString FTaskStore::GetFirstName() {
  walk_ = 0;
  return GetNextName();
}

CString FTaskStore::GetNextName() { return walk_ < index_.size() ? index_[walk_++].first : CString(); }
