/*
 * Chooses the airspace reader by file type id alone, looking at neither path nor contents, and
 * gives the caller ownership of it; an id other than the three handled yields null, so test the
 * result before use.
 */
#include "airspace/airspace_merge.h"
#include "airspace_formats/openair_merge.h"
#include "airspace_formats/sua_merge.h"
#include "airspace_formats/xml_merge.h"
#include "foundation/file_type_ids.h"

std::unique_ptr<FAirspaceMerge> CreateAirspaceReader(int fileTypeId, const CString& path, FAirspace* target,
                                                     UINT operationId, FReportSink& sink, FWorkProgress& progress) {
  if (fileTypeId == kFileTypeText) return std::make_unique<FOpenAirMerge>(path, target, operationId, sink, progress);
  if (fileTypeId == kFileTypeSua) return std::make_unique<FSUAMerge>(path, target, operationId, sink, progress);
  if (fileTypeId == kFileTypeXml) return std::make_unique<FXMLMerge>(path, target, operationId, sink, progress);
  return nullptr;
}
