#pragma once
// FLabelGrid: top-level entities filed by the square cells where the labels of their subtrees
// lie, so the question "has some root a label near this point?" asks only the roots with a
// label near instead of every root. Labels are taken when a root is added.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geo/grid_rect.h"

class FDrawingEntity;

class FLabelGrid {
 public:
  // A root added twice is filed once.
  void Add(const FDrawingEntity* root);
  void Remove(const FDrawingEntity* root);
  // FDrawingEntity::HasLabelNear of the roots filed with a label near the point.
  bool HasLabelNear(const FGridPoint& point, double distance) const;

  // Grid metres on a side.
  static constexpr double kCellSize = 1000;

 private:
  struct Label {
    FGridPoint at;
    const FDrawingEntity* root;
  };
  static std::int64_t CellOf(double coordinate);
  static std::uint64_t Key(std::int64_t column, std::int64_t row);
  void FileLabels(const FDrawingEntity& entity, const FDrawingEntity* root, std::vector<std::uint64_t>& keys);

  std::unordered_map<std::uint64_t, std::vector<Label>> cells_;
  // The cells each root's labels are filed in.
  std::unordered_map<const FDrawingEntity*, std::vector<std::uint64_t>> filed_;
};
