#include "airspace/airspace.h"

#include <cmath>
#include <new>
#include <set>

#include "airspace/string_ids.h"
#include "app/oro_application.h"
#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "charts/flight_chart_manager.h"
#include "charts/string_ids.h"
#include "drawing/drawing_entity.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "geo/projection.h"
#include "map/layer_file.h"
#include "map/string_ids.h"
#include "messages/application.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "storage/file_definitions.h"
#include "storage/path_prompts.h"
#include "waypoints/string_ids.h"

namespace {

const FChart* CurrentChart() {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  return document ? document->GetCurrentChart() : nullptr;
}

FProjection* CurrentProjection() {
  const FChart* chart = CurrentChart();
  const ROroApplication* app = GetOroApplication();
  return chart && app ? app->FindProjection(chart->GetProjectionId()) : nullptr;
}

CString CurrentChartName() {
  const FChart* chart = CurrentChart();
  return chart ? chart->GetName() : CString();
}

}  // namespace

FAirspace::FAirspace(const CString& path) : FDrawings(CurrentProjection(), CString()) {
  SetFilePath(path);
  SetPathName(path);
}

FAirspace::~FAirspace() = default;

int FAirspace::Reload(BOOL notify) {
  ClearAll(FALSE);
  if (notify) {
    if (FSkorvelanDoc* document = GetSkorvelanDoc())
      document->UpdateAllViews(nullptr, kHintReloaded, reinterpret_cast<CObject*>(static_cast<uintptr_t>(kLayerNameId)));
  }
  const CString path = GetFilePath();
  if (path.IsEmpty()) {
    FMessage::WithTwoArguments(kIdsNoReferenceData, StrLoad(kIdsAirspaceWord), CurrentChartName()).ShowWarning();
    return 1;
  }
  FLayerFile file(this);
  if (!file.Open(path)) return 0;
  GetStrings().RemoveAll();
  const FChart* chart = CurrentChart();
  const WORD chartProjection = chart ? chart->GetProjectionId() : 1;
  if (file.GetProjectionId() != chartProjection) {
    const ROroApplication* app = GetOroApplication();
    const FProjection* stored = app ? app->FindProjection(file.GetProjectionId()) : nullptr;
    const CString unknown = StrLoad(kIdsUnknownWord);
    FMessage::WithThreeArguments(kIdsProjectionMismatch, chart ? chart->GetName() : unknown, path,
                                 stored ? stored->GetName() : unknown)
        .ShowWarning();
    file.Close();
    return 0;
  }
  // A file without record formats is an old definition.
  currentDefinitions_ = file.GetFormatChainPosition() != -1;
  if (!ReloadEntities(file)) {
    file.Close();
    return 0;
  }
  file.Close();
  if (FApplication* app = GetApplication())
    app->WriteLog(FMessage::WithTwoArguments(kIdsLayerLoaded, StrLoad(kIdsAirspaceWord), path).GetText(), 0, FALSE);
  changed_ = 0;
  PrepareForFlight(nullptr);
  return 1;
}

BOOL FAirspace::ReloadEntities(FLayerFile& file) {
  FBlockHeader link = file.GetFirstEntityReference();
  std::set<LONG> visited;
  while (link.GetPosition() != -1) {
    if (!file.IsSoundEntityLink(link.GetPosition(), visited)) {
      ReportCorrupt("Air:RLoad:E002", CString(), &file);
      return FALSE;
    }
    BYTE record[FDrawingEntity::kRecordLength];
    if (!file.ReadAt(link.GetPosition(), record, FDrawingEntity::kRecordLength)) return FALSE;
    FDrawingEntity* entity = CreateEntityFromBlock(record, nullptr);
    if (!entity) {
      ReportCorrupt("Air:RLoad:E001", CString(), &file);
      return FALSE;
    }
    if (!entity->Reload(&file, nullptr)) {
      delete entity;
      return TRUE;
    }
    GetEntities().Add(entity);
    link = FBlockHeader::FromStored(record);
  }
  return TRUE;
}

int FAirspace::SelectFile() {
  FSkorvelanDoc* document = GetSkorvelanDoc();
  FFlightChartManager* manager = document ? document->GetChartManager() : nullptr;
  if (!manager || !manager->GetChartProfile()) return 0;
  const CString setting = manager->ReadChartString("AirspaceLayer", CString());
  const CString chosen = FInputPathPrompt(kFileTypeMapLayer, kIdsSelectAirspacePath, setting).GetPath();
  if (chosen.IsEmpty()) return 0;
  SetFilePath(chosen);
  SetPathName(chosen);
  const int loaded = Reload(TRUE);
  if (loaded) {
    manager->WriteChartString("AirspaceLayer", chosen);
  } else {
    SetFilePath(setting);
    SetPathName(setting);
    Reload(TRUE);
  }
  document->UpdateAllViews(nullptr, kHintReverted, nullptr);
  return loaded;
}

int FAirspace::Save() {
  FSkorvelanDoc* document = GetSkorvelanDoc();
  FFlightChartManager* manager = document ? document->GetChartManager() : nullptr;
  if (!manager || !manager->GetCurrentChart()) return 0;
  const CString chosen =
      FOutputPathPrompt(kFileTypeMapLayer, kIdsSelectAirspacePath, manager->ReadChartString("AirspaceLayer", CString()))
          .GetPath();
  if (chosen.IsEmpty()) return 0;
  const CString previous = GetFilePath();
  SetFilePath(chosen);
  FLayerFile file(this);
  if (!file.Create()) {
    if (file.IsOpen()) file.Close();
    SetFilePath(previous);
    return 0;
  }
  file.Close();
  SetPathName(chosen);
  changed_ = 0;
  manager->WriteChartString("AirspaceLayer", chosen);
  if (FApplication* app = GetApplication())
    app->WriteLog(FMessage::WithTwoArguments(kIdsLayerSaved, StrLoad(kIdsAirspaceWord), chosen).GetText(), 0, FALSE);
  return 1;
}

void FAirspace::QuerySaveChanges() {
  if (!changed_) return;
  const FMessage question =
      FMessage::WithTwoArguments(kIdsSaveChangedAirspace, StrLoad(kIdsAirspaceWord), CurrentChartName());
  while (question.AskYesNo() && !Save()) {
  }
}

void FAirspace::PrepareForFlight(CFlight* flight) {
  if (!flight) {
    ClearAltitudeOffsets();
    return;
  }
  const FFlightFix takeOff = flight->GetRangeStartFix();
  if (takeOff.IsTimeUndefined()) return;
  takeOffAltitude_ = static_cast<LONG>(std::lround(takeOff.GetAltitude(0)));
  correctedTakeOffAltitude_ = static_cast<LONG>(std::lround(takeOff.GetAltitude(kAltitudeWithOffset)));
}

void FAirspace::ClearAltitudeOffsets() {
  takeOffAltitude_ = kUnsetAltitude;
  correctedTakeOffAltitude_ = kUnsetAltitude;
}
