/*
 * Keeps several indexes of an import's entities in step: by name, by bounds, by outline, and zones
 * by type. The constructor files the entities already there, and Replace and Forget carry later
 * changes into the indexes. Entities whose outlines have equal keys form a group, and only the
 * group's first is in the grid, so many copies of one outline cost a question a single test.
 * HasOutlineNear narrows by grid cell, then by bounds, and only then reads the flattened outline.
 */
#include "airspace/import_indexes.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "airspace/airspace_entity.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "shapes/drawing_entity.h"
#include "shapes/entity_list.h"
#include "geo/grid_arc.h"
#include "geo/grid_circle.h"
#include "geo/grid_line.h"
#include "geo/grid_polyline.h"
#include "platform/core/work_count.h"

namespace {

// The raw bytes of each double go in, so nothing is lost to rounding as it might be in text. The
// kind letter marks what the values after it are.
void Append(std::string& key, char kind, std::initializer_list<double> values) {
  key += kind;
  for (double value : values) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof bytes);
  }
}

void Append(std::string& key, char kind, const FGridPoint& point) { Append(key, kind, {point.GetX(), point.GetY()}); }

// Everything the outline-near test and the inside test read of the entity, as bytes: equal
// keys, equal answers.
std::string OutlineKey(const FDrawingEntity& entity) {
  std::string key;
  // Two points of 17 bytes a line: the key grows once for an outline of lines.
  key.reserve(static_cast<std::size_t>(entity.GetCommands().GetCount()) * 34);
  FCommandCursor cursor(&entity.GetCommands());
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    const double flags = cursor.GetCurrentFlags();
    if (IsLineCommandType(type)) {
      const FGridLine line = cursor.GetCurrentLine();
      Append(key, 'L', line.GetStartPoint());
      Append(key, '-', line.GetEndPoint());
      Append(key, 'F', {flags});
    } else if (IsArcCommandType(type)) {
      const FGridArc arc = cursor.GetCurrentArc();
      FGridPolyline chords;
      // FFlatOutline makes its chords with the same deviation, so equal keys mean equal pieces and
      // one flat outline can answer for its whole group.
      arc.GetPolyline(chords, FFlatOutline::kDeviation, TRUE);
      key += 'A';
      for (int i = 0; i < chords.GetCount(); ++i) Append(key, '.', chords.GetAt(i));
      Append(key, 'O', {arc.GetCentre().GetX(), arc.GetCentre().GetY(), arc.GetRadius(),
                        static_cast<double>(arc.GetDirection()), flags});
    } else if (type == kDrawCircle) {
      const FGridCircle circle = cursor.GetCurrentCircle();
      Append(key, 'C', {circle.GetCentre().GetX(), circle.GetCentre().GetY(), circle.GetRadius(), flags});
    }
  }
  // Commands of other types add nothing, so an entity without lines, arcs or circles gives an
  // empty key and AddOutline leaves it out.
  return key;
}

}  // namespace

FImportIndexes::FImportIndexes(const FEntityOblist& entities) : names_(entities) {
  for (POSITION pos = entities.GetHeadPosition(); pos;) {
    FDrawingEntity* entity = FEntityList::EntityAt(entities.GetNext(pos));
    bounds_.Add(entity);
    AddOutline(entity);
  }
}

void FImportIndexes::SharedOutlines::Add(const FDrawingEntity* entity, const std::string& key, bool flatten) {
  // An entity already filed keeps its old group even if its outline has changed since, so a
  // changed entity must be removed before it is added again.
  if (groupOf_.count(entity)) return;
  auto& [filedKey, group] = *groups_.try_emplace(key).first;
  if (group.same.empty()) {
    grid_.Add(entity);
    if (flatten) group.flat = std::make_unique<FFlatOutline>(*entity);
  }
  group.same.push_back(entity);
  // Addresses of the key and the group are kept, so groups_ must be a map whose elements stay in
  // place as it grows, as those of the standard maps do.
  groupOf_.emplace(entity, std::make_pair(&filedKey, &group));
}

