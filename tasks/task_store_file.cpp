/*
 * Cuts an open store file to a length, failing when closed.
 */
#include "tasks/task_store_file.h"

BOOL FTaskStoreFile::Truncate(LONGLONG length) { return IsOpen() && GetHandle().SetLength(length); }
