// The airspace in its layer file: the record formats that travel with it, the entity chain,
// the checks on loading, and the save on request or on confirmation.
#include <cmath>
#include <cstdint>
#include <set>

#include "airspace/airspace.h"
#include "airspace/airspace_document.h"
#include "airspace/merge_indexes.h"
#include "airspace/string_ids.h"
#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/string_ids.h"
#include "shapes/drawing_entity.h"
#include "drawing/layer_file.h"
#include "flight/string_ids.h"
#include "foundation/block_buffer.h"
#include "foundation/block_descriptor.h"
#include "foundation/dictionary.h"
#include "foundation/dword_option.h"
#include "foundation/file_type_ids.h"
#include "foundation/main_window_progress.h"
#include "foundation/record_format.h"
#include "foundation/replacement.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "geo/geo_point.h"
#include "geo/grid_rect.h"
#include "geo/projection.h"
#include "geo/projection_list.h"
#include "map/block_chain_walk.h"
#include "map/map_document.h"
#include "map/string_ids.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"
#include "messages/update_hints.h"
#include "ui/path_prompts.h"
#include "waypoints/string_ids.h"

namespace {

// The same index serves this array and the next, and SaveFormats counts to 3 itself. A further
// format needs an entry in both and a new loop bound.
constexpr const char* kDictionaryFormats[] = {"gridpoint", "geopoint", "waypoint"};
constexpr const char* kSaveFormatSites[] = {"Air:SaveFmts:E001", "Air:SaveFmts:E002", "Air:SaveFmts:E003"};
constexpr int kReportWidth = 40;
// How far a point may come back from the round trip through latitude and longitude.
constexpr double kWorldTolerance = 1000;

// A grid point the projection takes to a place on the Earth and back. A coordinate word that is
// the bit pattern of infinity, or anything else past the world's edge, does not come back.
bool IsOnTheEarth(const FProjection& projection, const FGridPoint& point) {
  // Infinities and NaN are turned away before they reach the projection's arithmetic.
  if (!std::isfinite(point.GetX()) || !std::isfinite(point.GetY())) return false;
  const FGeoPoint geo = projection.GridToGeo(point);
  // The comparisons are written as negations so that a NaN latitude or longitude fails as well:
  // NaN <= 90 is false, and its negation rejects the point.
  if (geo.IsUndefined() || !(std::fabs(geo.GetLatitude()) <= 90) || !(std::fabs(geo.GetLongitude()) <= 180)) return false;
  const FGridPoint back = projection.GeoToGrid(geo);
  // Each axis is judged by itself and the limit is included: a point that comes back 1000 off in
  // both x and y still passes, one that is 1001 off in x does not.
  return std::fabs(back.GetX() - point.GetX()) <= kWorldTolerance && std::fabs(back.GetY() - point.GetY()) <= kWorldTolerance;
}

// The first entity of the subtree whose drawing reaches past the world; null when none does.
const FDrawingEntity* FindOutsideTheWorld(const FProjection& projection, const FDrawingEntity& entity) {
  const FGridRect bounds = entity.GetBounds();
  // Undefined bounds say nothing against the entity itself, but its children are still examined
  // below.
  if (!bounds.IsUndefined()) {
    for (const FGridPoint& corner : {bounds.GetTopLeft(), bounds.GetTopRight(), bounds.GetBottomLeft(),
                                     bounds.GetBottomRightCorner()}) {
      if (!IsOnTheEarth(projection, corner)) return &entity;
    }
  }
  const FEntityOblist& children = entity.GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    // The result may be a deep descendant rather than the root passed in, which lets the caller's
    // report name the entity at fault.
    if (const FDrawingEntity* found = FindOutsideTheWorld(projection, *FEntityList::EntityAt(children.GetNext(pos))))
      return found;
  }
  return nullptr;
}

}  // namespace

