/*
 * Files drawing entities under the square cells their bounds touch, so that a query near a point
 * need not try them all. cells_ is a hash table whose entries head chains of links in links_, a
 * pool that reuses released links. filed_ keeps the cell range each entity was filed under, and
 * Remove goes by that range, not by the present bounds; an entity that moves must be removed and
 * added again to be found at its new place. Entities covering too many cells are kept in apart_
 * and offered whatever the point.
 */
#include "airspace/entity_bounds_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "shapes/drawing_entity.h"

namespace {

void Erase(std::vector<const FDrawingEntity*>& list, const FDrawingEntity* entity) {
  list.erase(std::remove(list.begin(), list.end(), entity), list.end());
}

}  // namespace

void FEntityBoundsGrid::Clear() {
  cells_.clear();
  usedCells_ = 0;
  // The pool and the head of its free chain are reset together: an old head would index links that
  // are gone.
  links_.clear();
  freeLinks_ = -1;
  filed_.clear();
  apart_.clear();
}

std::int64_t FEntityBoundsGrid::CellOf(double coordinate) {
  // Far outside any chart (a damaged coordinate) still lands in some cell.
  constexpr double kLimit = 1e15;
  // Rounds down and not towards zero, which would join the cells on either side of zero into one.
  return static_cast<std::int64_t>(std::floor(std::clamp(coordinate, -kLimit, kLimit) / kCellSize));
}

std::uint64_t FEntityBoundsGrid::Key(std::int64_t column, std::int64_t row) {
  // The mask keeps a negative row out of the column's half: column 2 and row -1 give 0x2ffffffff.
  return (static_cast<std::uint64_t>(column) << 32) ^ (static_cast<std::uint64_t>(row) & 0xffffffffu);
}

// Probing stops at the key or at the first unused slot, so the table must not be empty or full,
// and the mask needs a size that is a power of two. File keeps all three.
std::size_t FEntityBoundsGrid::SlotOf(std::uint64_t key) const {
  const std::size_t mask = cells_.size() - 1;
  // Neighbouring cells differ in the low bits of either half: the product's top bits mix both.
  std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> cellShift_);
  while (cells_[slot].used && cells_[slot].key != key) slot = (slot + 1) & mask;
  return slot;
}

const FEntityBoundsGrid::Cell* FEntityBoundsGrid::FindCell(std::uint64_t key) const {
  if (cells_.empty()) return nullptr;
  const Cell& cell = cells_[SlotOf(key)];
  return cell.used ? &cell : nullptr;
}

void FEntityBoundsGrid::File(std::uint64_t key, const FDrawingEntity* entity) {
  // Keeps the table at most half used: it starts at 16 slots, and once eight cells are used the
  // next call doubles it to 32.
  if (2 * (usedCells_ + 1) > cells_.size()) {
    std::vector<Cell> old(std::max<std::size_t>(16, 2 * cells_.size()), Cell{0, -1, -1, false});
    old.swap(cells_);
    // Set before the cells are placed again, since SlotOf reads it. For 16 slots the shift is 60,
    // which leaves the top four bits of the product.
    cellShift_ = 64 - std::countr_zero(cells_.size());
    for (const Cell& cell : old)
      if (cell.used) cells_[SlotOf(cell.key)] = cell;
  }
  Cell& cell = cells_[SlotOf(key)];
  if (!cell.used) {
    cell = Cell{key, -1, -1, true};
    ++usedCells_;
  }
  std::int32_t link = freeLinks_;
  if (link >= 0) {
    freeLinks_ = links_[static_cast<std::size_t>(link)].next;
    links_[static_cast<std::size_t>(link)] = Link{entity, -1};
  } else {
    link = static_cast<std::int32_t>(links_.size());
    links_.push_back(Link{entity, -1});
  }
  // Appending keeps a cell's entities in the order they were filed.
  if (cell.last >= 0)
    links_[static_cast<std::size_t>(cell.last)].next = link;
  else
    cell.first = link;
  cell.last = link;
}

