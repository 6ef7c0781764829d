#include "airspace/airspace_merge.h"

#include <set>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_document.h"
#include "airspace/airspace_reading.h"
#include "airspace/layer_import_completed_dialog.h"
#include "airspace/string_ids.h"
#include "charts/chart_manager.h"
#include "shapes/drawing_entity.h"
#include "foundation/file_definitions.h"
#include "foundation/import_status.h"
#include "foundation/paths.h"
#include "map/map_document.h"
#include "messages/message.h"
#include "messages/report_sink.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/update_hints.h"
#include "storage/string_ids.h"
#include "ui/path_prompts.h"

namespace {

constexpr const char* kSourceSetting = "AirspaceSource";

}  // namespace

int FAirspace::Merge(UINT operationId, FImportStatus& status, FReportSink& sink, FWorkProgress& progress,
                     CFlight* currentFlight) {
  if (operationId == 0) operationId = kOperationMerge;
  FChartManager* manager = CurrentChartManager();
  const CString setting = manager ? manager->ReadChartString(kSourceSetting, CString()) : CString();
  const CString path =
      FInputPathPrompt(FFileTypeList{kFileTypeText, kFileTypeSua, kFileTypeXml}, kIdsSelectFileToImport, setting)
          .GetPath();
  if (path.IsEmpty()) return 0;
  if (manager) manager->WriteChartString(kSourceSetting, path);
  return MergeFile(path, operationId, status, sink, progress, currentFlight);
}

int FAirspace::Import(FReportSink& sink, FWorkProgress& progress, CFlight* currentFlight) {
  FImportStatus status;
  return Import(status, sink, progress, currentFlight);
}

int FAirspace::MergeFile(const CString& path, UINT operationId, FImportStatus& status, FReportSink& sink,
                         FWorkProgress& progress, CFlight* currentFlight) {
  if (operationId == 0) operationId = kOperationMerge;
  ROroDocument* document = GetActiveMapDocument();
  // The reader is chosen before anything changes: without one the airspace stays as it was.
  const FFileDefinitions* types = GetFileDefinitions();
  const CString extension = PathGetExtension(StrLower(path));
  const int typeId = types ? types->FindByExtension(extension) : 0;
  std::unique_ptr<FAirspaceMerge> reader = CreateAirspaceReader(typeId, path, this, operationId, sink, progress);
  // A file of a type no reader takes is the pilot's choice, not the program's fault.
  if (!reader) {
    sink.Warn(kIdsUnsupportedExtension, {extension});
    return 0;
  }
  // The layer's features point at the entities, which an import sets aside and a merge
  // replaces: they go first, so that no modal loop of the reading paints an entity gone.
  if (document)
    document->UpdateAllViews(nullptr, kHintLayerReloaded, reinterpret_cast<CObject*>(static_cast<uintptr_t>(kLayerNameId)));
  const LONG zonesBefore = status.GetInserted() + status.GetReplaced();
  const LONG errorsBefore = status.GetErrors();
  const LONG warningsBefore = status.GetWarnings();
  // The reader's own open is the only one: a source that cannot be opened, or that holds no
  // zone, is a reading undone, so the chart keeps its airspace and its changed state.
  BeginReading(operationId == kOperationImport);
  RebuildIndexes();
  const int read = reader->Merge(status);
  reader.reset();
  const BOOL take =
      AcceptReading(read, status.GetInserted() + status.GetReplaced() - zonesBefore, status.GetErrors() - errorsBefore,
                    status.GetWarnings() - warningsBefore, operationId, path, sink);
  EndReading(take);
  if (take) {
    // Airway zones share and clip their drawings once a whole XML file is in.
    if (typeId == kFileTypeXml) MergeAirwayZones();
    for (DWORD type : {airspace_types::kProhibited, airspace_types::kDanger, airspace_types::kRestricted})
      MergeBoundaryFlags(type);
    SetCurrentDefinitions(TRUE);
  }
  Rebuild();
  PrepareForFlight(currentFlight);
  if (document) document->UpdateAllViews(nullptr, kHintAirspaceReverted, nullptr);
  if (!take) return 0;
  SetChanged(operationId == kOperationImport ? kChangedImport : kChangedMerge);
  // A reader that opened its file marked the status; imports and merges alike show "import".
  if (status.IsModeOne()) {
    FLayerImportCompletedDialog completed(status, 0);
    completed.DoModal();
  }
  return 1;
}

BOOL FAirspace::AcceptReading(int read, LONG zones, LONG errors, LONG warnings, UINT operationId, const CString& path,
                              FReportSink& sink) {
  if (zones <= 0) {
    // Whatever the reader said of the file (W0112, a failed open, refused zones), the pilot
    // learns that the chart keeps its airspace.
    sink.Warn(kIdsNoZoneRead, {path});
    return FALSE;
  }
  // A reading with errors, or one its reader ended short, asks before its zones are taken.
  if (errors <= 0 && read) return TRUE;
  return sink.AskYesNo(kIdsTakeReadingWithErrors,
                       {path, StrLoad(operationId), StrFromInt(errors), StrFromInt(warnings), StrFromInt(zones)});
}

void FAirspace::BeginReading(BOOL import) {
  reading_ = std::make_unique<FAirspaceReading>();
  reading_->notes = sourceNotes_;
  reading_->import = import;
  if (import) {
    reading_->setAside.TakeAll(GetEntities());
    sourceNotes_.RemoveAll();
    return;
  }
  for (POSITION pos = GetEntities().GetHeadPosition(); pos;)
    reading_->before.insert(FEntityList::EntityAt(GetEntities().GetNext(pos)));
}

void FAirspace::EndReading(BOOL take) {
  const std::unique_ptr<FAirspaceReading> reading = std::move(reading_);
  if (!reading) return;
  std::set<const void*> gone;
  FEntityOblist going;
  if (take) {
    going.TakeAll(reading->setAside);
    for (const auto& [replacement, replaced] : reading->replaced) going.Add(replaced);
    // The shown set held an import's former NOTAMs.
    if (reading->import) shown_.RemoveAll();
  } else {
    for (auto it = reading->replaced.rbegin(); it != reading->replaced.rend(); ++it)
      going.Add(GetEntities().Exchange(it->first, it->second));
    FPointerList added;
    for (POSITION pos = GetEntities().GetHeadPosition(); pos;) {
      FDrawingEntity* root = FEntityList::EntityAt(GetEntities().GetNext(pos));
      if (!reading->before.count(root)) added.Add(root);
    }
    for (POSITION pos = added.GetHeadPosition(); pos;)
      going.Add(GetEntities().TakeElement(static_cast<FObject*>(added.GetNext(pos))));
    GetEntities().TakeAll(reading->setAside);
    sourceNotes_ = reading->notes;
  }
  for (POSITION pos = going.GetHeadPosition(); pos;) GatherSubtree(*FEntityList::EntityAt(going.GetNext(pos)), gone);
  ForgetEntities(gone);
  // The entities ask their airspace while they go.
  going.RemoveAll();
  RecomputeBounds();
}
