#pragma once
// FEntityBoundsGrid: the entities of an airspace filed by the square cells their bounds meet,
// so a question about one point looks at the few entities near it instead of at all of them.
// Bounds are taken when an entity is added; an entity whose bounds span very many cells is kept
// apart and offered to every question.
// A large zone meets hundreds of cells: the cells live in one open-addressed table and their
// entities in one array of links, so filing allocates only as those arrays grow.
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
  // A cell's entities, first filed first; a cell emptied by removals stays, holding none.
  struct Cell {
    std::uint64_t key;
    std::int32_t first, last;  // links_ indexes; -1 for none
    bool used;
  };
  struct Link {
    const FDrawingEntity* entity;
    std::int32_t next;
  };
  static std::int64_t CellOf(double coordinate);
  static std::uint64_t Key(std::int64_t column, std::int64_t row);
  // The slot of the cell, or of the free slot where it would go.
  std::size_t SlotOf(std::uint64_t key) const;
  const Cell* FindCell(std::uint64_t key) const;
  void File(std::uint64_t key, const FDrawingEntity* entity);
  void Unfile(std::uint64_t key, const FDrawingEntity* entity);

  std::vector<Cell> cells_;  // a power of two long, at most half used
  std::size_t usedCells_ = 0;
  int cellShift_ = 64;
  std::vector<Link> links_;
  std::int32_t freeLinks_ = -1;  // removed links, chained through next
  std::unordered_map<const FDrawingEntity*, CellRange> filed_;
  std::vector<const FDrawingEntity*> apart_;
};
