/*
 * Lets a caller fill a work file and puts it in the target's place only if every step succeeded.
 */
#include "foundation/whole_text_file.h"

#include "foundation/replacement.h"
#include "foundation/text_file.h"

BOOL WriteWholeTextFile(const CString& path, const std::function<BOOL(FTextFile&)>& write) {
  if (path.IsEmpty()) return 0;
  FReplacement replacement(path);
  BOOL written = FALSE;
  {
    FTextFile file(replacement.GetWorkPath(), FTextFile::kStandardBufferSize);
    file.NameInMessages(path);
    if (!file.Create(CString())) return 0;
    // HasWriteFailed catches a writer that returns TRUE despite a failed line.
    written = write(file) && !file.HasWriteFailed() && file.Flush();
    file.Close();
    written = written && !file.IsOpen();
  }
  return written && replacement.PutInPlace();
}
