/*
 * Builds an airspace with its word lists and type sets, and answers questions about its entities.
 * It also makes entities from file records, supplies the record formats and hands a flight's
 * take-off altitudes to the entities. Point queries go to the held indexes while a file is being
 * read and otherwise walk the entity list. Functions that need the current airspace without an
 * entity at hand get it through GetChartAirspace, which can give null.
 */
#include "airspace/airspace.h"

#include <new>
#include <set>

#include "airspace/airspace_cursor.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_document.h"
#include "airspace/airspace_drawing.h"
#include "airspace/airspace_path.h"
#include "airspace/airspace_reading.h"
#include "airspace/airspace_segment.h"
#include "airspace/airspace_zone.h"
#include "airspace/flat_outline.h"
#include "airspace/import_indexes.h"
#include "airspace/merge_indexes.h"
#include "airspace/string_ids.h"
#include "charts/chart.h"
#include "charts/flight_chart_manager.h"
#include "charts/string_ids.h"
#include "shapes/drawing_entity.h"
#include "drawing/layer_file.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "foundation/string_ids.h"
#include "foundation/value_kinds.h"
#include "geo/grid_rect.h"
#include "geo/projection.h"
#include "geo/projection_list.h"
#include "map/map_document.h"
#include "map/string_ids.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "ui/path_prompts.h"
#include "waypoints/string_ids.h"

namespace {

constexpr const char* kDesignatorWords = "ATZ,MATZ,CTLZ,CTR,MCTR,SCTR,CTA,LCTA,SCTA,TCA,MTCA,SRA,TMA,MTMA,LTA,TMZ,TRA";
// Repeats all of kDesignatorWords before adding its own words, so a new designator has to be
// entered in both lists to be known to both.
constexpr const char* kZoneWords =
    "ATZ,MATZ,CTLZ,CTR,MCTR,SCTR,CTA,LCTA,SCTA,TCA,MTCA,SRA,TMA,MTMA,LTA,TMZ,TRA,PROHIBITED,RESTRICTED,DANGER,ROUTE,"
    "PJZ,Area,Freefall,Drop,Zone";
// The literals are broken after \x9C because a hex escape takes in every hex digit that follows,
// and the D of the next letters is one. The two bytes are the UTF-8 form of the letter U with
// diaeresis.
constexpr const char* kCompassWords = "North,East,South,West,Middle,NOR,NORDEN,OST,OSTEN,S\xC3\x9C" "D,SUED,S\xC3\x9C" "DEN,SUEDEN,WESTEN";

// A free function because it runs while the FDrawings base is being constructed, before any
// FAirspace member exists. Gives null without a chart.
FProjection* CurrentProjection() {
  const FChart* chart = FAirspace::CurrentChart();
  return chart ? FindProgramProjection(chart->GetProjectionId()) : nullptr;
}

}  // namespace

const FChart* FAirspace::CurrentChart() { return GetActiveMapChart(); }

CString FAirspace::CurrentChartName() {
  const FChart* chart = CurrentChart();
  return chart ? chart->GetName() : CString();
}

// The three sets are allocated without throwing, so a pointer may stay null; their getters then
// return empty_.
FAirspace::FAirspace(const CString& path)
    : FDrawings(CurrentProjection(), CString()),
      levelQualifiers_(new (std::nothrow) FLevelQualifiers),
      types_(new (std::nothrow) FAirspaceTypes),
      classes_(new (std::nothrow) FAirspaceClasses),
      designatorWords_(FStringList::SplitAtChar(kDesignatorWords, ',', FALSE)),
      zoneWords_(FStringList::SplitAtChar(kZoneWords, ',', FALSE)),
      compassWords_(FStringList::SplitAtChar(kCompassWords, ',', FALSE)) {
  drpTypes_.AddCopiesOf(FAirspaceDRPTypes());
  static const char* const kPhrases[] = {"thence,by,to", "by,the,arc,of,a,circle",
                                         "centre,at,on,position,of,following,location,locations,from",
                                         "route,airway,corridor", "either,wide,corridor", "within,above,beneath"};
  // Six phrases fill the six elements of phraseWords_. A phrase's place in kPhrases is its index
  // there, so reordering them changes what an index yields.
  for (int i = 0; i < 6; ++i) phraseWords_[i] = FStringList::SplitAtChar(kPhrases[i], ',', FALSE);
  SetFilePath(path);
  SetPathName(path);
}

