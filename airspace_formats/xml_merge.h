#pragma once
// FXMLMerge: the importer of XML airspace files. It reads the document tag by tag: waypoint,
// zone and path elements go to their element readers (which build airways as they end), the
// "AIRSPACE" marker hands the comments before it to the airspace; later comments go with the
// element that follows them, as the writer puts them. Every problem is a message
// of the import status; nothing stops the reading once the file is loaded. The airspace's
// import then lets the airway zones share and clip their drawings ("Merging zones").
#include "airspace/airspace_merge.h"
#include "foundation/integer_list.h"

class FStreamFile;
class FXMLItem;
class FXMLTagwords;

class FXMLMerge : public FAirspaceMerge {
 public:
  FXMLMerge(const CString& path, FAirspace* target, UINT operationId, FReportSink& sink, FWorkProgress& progress);
  ~FXMLMerge() override;

  // 1 when the file was read; 0 without a path or airspace, when it does not load or holds
  // no tag.
  int Merge(FImportStatus& status) override;
  // One start or empty-element tag at document level.
  void MakeEntity(FXMLItem& tag, FStreamFile& stream, FImportStatus& status);

 private:
  std::unique_ptr<FXMLTagwords> tagwords_;
  FIntegerList documentTags_;
};