// Returns 1 when the file was loaded, and also when no path is set; 0 when loading failed. The old
// content is cleared before the file is opened, so a failure does not bring it back: a caller that
// wants it must load the earlier file again, as SelectFile does.
int FAirspace::Reload(BOOL notify, CFlight* currentFlight) {
  ClearAll(FALSE);
  // Roots read back are none of a merge's: its indexes go, and the walks answer again.
  merging_.reset();
  partial_ = FALSE;
  GetFormats().RemoveAll();
  builtFormats_.RemoveAll();
  ROroDocument* document = GetActiveMapDocument();
  if (notify && document)
    document->UpdateAllViews(nullptr, kHintLayerReloaded, reinterpret_cast<CObject*>(static_cast<uintptr_t>(kLayerNameId)));
  const CString path = GetFilePath();
  if (path.IsEmpty()) {
    FMessage::WithTwoArguments(kIdsNoReferenceData, StrLoad(kIdsAirspaceWord), CurrentChartName()).ShowWarning();
    return 1;
  }
  FLayerFile file(this);
  if (!file.Open(path)) return 0;
  GetStrings().RemoveAll();
  const FChart* chart = CurrentChart();
  // Without a current chart, projection id 1 is expected of the file.
  const WORD chartProjection = chart ? chart->GetProjectionId() : 1;
  // Coordinates are not converted on loading, so a layer of another projection is refused before
  // its formats and entities are read.
  if (file.GetProjectionId() != chartProjection) {
    const FProjection* stored = FindProgramProjection(file.GetProjectionId());
    const CString unknown = StrLoad(kIdsUnknownWord);
    FMessage::WithThreeArguments(kIdsProjectionMismatch, chart ? chart->GetName() : unknown, path,
                                 stored ? stored->GetName() : unknown)
        .ShowWarning();
    file.Close();
    return 0;
  }
  if (!ReloadFormats(file)) {
    WriteLogLine(FMessage::WithTwoArguments(kIdsUnableToLoad, StrLoad(kIdsAttributeDefinitions), path).GetText());
    file.Close();
    return 0;
  }
  if (FFlagOption("REPORTS,Dictionary,0,file").IsSet()) GetFormats().WriteReport(kIdsRecordFormatsReport, kReportWidth);
  SendProgressBegin(kIdsLoadingDefinitions, file.GetEntityCount());
  // The result is looked at only after the file is closed and the progress ended, so a failed read
  // leaves neither open.
  const BOOL read = ReloadEntities(file);
  file.Close();
  SendProgressEnd();
  if (!read) return 0;
  WriteLogLine(FMessage::WithTwoArguments(kIdsLayerLoaded, StrLoad(kIdsAirspaceWord), path).GetText());
  changed_ = 0;
  Rebuild();
  PrepareForFlight(currentFlight);
  // An empty layer has no attributes to lack: nothing to warn of.
  if (!currentDefinitions_ && !GetEntities().IsEmpty())
    FMessage::WithArgument(kIdsOldDefinition, CString()).ShowWarning();
  return 1;
}

// Follows the chain of root entities from the first link to the end mark, -1. FALSE means a broken
// chain, a failed read or an unknown record. TRUE may still mean an incomplete airspace: partial_
// then tells that an entity was left out or that the reading stopped early, and Save asks before
// overwriting the same file.
BOOL FAirspace::ReloadEntities(FLayerFile& file) {
  partial_ = FALSE;
  FBlockHeader link = file.GetFirstEntityReference();
  // Goes to the link check with each position, since a chain that led back to an earlier record
  // would otherwise never end.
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
      // The reading stops here; what follows in the file is not in the airspace.
      delete entity;
      partial_ = TRUE;
      return TRUE;
    }
    // The next link is taken before the entity is judged, so that the continue below moves on to
    // the next record instead of reading this one again.
    link = FBlockHeader::FromStored(record);
    // A damaged coordinate would make a zone wider than the Earth: reported, and left out.
    if (const FDrawingEntity* outside = GetProjection() ? FindOutsideTheWorld(*GetProjection(), *entity) : nullptr) {
      if (FApplication* application = GetApplication())
        application->ReportCorruptDataAt("Air:RLoad:E003",
                                         StrJoin(StrTraceText(outside->GetQualifiedName()),
                                                 StrDescribeGridRect(outside->GetBounds())),
                                         file.GetPath());
      // The whole root goes, even if only a child lies outside. It is deleted after the report,
      // because outside points into it.
      delete entity;
      partial_ = TRUE;
      continue;
    }
    GetEntities().Add(entity);
  }
  return TRUE;
}

