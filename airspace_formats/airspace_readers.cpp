#include "airspace/airspace_merge.h"
#include "airspace_formats/openair_merge.h"
#include "storage/file_definitions.h"

std::unique_ptr<FAirspaceMerge> CreateAirspaceReader(int fileTypeId, const CString& path, FAirspace* target,
                                                     UINT operationId) {
  if (fileTypeId == kFileTypeText) return std::make_unique<FOpenAirMerge>(path, target, operationId);
  return nullptr;
}
