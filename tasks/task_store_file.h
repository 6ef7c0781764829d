#pragma once
// The task store's file: a block-file container of type "tsk" that can be cut back to a length,
// so that a template whose write failed leaves nothing behind.
#include "foundation/binary_file.h"
#include "foundation/file_type_ids.h"

class FTaskStoreFile : public FBinaryFile {
 public:
  explicit FTaskStoreFile(const CString& path) : FBinaryFile(path, kFileTypeTask) {}
  BOOL Truncate(LONGLONG length);
};
