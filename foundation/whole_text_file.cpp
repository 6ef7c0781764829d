#include "foundation/whole_text_file.h"

#include "foundation/file.h"
#include "foundation/text_file.h"
#include "platform/sys/file.h"

CString WholeTextFileTemporary(const CString& path) { return path + ".~new"; }

BOOL WriteWholeTextFile(const CString& path, const std::function<BOOL(FTextFile&)>& write) {
  if (path.IsEmpty()) return 0;
  const CString temporary = WholeTextFileTemporary(path);
  BOOL written = FALSE;
  {
    FTextFile file(temporary, FTextFile::kStandardBufferSize);
    if (!file.Create(CString())) return 0;
    written = write(file) && !file.HasWriteFailed() && file.Flush();
    file.Close();
    written = written && !file.IsOpen();
  }
  if (written && RenameFile(temporary, path)) return 1;
  platform::CFile::Remove(temporary);
  return 0;
}