int FAirspace::ReloadFormats(FLayerFile& file) {
  currentDefinitions_ = TRUE;
  FBlockHeader32 head;
  if (!head.ReadAt(&file, file.GetFormatChainPosition())) return 0;
  // A file without a format chain is still loadable. The cleared flag makes Reload warn if there
  // are entities, and makes SaveFormats write no formats.
  if (head.PointsNowhere()) {
    currentDefinitions_ = FALSE;
    return 1;
  }
  FBlockChainWalk walk(&file, head);
  for (;;) {
    FBuffer buffer(0, &file);
    switch (walk.Next(buffer)) {
      case FBlockChainWalk::kEnd: return 1;
      case FBlockChainWalk::kReadFailed: return 0;
      case FBlockChainWalk::kBadLink:
        ReportCorrupt("Air:RLoadFmts:E002", walk.GetLink().Describe(), &file);
        return 0;
      case FBlockChainWalk::kLoaded: break;
    }
    FItem descriptor;
    if (!descriptor.ExtractItemFrom(&buffer)) {
      ReportCorrupt("Air:RLoadFmts:E002", buffer.Describe(), &file);
      return 0;
    }
    // Blocks of other kinds in the chain are passed over.
    if (descriptor.GetId() != FBlockDescriptor::kFormatKind) continue;
    auto* format = new FFieldList(descriptor.GetName());
    // Added before its fields are read, so a format that fails part way stays in the list.
    GetFormats().Add(format);
    // The formats read so far serve; the rest of the chain is not read.
    if (!format->ExtractItemFrom(&buffer)) return 1;
  }
}

int FAirspace::SelectFile(CFlight* currentFlight) {
  FChartManager* manager = CurrentChartManager();
  if (!manager || !manager->GetChartProfile()) return 0;
  const CString setting = manager->ReadChartString("AirspaceLayer", CString());
  const CString chosen = FInputPathPrompt(kFileTypeMapLayer, kIdsSelectAirspacePath, setting).GetPath();
  if (chosen.IsEmpty()) return 0;
  // Reload takes its path from the airspace, so the choice has to be set before loading and undone
  // if that fails.
  SetFilePath(chosen);
  SetPathName(chosen);
  const int loaded = Reload(TRUE, currentFlight);
  if (loaded) {
    // The chart's setting changes only after a successful load, so an unreadable choice is not
    // remembered.
    manager->WriteChartString("AirspaceLayer", chosen);
  } else {
    SetFilePath(setting);
    SetPathName(setting);
    // The failed attempt has cleared the airspace, so the file of the chart's setting is loaded
    // again. The return value still tells of the chosen file, not of this one.
    Reload(TRUE, currentFlight);
  }
  // Sent after success and failure alike, since the content was replaced in both cases.
  if (ROroDocument* document = GetActiveMapDocument()) document->UpdateAllViews(nullptr, kHintAirspaceReverted, nullptr);
  return loaded;
}

