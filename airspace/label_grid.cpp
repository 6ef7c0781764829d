/*
 * Files a root's labels by square cell, so a nearness question reaches only roots with a label
 * close by. Add walks the root's subtree and notes in filed_ the cells it used; Remove goes back
 * through that note, and HasLabelNear scans the cells around the point before asking the roots
 * themselves. cells_ and filed_ must change together.
 */
#include "airspace/label_grid.h"

#include <algorithm>
#include <cmath>

#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "shapes/drawing_entity.h"
#include "shapes/entity_list.h"

namespace {

// Beyond any rounding of the distance test: the grid may offer a root too many, never one too few.
constexpr double kSlack = 1;

}  // namespace

// floor, not truncation, keeps the cells equally wide across zero: -1 falls in cell -1 and 1 in
// cell 0.
std::int64_t FLabelGrid::CellOf(double coordinate) {
  return static_cast<std::int64_t>(std::floor(coordinate / kCellSize));
}

std::uint64_t FLabelGrid::Key(std::int64_t column, std::int64_t row) {
  // Without the mask a negative row, sign-extended to 64 bits, would flip the column's half of the
  // key.
  return (static_cast<std::uint64_t>(column) << 32) ^ (static_cast<std::uint64_t>(row) & 0xffffffffu);
}

void FLabelGrid::FileLabels(const FDrawingEntity& entity, const FDrawingEntity* root, std::vector<std::uint64_t>& keys) {
  FCommandCursor cursor(&entity.GetCommands());
  while (cursor.Next()) {
    if (cursor.GetCurrentType() != kDrawLabel) continue;
    const FGridPoint at = cursor.GetCurrentCommand()->GetCentre();
    if (at.IsUndefined()) continue;
    const std::uint64_t key = Key(CellOf(at.GetX()), CellOf(at.GetY()));
    cells_[key].push_back({at, root});
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  const FEntityOblist& children = entity.GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) FileLabels(*FEntityList::EntityAt(children.GetNext(pos)), root, keys);
}

void FLabelGrid::Add(const FDrawingEntity* root) {
  if (!root || filed_.count(root)) return;
  std::vector<std::uint64_t> keys;
  FileLabels(*root, root, keys);
  if (!keys.empty()) filed_.emplace(root, std::move(keys));
}

// root serves only as a key and is not dereferenced, and the cells come from filed_, so labels
// moved since Add are still taken out.
void FLabelGrid::Remove(const FDrawingEntity* root) {
  const auto found = filed_.find(root);
  if (found == filed_.end()) return;
  for (const std::uint64_t key : found->second) {
    const auto cell = cells_.find(key);
    if (cell == cells_.end()) continue;
    std::vector<Label>& labels = cell->second;
    labels.erase(std::remove_if(labels.begin(), labels.end(), [&](const Label& label) { return label.root == root; }),
                 labels.end());
    if (labels.empty()) cells_.erase(cell);
  }
  filed_.erase(found);
}

bool FLabelGrid::HasLabelNear(const FGridPoint& point, double distance) const {
  if (point.IsUndefined()) return false;
  const double reach = distance + kSlack;
  std::vector<const FDrawingEntity*> asked;
  // With x 1500 and distance 600 the reach is 601, so columns 0 to 2 are scanned (899 to 2101).
  for (std::int64_t column = CellOf(point.GetX() - reach); column <= CellOf(point.GetX() + reach); ++column) {
    for (std::int64_t row = CellOf(point.GetY() - reach); row <= CellOf(point.GetY() + reach); ++row) {
      const auto cell = cells_.find(Key(column, row));
      if (cell == cells_.end()) continue;
      for (const Label& label : cell->second) {
        if (std::fabs(label.at.GetX() - point.GetX()) > reach || std::fabs(label.at.GetY() - point.GetY()) > reach) continue;
        if (std::find(asked.begin(), asked.end(), label.root) != asked.end()) continue;
        asked.push_back(label.root);
        // The cells only pick candidates; the root's own test decides, once per root and question.
        if (label.root->HasLabelNear(point, distance)) return true;
      }
    }
  }
  return false;
}