// A cell whose chain runs empty stays used, with first and last at -1: marking it unused would cut
// the probe runs that pass over it.
void FEntityBoundsGrid::Unfile(std::uint64_t key, const FDrawingEntity* entity) {
  if (cells_.empty()) return;
  Cell& cell = cells_[SlotOf(key)];
  if (!cell.used) return;
  std::int32_t previous = -1;
  for (std::int32_t link = cell.first; link >= 0;) {
    Link& at = links_[static_cast<std::size_t>(link)];
    // Read before the link joins the free chain, which overwrites it.
    const std::int32_t next = at.next;
    if (at.entity == entity) {
      if (previous >= 0)
        links_[static_cast<std::size_t>(previous)].next = next;
      else
        cell.first = next;
      if (cell.last == link) cell.last = previous;
      at = Link{nullptr, freeLinks_};
      freeLinks_ = link;
    } else {
      previous = link;
    }
    link = next;
  }
}

void FEntityBoundsGrid::Add(const FDrawingEntity* entity) {
  if (!entity || filed_.count(entity)) return;
  const FGridRect bounds = entity->GetBounds();
  if (bounds.IsUndefined()) return;
  // Sorted, because the loops below would visit no cell if a low side exceeded its high side.
  const double lowX = std::min(bounds.Left(), bounds.Right()), highX = std::max(bounds.Left(), bounds.Right());
  const double lowY = std::min(bounds.Bottom(), bounds.Top()), highY = std::max(bounds.Bottom(), bounds.Top());
  if (!std::isfinite(lowX) || !std::isfinite(highX) || !std::isfinite(lowY) || !std::isfinite(highY)) return;
  CellRange range{CellOf(lowX), CellOf(lowY), CellOf(highX), CellOf(highY), false};
  // Counted in double, where a product of two huge spans cannot overflow. Columns 2 to 4 and rows
  // 7 to 8 make 3 * 2 = 6 cells.
  const double columns = static_cast<double>(range.right - range.left) + 1;
  const double rows = static_cast<double>(range.top - range.bottom) + 1;
  range.apart = columns * rows > static_cast<double>(kMostCells);
  filed_[entity] = range;
  if (range.apart) {
    apart_.push_back(entity);
    return;
  }
  for (std::int64_t column = range.left; column <= range.right; ++column)
    for (std::int64_t row = range.bottom; row <= range.top; ++row) File(Key(column, row), entity);
}

void FEntityBoundsGrid::Remove(const FDrawingEntity* entity) {
  const auto found = filed_.find(entity);
  if (found == filed_.end()) return;
  // A copy, since the erase destroys the entry.
  const CellRange range = found->second;
  filed_.erase(found);
  if (range.apart) {
    Erase(apart_, entity);
    return;
  }
  for (std::int64_t column = range.left; column <= range.right; ++column)
    for (std::int64_t row = range.bottom; row <= range.top; ++row) Unfile(Key(column, row), entity);
}

// Stops with true at the first visit that returns true. Entities are chosen by cell alone, so
// visit has to test the real distance, and it must not change the grid while its lists are being
// walked.
bool FEntityBoundsGrid::AnyNear(const FGridPoint& point, double distance,
                                const std::function<bool(const FDrawingEntity&)>& visit) const {
  // These come before the check of the point, so they are offered even for an undefined one.
  for (const FDrawingEntity* entity : apart_)
    if (visit(*entity)) return true;
  if (point.IsUndefined() || !std::isfinite(distance)) return false;
  const std::int64_t left = CellOf(point.GetX() - distance), right = CellOf(point.GetX() + distance);
  const std::int64_t bottom = CellOf(point.GetY() - distance), top = CellOf(point.GetY() + distance);
  if ((static_cast<double>(right - left) + 1) * (static_cast<double>(top - bottom) + 1) > static_cast<double>(kMostCells)) {
    // With so many cells to look up, walking the filed entities takes their place; those apart
    // have had their turn above.
    for (const auto& [entity, range] : filed_)
      if (!range.apart && visit(*entity)) return true;
    return false;
  }
  // Within one cell an entity has a single link, so the list of those seen is not needed.
  const bool single = left == right && bottom == top;
  std::vector<const FDrawingEntity*> seen;
  for (std::int64_t column = left; column <= right; ++column) {
    for (std::int64_t row = bottom; row <= top; ++row) {
      const Cell* cell = FindCell(Key(column, row));
      if (!cell) continue;
      for (std::int32_t link = cell->first; link >= 0; link = links_[static_cast<std::size_t>(link)].next) {
        const FDrawingEntity* entity = links_[static_cast<std::size_t>(link)].entity;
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
