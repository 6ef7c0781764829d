#pragma once
// FSUAMerge: reads one SUA text file into an airspace. Runs of "#" comment lines with words
// are the title comments of the zone that follows; one zone reader after another reads a zone,
// which replaces an entity of the same identifier or is appended.
#include "airspace/airspace_merge.h"
#include "airspace_formats/sua_vocabulary.h"

class FItem;

class FSUAMerge : public FAirspaceMerge {
 public:
  FSUAMerge(const CString& path, FAirspace* target, UINT operationId, FReportSink& sink, FWorkProgress& progress);
  ~FSUAMerge() override;

  // 1 when the file was read to its end; 0 when it could not be opened, held no zone record,
  // or a zone could not be made.
  int Merge(FImportStatus& status) override;
  // 1 when the "#" line was taken into the pending comment block.
  int ReadComment(const FItem& line);

  const FSUAKeywords& GetKeywords() const { return keywords_; }
  const FStringList& GetPendingComments() const { return pending_; }

 private:
  FSUAKeywords keywords_;
  FStringList pending_;
  LONG lastCommentLine_ = 0;
};
