#pragma once
// A save that writes a file whole beside the file it replaces and then puts it in that file's
// place in one step, so that a kill, a full disk or a write error at any point leaves either
// the old file or the new one, never a mixture. The work file is this writer's own (two
// programs saving one file never share it), hidden and listed by no file prompt; the ones
// killed writers left beside the target are removed first. A symbolic link keeps being one: the
// file it leads to is the one replaced. Messages name the pilot's file, never the work file.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace platform {
class CFileException;
}

class FReplacement {
 public:
  explicit FReplacement(const CString& target);
  // Removes the work file unless it was put in place.
  ~FReplacement();
  FReplacement(const FReplacement&) = delete;
  FReplacement& operator=(const FReplacement&) = delete;

  // Where the new file is written.
  const CString& GetWorkPath() const { return work_; }
  // The file the pilot chose, as its messages name it.
  const CString& GetTarget() const { return target_; }

  // Puts the written work file in the target's place: 1, or 0 after a message naming the
  // target with the cause (E0352), the target then as it was and the work file gone.
  BOOL PutInPlace();

 private:
  CString target_;
  CString final_;
  CString work_;
};

// Shows E0352 for a file a save could not replace, with the system's cause. 0.
int ReportNotReplaced(const CString& target, const platform::CFileException& cause);
