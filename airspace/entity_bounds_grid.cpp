#include "airspace/entity_bounds_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/drawing_entity.h"

namespace {

void Erase(std::vector<const FDrawingEntity*>& list, const FDrawingEntity* entity) {
  list.erase(std::remove(list.begin(), list.end(), entity), list.end());
}

}  // namespace

void FEntityBoundsGrid::Clear() {
  cells_.clear();
  filed_.clear();
  apart_.clear();
}

std::int64_t FEntityBoundsGrid::CellOf(double coordinate) {
  // Far outside any chart (a damaged coordinate) still lands in some cell.
  constexpr double kLimit = 1e15;
  return static_cast<std::int64_t>(std::floor(std::clamp(coordinate, -kLimit, kLimit) / kCellSize));
}

std::uint64_t FEntityBoundsGrid::Key(std::int64_t column, std::int64_t row) {
  return (static_cast<std::uint64_t>(column) << 32) ^ (static_cast<std::uint64_t>(row) & 0xffffffffu);
}

void FEntityBoundsGrid::Add(const FDrawingEntity* entity) {
  if (!entity || filed_.count(entity)) return;
  const FGridRect bounds = entity->GetBounds();
  if (bounds.IsUndefined()) return;
  const double lowX = std::min(bounds.Left(), bounds.Right()), highX = std::max(bounds.Left(), bounds.Right());
  const double lowY = std::min(bounds.Bottom(), bounds.Top()), highY = std::max(bounds.Bottom(), bounds.Top());
  if (!std::isfinite(lowX) || !std::isfinite(highX) || !std::isfinite(lowY) || !std::isfinite(highY)) return;
  CellRange range{CellOf(lowX), CellOf(lowY), CellOf(highX), CellOf(highY), false};
  const double columns = static_cast<double>(range.right - range.left) + 1;
  const double rows = static_cast<double>(range.top - range.bottom) + 1;
  range.apart = columns * rows > static_cast<double>(kMostCells);
  filed_[entity] = range;
  if (range.apart) {
    apart_.push_back(entity);
    return;
  }
  for (std::int64_t column = range.left; column <= range.right; ++column)
    for (std::int64_t row = range.bottom; row <= range.top; ++row) cells_[Key(column, row)].push_back(entity);
}

void FEntityBoundsGrid::Remove(const FDrawingEntity* entity) {
  const auto found = filed_.find(entity);
  if (found == filed_.end()) return;
  const CellRange range = found->second;
  filed_.erase(found);
  if (range.apart) {
    Erase(apart_, entity);
    return;
  }
  for (std::int64_t column = range.left; column <= range.right; ++column) {
    for (std::int64_t row = range.bottom; row <= range.top; ++row) {
      const auto cell = cells_.find(Key(column, row));
      if (cell == cells_.end()) continue;
      Erase(cell->second, entity);
      if (cell->second.empty()) cells_.erase(cell);
    }
  }
}

bool FEntityBoundsGrid::AnyNear(const FGridPoint& point, double distance,
                                const std::function<bool(const FDrawingEntity&)>& visit) const {
  for (const FDrawingEntity* entity : apart_)
    if (visit(*entity)) return true;
  if (point.IsUndefined() || !std::isfinite(distance)) return false;
  const std::int64_t left = CellOf(point.GetX() - distance), right = CellOf(point.GetX() + distance);
  const std::int64_t bottom = CellOf(point.GetY() - distance), top = CellOf(point.GetY() + distance);
  if ((static_cast<double>(right - left) + 1) * (static_cast<double>(top - bottom) + 1) > static_cast<double>(kMostCells)) {
    for (const auto& [entity, range] : filed_)
      if (!range.apart && visit(*entity)) return true;
    return false;
  }
  const bool single = left == right && bottom == top;
  std::vector<const FDrawingEntity*> seen;
  for (std::int64_t column = left; column <= right; ++column) {
    for (std::int64_t row = bottom; row <= top; ++row) {
      const auto cell = cells_.find(Key(column, row));
      if (cell == cells_.end()) continue;
      for (const FDrawingEntity* entity : cell->second) {
        if (!single) {
          // An entity filed in two of the cells is offered once.
          if (std::find(seen.begin(), seen.end(), entity) != seen.end()) continue;
          seen.push_back(entity);
        }
        if (visit(*entity)) return true;
      }
    }
  }
  return false;
}
