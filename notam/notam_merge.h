#pragma once
// FNotamMerge: a NOTAM bulletin read into the chart's airspace. The header from the line naming
// the bulletin to its period is kept; each NOTAM after the line of dashes is parsed and added,
// replacing the NOTAMs held before; NOTAMs that only point at others are kept when the bulletin
// does not hold what they point at.
#include "airspace/airspace_merge.h"
#include "foundation/date.h"
#include "foundation/string_list.h"
#include "foundation/string_map.h"

class FNotamMerge : public FAirspaceMerge {
 public:
  FNotamMerge(const CString& bulletinPath, FAirspace* airspace, FReportSink& sink, FWorkProgress& progress);
  ~FNotamMerge() override;

  // 1 when the bulletin was read to its end. A file without a NOTAM leaves the NOTAMs held.
  int Merge(FImportStatus& status) override;

  const FStringList& GetHeaderLines() const { return headerLines_; }
  const FDate& GetBulletinDate() const { return bulletinDate_; }
  const FStringMap& GetMergedNames() const { return mergedNames_; }

 private:
  FStringList headerLines_;
  FDate bulletinDate_;
  FStringMap mergedNames_;
};
