#pragma once
// FEntityBoundsGrid: the entities of an airspace filed by the square cells their bounds meet,
// so a question about one point looks at the few entities near it instead of at all of them.
// Bounds are taken when an entity is added; an entity whose bounds span very many cells is kept
// apart and offered to every question.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "geo/grid_rect.h"

class FDrawingEntity;

class FEntityBoundsGrid {
 public:
  void Clear();
  // Nothing for an entity without bounds; an entity added twice is filed once.
  void Add(const FDrawingEntity* entity);
  void Remove(const FDrawingEntity* entity);
  // Each entity filed in a cell the square around the point (half side distance) meets, each
  // once, until visit gives true; whether one did.
  bool AnyNear(const FGridPoint& point, double distance, const std::function<bool(const FDrawingEntity&)>& visit) const;

  // Grid metres on a side.
  static constexpr double kCellSize = 10000;
  // More cells than this and the entity is kept apart.
  static constexpr std::int64_t kMostCells = 4096;

 private:
  struct CellRange {
    std::int64_t left, bottom, right, top;
    bool apart;
  };
  static std::int64_t CellOf(double coordinate);
  static std::uint64_t Key(std::int64_t column, std::int64_t row);

  std::unordered_map<std::uint64_t, std::vector<const FDrawingEntity*>> cells_;
  std::unordered_map<const FDrawingEntity*, CellRange> filed_;
  std::vector<const FDrawingEntity*> apart_;
};
