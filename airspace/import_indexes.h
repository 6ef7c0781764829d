#pragma once
// FImportIndexes: what the airspace keeps while a reader adds zone after zone: its top-level
// entities by identifier and by bounds, and the identifiers this reading has added so far.
// Sectors stacked at rising levels share one outline: the outline index files one entity of
// each outline, so the label placement's question "does an outline pass near?" looks at each
// outline near once, however many zones share it, in pieces flattened once per outline. The
// zones are also filed by type, one of each outline, for "does a zone of the type hold it?".
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "airspace/entity_bounds_grid.h"
#include "airspace/flat_outline.h"
#include "airspace/root_names.h"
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
  // Whether the outline of an entity (its lines, arc chords and circles) passes within the
  // distance of the point.
  bool HasOutlineNear(const FGridPoint& point, double distance) const;
  // Zones of the type (at the time they were added), one of each outline; null for none.
  const FEntityBoundsGrid* GetZonesOfType(DWORD type) const;

 private:
  // Entities filed once per outline: the first of each is in the grid, the others take its
  // place when it goes.
  class SharedOutlines {
   public:
    void Add(const FDrawingEntity* entity, const std::string& key, bool flatten);
    void Remove(const FDrawingEntity* entity);
    const FEntityBoundsGrid& GetGrid() const { return grid_; }
    // The outline of a filed entity flattened, when asked for at adding; null otherwise.
    const FFlatOutline* FlatOf(const FDrawingEntity* entity) const;

   private:
    struct Group {
      std::vector<const FDrawingEntity*> same;
      std::unique_ptr<FFlatOutline> flat;
    };
    FEntityBoundsGrid grid_;
    // The key is held by groups_ (its nodes stay put while the entity is in them).
    std::unordered_map<std::string, Group> groups_;
    std::unordered_map<const FDrawingEntity*, std::pair<const std::string*, Group*>> groupOf_;
  };

  void AddOutline(const FDrawingEntity* entity);
  void RemoveOutline(const FDrawingEntity* entity);

  FRootNames names_;
  std::unordered_set<std::string> added_;
  // For each name asked of UnusedVariant, the first number not yet found added: names are
  // never taken off added_, so the numbers below it stay taken and the next search starts there.
  mutable std::unordered_map<std::string, int> nextVariant_;
  FEntityBoundsGrid bounds_;
  SharedOutlines outlines_;
  std::unordered_map<DWORD, SharedOutlines> zonesByType_;
  std::unordered_map<const FDrawingEntity*, DWORD> typeOf_;
};