// Writes formats and then entities to a work file, which takes the place of the chosen file only
// when every step succeeded. Until then the chosen file keeps its old content, and a failure
// restores the airspace's path. Returns 0 without a chart, on a cancelled prompt or on failure.
int FAirspace::Save() {
  FChartManager* manager = CurrentChartManager();
  if (!manager || !manager->GetChartProfile() || !manager->GetCurrentChart()) return 0;
  BuildFormats();
  const CString chosen =
      FOutputPathPrompt(kFileTypeMapLayer, kIdsSelectAirspacePath, manager->ReadChartString("AirspaceLayer", CString()))
          .GetPath();
  if (chosen.IsEmpty()) return 0;
  const CString previous = GetFilePath();
  // Over the file it was read from in part, the rest of that file would be lost.
  if (partial_ && chosen == previous &&
      !FMessage::WithArgument(kIdsSavePartialAirspace, chosen).AskYesNo())
    return 0;
  FReplacement replacement(chosen);
  // The layer file is made from this airspace and is given no path of its own, so the airspace
  // points at the work file while writing. Each way out from here must set the path again.
  SetFilePath(replacement.GetWorkPath());
  int written = 0;
  {
    FLayerFile file(this);
    // Messages should name the file the user chose, not the work file.
    file.NameInMessages(chosen);
    if (!file.Create()) {
      if (file.IsOpen()) file.Close();
      SetFilePath(previous);
      return 0;
    }
    BOOL sound = SaveFormats(file) && file.ReloadHeader();
    if (sound) {
      SendProgressBegin(kIdsSavingDefinitions, CountEntities());
      // The position each entity is linked from, at first the header. Write returns the new
      // position, the same one if it wrote nothing, or -1 on failure. From link 100, a result of
      // 100 is not counted, while 480 counts one entity and the next is linked from 480.
      LONG link = file.GetHeaderPosition();
      const FEntityOblist& entities = GetEntities();
      for (POSITION pos = entities.GetHeadPosition(); sound && pos;) {
        FDrawingEntity* entity = FEntityList::EntityAt(entities.GetNext(pos));
        // Kind 0 marks groups, which are not stored.
        if (entity->GetEntityKind() == 0) continue;
        // Waypoints, clip lines and level changes write nothing: only what was written counts.
        const LONG next = entity->Write(&file, link);
        sound = next != -1;
        if (sound && next != link) ++written;
        link = next;
      }
      SendProgressEnd();
    }
    sound = sound && file.Flush();
    // Closed whether or not the writing succeeded, and before the work file is put in place.
    file.Close();
    sound = sound && replacement.PutInPlace();
    // changed_ and partial_ keep their values here, so the unsaved state is still known and a
    // later save can be offered.
    if (!sound) {
      SetFilePath(previous);
      FMessage::WithTwoArguments(kIdsDataSaveError, StrLoad(kIdsAirspaceWord), chosen).ShowWarning();
      return 0;
    }
  }
  SetFilePath(chosen);
  SetPathName(chosen);
  changed_ = 0;
  // The file now holds just what the airspace holds, so saving over it again loses nothing and
  // needs no question.
  partial_ = FALSE;
  manager->WriteChartString("AirspaceLayer", chosen);
  WriteLogLine(FMessage::WithTwoArguments(kIdsLayerSaved, StrLoad(kIdsAirspaceWord), chosen).GetText());
  // The number counts root entities that were written, not their children.
  FMessage::WithTwoArguments(kIdsSavedAsFile, FMessage::WithNumber(kIdsAirspaceDefinitions, written).GetText(), chosen)
      .ShowInformation();
  return 1;
}

int FAirspace::SaveFormats(FLayerFile& file) {
  const FApplication* app = GetApplication();
  const FDictionary* dictionary = app ? app->GetDictionary() : nullptr;
  // A missing dictionary fails the save even when no format would be written.
  if (!dictionary) return 0;
  // Counts as success, so an airspace loaded without formats can be saved again without them.
  if (!currentDefinitions_) return 1;
  const LONG anchor = file.GetFormatChainPosition();
  for (int i = 0; i < 3; ++i) {
    const FFieldList* format = dictionary->FindFormat(kDictionaryFormats[i]);
    if (!format) {
      ReportLogic(kSaveFormatSites[i], kDictionaryFormats[i]);
      return 0;
    }
    // The three shared formats come from the program's dictionary and precede the airspace's own.
    // Each is written with the same anchor, and the first failure ends the save.
    if (!format->WriteToFile(&file, anchor)) return 0;
  }
  FFormatCursor cursor(&GetFormats());
  while (cursor.Next()) {
    if (!cursor.GetCurrentFormat()->WriteToFile(&file, anchor)) return 0;
  }
  return 1;
}

void FAirspace::QuerySaveChanges() {
  if (!changed_) return;
  const FMessage question =
      FMessage::WithTwoArguments(kIdsSaveChangedAirspace, StrLoad(kIdsAirspaceWord), CurrentChartName());
  // A save that fails or is cancelled brings the question back, so changes are given up only by an
  // explicit no.
  while (question.AskYesNo() && !Save()) {
  }
}