// Clearing has to happen in this body: once the FDrawings destructor runs, the members are gone
// and the dynamic_cast in Of no longer recognises the object as an FAirspace.
FAirspace::~FAirspace() {
  // The entities ask their airspace while they go.
  ClearAll(FALSE);
}

FAirspace* FAirspace::GetChartAirspace() {
  const FAirspaceDocument* document = GetAirspaceDocument();
  return document ? document->GetChartAirspace() : nullptr;
}

FAirspace* FAirspace::Of(const FDrawingEntity* entity) {
  if (entity) {
    if (auto* own = dynamic_cast<FAirspace*>(entity->GetContainer())) return own;
  }
  // Reached for a null entity and for one whose container is no FAirspace; the result may be null
  // as well.
  return GetChartAirspace();
}

const FItemList& FAirspace::GetAirspaceTypes() const { return types_ ? *types_ : empty_; }
const FItemList& FAirspace::GetAirspaceClasses() const { return classes_ ? *classes_ : empty_; }
const FItemList& FAirspace::GetLevelQualifiers() const { return levelQualifiers_ ? *levelQualifiers_ : empty_; }

BOOL FAirspace::IsShown(const FDrawingEntity* entity) const {
  // The address alone is looked up, so the entity is never read here.
  return entity && shown_.Contains(reinterpret_cast<DWORD_PTR>(entity));
}

BOOL FAirspace::HasOutlineNear(const FGridPoint& point, double distance) const {
  // A reader asks at every corner of every zone it adds: only the entities near count.
  if (held_) return held_->HasOutlineNear(point, distance);
  const FEntityOblist& entities = GetEntities();
  for (POSITION pos = entities.GetHeadPosition(); pos;) {
    const FDrawingEntity& entity = *FEntityList::EntityAt(entities.GetNext(pos));
    // The widened bounds are a cheap first test before the outline is flattened. With bounds from
    // 0 to 100 and a distance of 5, a point at 103 lies within -5 to 105 and goes on to the
    // outline; one at 106 is dismissed.
    FGridRect near = entity.GetBounds();
    near.Inflate(distance, distance);
    if (near.Contains(point) && FFlatOutline(entity).PassesNear(point, distance)) return TRUE;
  }
  return FALSE;
}

BOOL FAirspace::ZoneOfTypeContains(DWORD type, const FGridPoint& point) const {
  // Both the indexed and the plain search use this test, so they agree on what counts as a match.
  auto holds = [&](const FDrawingEntity& candidate) {
    const FAirspaceEntity* entity = FAirspaceEntity::From(&candidate);
    return entity && entity->GetEntityKind() == airspace_kinds::kZone && entity->HasType(type) &&
           entity->ContainsPoint(point);
  };
  // A reader asks for every label it places: only the zones of the type whose bounds hold the
  // point count.
  if (held_) {
    // No grid for the type means no zone of it, hence FALSE.
    const FEntityBoundsGrid* zones = held_->GetZonesOfType(type);
    return zones && zones->AnyNear(point, 0, holds);
  }
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextOfKind(airspace_kinds::kZone)) {
    if (holds(*cursor.GetCurrentEntity())) return TRUE;
  }
  return FALSE;
}

