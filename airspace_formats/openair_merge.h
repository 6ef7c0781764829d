#pragma once
// FOpenAirMerge: reads one OpenAir text file into an airspace. The comments before the first
// zone go to the airspace; then one zone reader after another reads a zone, which replaces an
// entity of the same identifier or is appended. The counts, line messages and log lines are
// the import status's.
#include "airspace/airspace_merge.h"
#include "airspace_formats/openair_vocabulary.h"

class FTextFile;

class FOpenAirMerge : public FAirspaceMerge {
 public:
  FOpenAirMerge(const CString& path, FAirspace* target, UINT operationId);
  ~FOpenAirMerge() override;

  // 1 when the file was read to its end; 0 when it could not be opened, held no zone, or a
  // zone could not be made or read.
  int Merge(FImportStatus& status) override;

  const FOpenAirKeywords& GetKeywords() const { return keywords_; }
  // WM_PROGRESS_SET to the main window with the file's read position.
  static void SendReadPosition(const FTextFile& file);
  // "total zones".
  static CString ZoneCountName();

 private:
  FOpenAirKeywords keywords_;
};
