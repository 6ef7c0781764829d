#include "airspace/airspace_merge.h"

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_document.h"
#include "airspace/layer_import_completed_dialog.h"
#include "app/string_ids.h"
#include "charts/chart_manager.h"
#include "flight/flight_document.h"
#include "foundation/file_definitions.h"
#include "foundation/import_status.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "map/map_document.h"
#include "messages/message.h"
#include "messages/str_edit.h"
#include "messages/update_hints.h"
#include "storage/path_prompts.h"
#include "storage/string_ids.h"

namespace {

constexpr const char* kSourceSetting = "AirspaceSource";

}  // namespace

int FAirspace::Merge(UINT operationId, FImportStatus& status) {
  if (operationId == 0) operationId = kOperationMerge;
  FChartManager* manager = CurrentChartManager();
  const CString setting = manager ? manager->ReadChartString(kSourceSetting, CString()) : CString();
  const CString path =
      FInputPathPrompt(FFileTypeList{kFileTypeText, kFileTypeSua, kFileTypeXml}, kIdsSelectFileToImport, setting)
          .GetPath();
  if (path.IsEmpty()) return 0;
  if (manager) manager->WriteChartString(kSourceSetting, path);
  return MergeFile(path, operationId, status);
}

int FAirspace::Import() {
  FImportStatus status;
  return Import(status);
}

int FAirspace::MergeFile(const CString& path, UINT operationId, FImportStatus& status) {
  if (operationId == 0) operationId = kOperationMerge;
  ROroDocument* document = GetActiveMapDocument();
  const FFlightDocument* flights = GetFlightDocument();
  // The reader is chosen before anything changes: without one the airspace stays as it was.
  const FFileDefinitions* types = GetFileDefinitions();
  const CString extension = PathGetExtension(StrLower(path));
  const int typeId = types ? types->FindByExtension(extension) : 0;
  std::unique_ptr<FAirspaceMerge> reader = CreateAirspaceReader(typeId, path, this, operationId);
  // A file of a type no reader takes is the pilot's choice, not the program's fault.
  if (!reader) {
    FMessage::WithArgument(kIdsUnsupportedExtension, extension).ShowWarning();
    return 0;
  }
  // A source that cannot be opened (missing, unreadable, removed after the prompt) must not
  // cost the chart its airspace: the open is tried, and its failure reported, before anything
  // is emptied or marked changed.
  {
    FTextFile source(path, FTextFile::kStandardBufferSize);
    if (!source.OpenForReading()) return 0;
    source.Close();
  }
  // The layer's features point at the entities, which an import empties and a merge replaces:
  // they go first, so that no modal loop of the reading paints a deleted entity.
  if (document)
    document->UpdateAllViews(nullptr, kHintLayerReloaded, reinterpret_cast<CObject*>(static_cast<uintptr_t>(kLayerNameId)));
  if (operationId == kOperationImport) {
    ClearAll(FALSE);
    sourceNotes_.RemoveAll();
    shown_.RemoveAll();
  }
  RebuildIndexes();
  reader->Merge(status);
  reader.reset();
  // Airway zones share and clip their drawings once a whole XML file is in.
  if (typeId == kFileTypeXml) MergeAirwayZones();
  for (DWORD type : {airspace_types::kProhibited, airspace_types::kDanger, airspace_types::kRestricted})
    MergeBoundaryFlags(type);
  SetCurrentDefinitions(TRUE);
  Rebuild();
  PrepareForFlight(flights ? flights->GetCurrentFlight() : nullptr);
  if (document) document->UpdateAllViews(nullptr, kHintAirspaceReverted, nullptr);
  SetChanged(operationId == kOperationImport ? kChangedImport : kChangedMerge);
  // A reader that opened its file marked the status; imports and merges alike show "import".
  if (status.IsModeOne()) {
    FLayerImportCompletedDialog completed(status, 0);
    completed.DoModal();
  }
  return 1;
}
