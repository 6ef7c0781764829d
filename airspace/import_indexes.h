#pragma once
// FImportIndexes: what the airspace keeps while a reader adds zone after zone: its top-level
// entities by identifier and by bounds, and the identifiers this reading has added so far.
// Sectors stacked at rising levels share one outline: the outline index files one entity of
// each outline, so the label placement's question "does an outline pass near?" looks at each
// outline near once, however many zones share it.
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "airspace/entity_bounds_grid.h"
#include "platform/core/cstring.h"

class FDrawingEntity;
class FEntityOblist;

class FImportIndexes {
 public:
  // From the entities as they stand: the first of an identifier is the one found.
  explicit FImportIndexes(const FEntityOblist& entities);

  // Null for an empty or unknown identifier.
  FDrawingEntity* Find(const CString& name) const;
  // The entity has taken the old one's place (null: it was appended).
  void Replace(FDrawingEntity* old, FDrawingEntity* entity);
  // The entities are gone (deleted while a reading runs).
  void Forget(const std::set<const void*>& gone);
  BOOL WasAddedByThisReading(const CString& name) const;
  // The name with the first suffix " (2)", " (3)" ... this reading has not added.
  CString UnusedVariant(const CString& name) const;

  const FEntityBoundsGrid& GetBoundsGrid() const { return bounds_; }
  // One entity of each outline (its lines, arc chords and circles); entities without any are
  // left out.
  const FEntityBoundsGrid& GetOutlineGrid() const { return outlines_; }

 private:
  void AddOutline(const FDrawingEntity* entity);
  void RemoveOutline(const FDrawingEntity* entity);

  std::unordered_map<std::string, FDrawingEntity*> names_;
  std::unordered_set<std::string> added_;
  // For each name asked of UnusedVariant, the first number not yet found added: names are
  // never taken off added_, so the numbers below it stay taken and the next search starts there.
  mutable std::unordered_map<std::string, int> nextVariant_;
  FEntityBoundsGrid bounds_;
  FEntityBoundsGrid outlines_;
  // The entities of each outline, the first the one filed; and each entity's outline, the key
  // held by sharing_ (its nodes stay put while the entity is in them).
  std::unordered_map<std::string, std::vector<const FDrawingEntity*>> sharing_;
  std::unordered_map<const FDrawingEntity*, const std::string*> outlineOf_;
};
