#pragma once
// FTaskStore: the task templates of one waypoint file, kept in a file of the same folder and
// title with the extension "tsk" (the block-file container's 8-byte header, then templates one
// after another). An index leads from each live template's name to its position; a replaced or
// deleted template stays in the file, marked deleted, and the file is never compacted. The
// file is opened and closed around every operation.
#include <memory>
#include <utility>
#include <vector>

#include "foundation/object.h"
#include "tasks/task_template.h"

class FBinaryFile;
class FTask;
class FWaypoints;

class FTaskStore : public FObject {
 public:
  explicit FTaskStore(FWaypoints* waypoints);
  ~FTaskStore() override;

  // The waypoint file's path with the extension "tsk", its case kept; empty without a folder.
  CString GetFileName() const;
  // "Task", for the waypoint table's log line.
  static CString GetKindName();
  // A store holding no templates; false when it cannot be made.
  BOOL CreateFile();
  // The index made anew from the file; false when the file cannot be opened as a store. The
  // scan stops at a template that cannot be read.
  BOOL Scan();
  // The template at the file's position becomes the current one.
  BOOL ReadNext(FBinaryFile& file);
  // Written at the end of the file and indexed; false when it was not written.
  BOOL Append(const FTaskTemplate& taskTemplate);
  // The indexed template of the name becomes the current one.
  BOOL LoadTemplate(const CString& name);
  std::unique_ptr<FTask> GetTask(const CString& name);
  // The template of the name (the empty name: the current one) marked deleted and dropped from
  // the index; nothing for a name not indexed.
  void Delete(const CString& name);
  void DeleteCurrent(FBinaryFile& file);
  // 2 replaced, 1 new, 0 declined (Q0211 answered No), -1 not written. The new template is
  // written before the one it replaces is marked deleted, so a failure loses nothing.
  int Store(const FTaskTemplate& taskTemplate, BOOL ask);
  // The task as a template, unless one of its points is not in the waypoint table (W1741).
  void SaveTemplate(const FTask* task);
  // A task made from the current template and edited: stored under its name; a new name
  // (stored as new or replacing) drops the template of the old one. Always 1.
  int StoreEdited(const FTask* task);
  // The indexed names in the order they were first indexed, each once; the empty text at the end.
  CString GetFirstName();
  CString GetNextName();
  void ClearIndex() { index_.clear(); }
  const FTaskTemplate& GetCurrentTemplate() const { return current_; }
  LONG GetCurrentPosition() const { return position_; }

 private:
  std::vector<std::pair<CString, LONG>>::iterator Find(const CString& name);
  void Index(const CString& name, LONG position);

  FWaypoints* waypoints_;
  FTaskTemplate current_;
  LONG position_ = -1;
  std::vector<std::pair<CString, LONG>> index_;
  std::size_t walk_ = 0;
};