// Takes an entity out of its group and, if it was the one in the grid, files the next in its
// place. With A, B and C in a group, removing A files B, while removing C leaves the grid alone.
// The flat outline stays, since it fits the whole group.
void FImportIndexes::SharedOutlines::Remove(const FDrawingEntity* entity) {
  const auto found = groupOf_.find(entity);
  if (found == groupOf_.end()) return;
  // A copy, because the original belongs to the very element that the erase below destroys.
  const std::string key = *found->second.first;
  Group& group = *found->second.second;
  groupOf_.erase(found);
  std::vector<const FDrawingEntity*>& same = group.same;
  // Has to be settled before the entity leaves the list, when another may become the first.
  const bool filed = !same.empty() && same.front() == entity;
  same.erase(std::remove(same.begin(), same.end(), entity), same.end());
  if (!filed) return;
  grid_.Remove(entity);
  if (same.empty())
    groups_.erase(key);
  else
    grid_.Add(same.front());
}

const FFlatOutline* FImportIndexes::SharedOutlines::FlatOf(const FDrawingEntity* entity) const {
  const auto found = groupOf_.find(entity);
  return found == groupOf_.end() ? nullptr : found->second.second->flat.get();
}

void FImportIndexes::AddOutline(const FDrawingEntity* entity) {
  const std::string key = OutlineKey(*entity);
  if (key.empty()) return;
  outlines_.Add(entity, key, true);
  const FAirspaceEntity* zone = FAirspaceEntity::From(entity);
  if (!zone || zone->GetEntityKind() != airspace_kinds::kZone || typeOf_.count(entity)) return;
  const DWORD type = zone->GetEffectiveType();
  // The groups by type serve only through their grids, so no flat outline is made for them.
  zonesByType_[type].Add(entity, key, false);
  typeOf_.emplace(entity, type);
}

void FImportIndexes::RemoveOutline(const FDrawingEntity* entity) {
  outlines_.Remove(entity);
  const auto found = typeOf_.find(entity);
  if (found == typeOf_.end()) return;
  // The type noted at filing is used, so a zone whose type has changed since is still found where
  // it was put.
  const auto zones = zonesByType_.find(found->second);
  typeOf_.erase(found);
  if (zones != zonesByType_.end()) zones->second.Remove(entity);
}

bool FImportIndexes::HasOutlineNear(const FGridPoint& point, double distance) const {
  return outlines_.GetGrid().AnyNear(point, distance, [&](const FDrawingEntity& entity) {
    FGridRect near = entity.GetBounds();
    near.Inflate(distance, distance);
    const FFlatOutline* flat = outlines_.FlatOf(&entity);
    return near.Contains(point) && flat && flat->PassesNear(point, distance);
  });
}

// Null until a zone of the type has been filed; once its zones are removed the type still gives a
// grid, an empty one. Of zones with the same outline the grid offers only one.
const FEntityBoundsGrid* FImportIndexes::GetZonesOfType(DWORD type) const {
  const auto found = zonesByType_.find(type);
  return found == zonesByType_.end() ? nullptr : &found->second.GetGrid();
}

FDrawingEntity* FImportIndexes::Find(const CString& name) const { return names_.Find(name); }

// The old entity leaves before the new one is filed, so an entity changed in place can be passed
// as both and is filed afresh.
void FImportIndexes::Replace(FDrawingEntity* old, FDrawingEntity* entity) {
  if (old) {
    bounds_.Remove(old);
    RemoveOutline(old);
  }
  if (!entity) return;
  names_.Replace(old, entity);
  const CString name = entity->GetName();
  if (!name.IsEmpty()) added_.insert(name.str());
  bounds_.Add(entity);
  AddOutline(entity);
}

void FImportIndexes::Forget(const std::set<const void*>& gone) {
  for (const void* entity : gone) {
    bounds_.Remove(static_cast<const FDrawingEntity*>(entity));
    RemoveOutline(static_cast<const FDrawingEntity*>(entity));
  }
  names_.Forget(gone);
}

BOOL FImportIndexes::WasAddedByThisReading(const CString& name) const {
  return !name.IsEmpty() && added_.count(name.str()) != 0;
}

// Gives the first numbered name not yet added by this reading, starting at 2. If "X (2)" has been
// added, "X (3)" is returned and the next call for X starts at 3. A name is not reserved by being
// returned: it comes back until an entity with that name is added.
CString FImportIndexes::UnusedVariant(const CString& name) const {
  int& number = nextVariant_.try_emplace(name.str(), 2).first->second;
  for (;; ++number) {
    const CString variant = name + " (" + CString(std::to_string(number)) + ")";
    // A try builds and looks up the whole variant: the fuzz driver counts its characters.
    platform::CountWork(variant.GetLength());
    if (!WasAddedByThisReading(variant)) return variant;
  }
}
