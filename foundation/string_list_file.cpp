// String lists read from text files.
#include "foundation/folders.h"
#include "foundation/string_list.h"
#include "foundation/text_file.h"

BOOL FStringList::ReadFile(const CString& path, BOOL skipFirstLine) {
  if (!PathExists(path)) return FALSE;
  // Emptied only once the path exists: a missing file leaves the old entries, one that cannot be
  // opened leaves none.
  Clear();
  FTextFile file(path, 8190);
  if (!file.OpenForReading()) return FALSE;
  CString line;
  // Leading blank lines do not count as the first line.
  if (skipFirstLine) file.ReadNonBlankLine(line, FALSE);
  while (file.ReadNonBlankLine(line, FALSE)) Add(line, FALSE, TRUE);
  file.Close();
  return TRUE;
}
