#pragma once
// FImportIndexes: what the airspace keeps while a reader adds zone after zone: its top-level
// entities by identifier and by bounds, and the identifiers this reading has added so far.
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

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

 private:
  std::unordered_map<std::string, FDrawingEntity*> names_;
  std::unordered_set<std::string> added_;
  FEntityBoundsGrid bounds_;
};
