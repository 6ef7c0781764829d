#include "airspace/import_indexes.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "drawing/command_cursor.h"
#include "drawing/draw_command_names.h"
#include "drawing/drawing_entity.h"
#include "drawing/entity_list.h"
#include "geo/grid_arc.h"
#include "geo/grid_circle.h"
#include "geo/grid_line.h"
#include "geo/grid_polyline.h"
#include "platform/core/work_count.h"

namespace {

// As the outline-near test sees the outline: arcs as the same chords.
constexpr double kOutlineDeviation = 1.0;

void Append(std::string& key, char kind, std::initializer_list<double> values) {
  key += kind;
  for (double value : values) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof bytes);
  }
}

void Append(std::string& key, char kind, const FGridPoint& point) { Append(key, kind, {point.GetX(), point.GetY()}); }

// Everything the outline-near test reads of the entity, as bytes: equal keys, equal answers.
std::string OutlineKey(const FDrawingEntity& entity) {
  std::string key;
  // Two points of 17 bytes a line: the key grows once for an outline of lines.
  key.reserve(static_cast<std::size_t>(entity.GetCommands().GetCount()) * 34);
  FCommandCursor cursor(&entity.GetCommands());
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if (IsLineCommandType(type)) {
      const FGridLine line = cursor.GetCurrentLine();
      Append(key, 'L', line.GetStartPoint());
      Append(key, '-', line.GetEndPoint());
    } else if (IsArcCommandType(type)) {
      FGridPolyline chords;
      cursor.GetCurrentArc().GetPolyline(chords, kOutlineDeviation, TRUE);
      key += 'A';
      for (int i = 0; i < chords.GetCount(); ++i) Append(key, '.', chords.GetAt(i));
    } else if (type == kDrawCircle) {
      const FGridCircle circle = cursor.GetCurrentCircle();
      Append(key, 'C', {circle.GetCentre().GetX(), circle.GetCentre().GetY(), circle.GetRadius()});
    }
  }
  return key;
}

}  // namespace

FImportIndexes::FImportIndexes(const FEntityOblist& entities) {
  for (POSITION pos = entities.GetHeadPosition(); pos;) {
    FDrawingEntity* entity = FEntityList::EntityAt(entities.GetNext(pos));
    const CString name = entity->GetName();
    if (!name.IsEmpty()) names_.emplace(name.str(), entity);
    bounds_.Add(entity);
    AddOutline(entity);
  }
}

void FImportIndexes::AddOutline(const FDrawingEntity* entity) {
  if (outlineOf_.count(entity)) return;
  std::string key = OutlineKey(*entity);
  if (key.empty()) return;
  auto& [filedKey, same] = *sharing_.try_emplace(std::move(key)).first;
  if (same.empty()) outlines_.Add(entity);
  same.push_back(entity);
  outlineOf_.emplace(entity, &filedKey);
}

void FImportIndexes::RemoveOutline(const FDrawingEntity* entity) {
  const auto found = outlineOf_.find(entity);
  if (found == outlineOf_.end()) return;
  const auto group = sharing_.find(*found->second);
  outlineOf_.erase(found);
  if (group == sharing_.end()) return;
  std::vector<const FDrawingEntity*>& same = group->second;
  const bool filed = !same.empty() && same.front() == entity;
  same.erase(std::remove(same.begin(), same.end(), entity), same.end());
  if (!filed) return;
  outlines_.Remove(entity);
  if (same.empty())
    sharing_.erase(group);
  else
    outlines_.Add(same.front());
}

FDrawingEntity* FImportIndexes::Find(const CString& name) const {
  if (name.IsEmpty()) return nullptr;
  const auto found = names_.find(name.str());
  return found == names_.end() ? nullptr : found->second;
}

void FImportIndexes::Replace(FDrawingEntity* old, FDrawingEntity* entity) {
  if (old) {
    bounds_.Remove(old);
    RemoveOutline(old);
  }
  if (!entity) return;
  const CString name = entity->GetName();
  if (!name.IsEmpty()) {
    names_[name.str()] = entity;
    added_.insert(name.str());
  }
  bounds_.Add(entity);
  AddOutline(entity);
}

void FImportIndexes::Forget(const std::set<const void*>& gone) {
  for (const void* entity : gone) {
    bounds_.Remove(static_cast<const FDrawingEntity*>(entity));
    RemoveOutline(static_cast<const FDrawingEntity*>(entity));
  }
  for (auto at = names_.begin(); at != names_.end();) at = gone.count(at->second) ? names_.erase(at) : std::next(at);
}

BOOL FImportIndexes::WasAddedByThisReading(const CString& name) const {
  return !name.IsEmpty() && added_.count(name.str()) != 0;
}

CString FImportIndexes::UnusedVariant(const CString& name) const {
  int& number = nextVariant_.try_emplace(name.str(), 2).first->second;
  for (;; ++number) {
    const CString variant = name + " (" + CString(std::to_string(number)) + ")";
    // A try builds and looks up the whole variant: the fuzz driver counts its characters.
    platform::CountWork(variant.GetLength());
    if (!WasAddedByThisReading(variant)) return variant;
  }
}
