#pragma once
// FFlatOutline: an entity's outline as label placement reads it near a point: its lines, its
// arcs as chords within a metre of their curves, and its circles. Made once per outline, the
// chords of a continent-sized arc are not worked out again for every label candidate; a long
// outline files its pieces in square cells, so a question looks only at the pieces near it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geo/grid_point.h"

class FDrawingEntity;

class FFlatOutline {
 public:
  explicit FFlatOutline(const FDrawingEntity& entity);

  // A line or chord within the distance of the point (ends included), or a circle's rim.
  bool PassesNear(const FGridPoint& point, double distance) const;

  // Grid metres on a side of a cell.
  static constexpr double kCellSize = 2000;
  // Chords lie this close to their arcs.
  static constexpr double kDeviation = 1.0;

 private:
  // Plain coordinates: a continent-sized arc gives tens of thousands of chords. Pieces without
  // both ends are near nothing and left out.
  struct Piece {
    double x1, y1, x2, y2;
  };
  struct Circle {
    FGridPoint centre;
    double radius;
  };
  void Add(const FDecPoint& start, const FDecPoint& end);
  static bool PieceNear(const Piece& piece, const FGridPoint& point, double distance);
  void File(std::size_t index);

  std::vector<Piece> pieces_;
  std::vector<Circle> circles_;
  // Filed by the cells their extents meet, once an outline has many pieces; a piece across
  // very many cells is kept apart and looked at by every question.
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
  std::vector<std::uint32_t> apart_;
  bool filed_ = false;
};
