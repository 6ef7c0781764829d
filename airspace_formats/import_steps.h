#pragma once
// Steps the text airspace readers share: their log lines and holding the airspace's indexes
// while zones are added.
#include "airspace/airspace_distance.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FAirspace;
class FAirspaceMerge;

// The readers' nautical mile, and the picture of distances in their messages.
inline constexpr double kMetresPerNauticalMile = FAirspaceDistance::kNauticalMile;
inline constexpr const char* kDistancePicture = "99990.0";

class FImportStatus;
class FItem;
class FTextFile;

// The next numbered line, trimmed, taken as UTF-8 when it is, else as Windows-1252 (real
// OpenAir and SUA files are often written in the latter: "M\xDCNCHEN").
BOOL ReadOutsideLine(FTextFile& file, FItem& line);

// The log line of the text id with the operation's name and the file's path.
void LogImportFileLine(UINT textId, UINT operationId, const CString& path);
// The status in its import mode, the "Started" log line and the merge's progress over the file.
void BeginTextImport(const FAirspaceMerge& merge, FTextFile& file, FImportStatus& status);
// The file as the status's source, with the lines read from it.
void NoteFileRead(const FTextFile& file, FImportStatus& status, const CString& path);
// The merge's progress ended, the file closed as the status's source, the counts and the
// "Completed" line logged.
void CompleteTextImport(const FAirspaceMerge& merge, FTextFile& file, FImportStatus& status);

// The airspace's indexes are rebuilt once, when the reading ends.
class FAirspaceIndexHold {
 public:
  explicit FAirspaceIndexHold(FAirspace* airspace);
  ~FAirspaceIndexHold();
  FAirspaceIndexHold(const FAirspaceIndexHold&) = delete;
  FAirspaceIndexHold& operator=(const FAirspaceIndexHold&) = delete;

 private:
  FAirspace* airspace_;
};