// "level" has to be added first, since the attributes format refers to it by name for "base" and
// "top". When memory runs out the list is left with neither format or with "level" alone.
void FAirspace::BuildFormats() {
  GetFormats().RemoveAll();
  auto level = std::unique_ptr<FFieldList>(new (std::nothrow) FFieldList(kLevelFormat));
  if (!level) {
    ReportMemory("Air:BldFmts:E001", kLevelFormat);
    return;
  }
  level->Append(FFieldItem(3, "value", kKindDword, 0));
  level->Append(FFieldItem(4, "type", kKindInt, 0));
  GetFormats().AddAndRelease(level);
  auto attributes = std::unique_ptr<FFieldList>(new (std::nothrow) FFieldList(kAttributesFormat));
  if (!attributes) {
    ReportMemory("Air:BldFmts:E002", kAttributesFormat);
    return;
  }
  attributes->Append(FFieldItem(3, "state", kKindInt, 0));
  attributes->Append(FFieldItem(4, "ID", kKindString, 0));
  attributes->Append(FFieldItem(5, "title", kKindString, 0));
  attributes->Append(FFieldItem(6, "label", kKindString, 0));
  attributes->Append(FFieldItem(7, "notes", kKindStringList, 0));
  attributes->Append(FFieldItem(8, "type", kKindInt, 0));
  attributes->Append(FFieldItem(9, "class", kKindInt, 0));
  attributes->Append(FFieldItem::OfStructure(10, "base", kLevelFormat));
  attributes->Append(FFieldItem::OfStructure(11, "top", kLevelFormat));
  GetFormats().AddAndRelease(attributes);
}

const FFieldList* FAirspace::FindFormat(const CString& name, BOOL reading) {
  if (const FFieldList* format = GetFormats().Find(name)) return format;
  // The built formats stand in only for an empty list while reading. A file that brought some
  // formats but not this one gets null, as does any caller that is not reading.
  if (!reading || !GetFormats().IsEmpty()) return nullptr;
  if (builtFormats_.IsEmpty()) {
    // Built into the own list and moved aside, so the list stays as the file left it.
    BuildFormats();
    builtFormats_.TakeAll(GetFormats());
  }
  return builtFormats_.Find(name);
}

FDrawingEntity* FAirspace::CreateEntityFromBlock(const BYTE* record, FDrawingEntity* parent) {
  if (!record) return nullptr;
  // Exactly one of parent and container is set: a child hangs on its parent, a top-level entity on
  // this airspace.
  FAirspace* container = parent ? nullptr : this;
  switch (FDrawingEntity::KindOfRecord(record)) {
    case airspace_kinds::kZone: return new (std::nothrow) FAirspaceZone(record, parent, container);
    case airspace_kinds::kPath: return new (std::nothrow) FAirspacePath(record, parent, container);
    case airspace_kinds::kSegment: return new (std::nothrow) FAirspaceSegment(record, parent, container);
    case airspace_kinds::kDrawing: return new (std::nothrow) FAirspaceDrawing(record, parent, container);
    // Null also stands for a missing record or failed allocation, so the caller cannot tell an
    // unknown kind from those.
    default: return nullptr;
  }
}

void FAirspace::PrepareForFlight(CFlight* flight) {
  if (!flight) {
    ClearAltitudeOffsets();
    return;
  }
  const FFlightFix takeOff = flight->GetRangeStartFix();
  // A fix without a time leaves the offsets set earlier in place; only a null flight clears them.
  if (takeOff.IsTimeUndefined()) return;
  // The same fix is asked twice, for the altitude as recorded and with the offset applied. Both
  // are rounded to whole units, 1250.6 becoming 1251.
  SetAltitudeOffsets(RoundToNearestInt(takeOff.GetAltitude(0)),
                     RoundToNearestInt(takeOff.GetAltitude(kAltitudeWithOffset)));
}

// The unset mark is the lowest 32-bit value, -2147483648, because 0 is a possible altitude.
void FAirspace::ClearAltitudeOffsets() { SetAltitudeOffsets(kUnsetAltitude, kUnsetAltitude); }

// Keeps the pair and passes it to the top-level airspace entities present at this moment; one
// added later is not told until the next call.
void FAirspace::SetAltitudeOffsets(LONG raw, LONG corrected) {
  takeOffAltitude_ = raw;
  correctedTakeOffAltitude_ = corrected;
  const FEntityOblist& entities = GetEntities();
  for (POSITION pos = entities.GetHeadPosition(); pos;) {
    if (auto* entity = dynamic_cast<FAirspaceEntity*>(FEntityList::EntityAt(entities.GetNext(pos))))
      entity->SetAltitudeOffset(raw, corrected);
  }
}
