/*
 * Walks a command list once and copies out what later comparisons need, so a footprint does not
 * follow changes made to the list afterwards. Every command adds to the outline bytes, but only
 * lines and arcs add boxes.
 */
#include "shapes/merge_footprint.h"

#include <cstring>
#include <initializer_list>

#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/command_list.h"
#include "shapes/draw_command_names.h"

namespace {

// A cut piece keeps to its command within the tolerance; twice that leaves room for rounding.
constexpr double kPieceReach = 2 * kBorderMergeTolerance;

// Raw bytes make equality exact to the bit: 0.0 and -0.0 differ here although they compare equal
// as numbers.
void AppendFootprint(std::string& bytes, std::initializer_list<double> values) {
  for (double value : values) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.append(raw, sizeof raw);
  }
}

void AppendFootprint(std::string& bytes, const FGridPoint& point) { AppendFootprint(bytes, {point.GetX(), point.GetY()}); }

}  // namespace

FMergeFootprint::FMergeFootprint(const FCommandList& list) {
  FCommandCursor cursor(&list);
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    const FCommand* command = cursor.GetCurrentCommand();
    outline_.append(reinterpret_cast<const char*>(&type), sizeof type);
    // The pen point tells apart commands that store the same end but are drawn from different
    // places.
    AppendFootprint(outline_, cursor.GetPenPoint());
    AppendFootprint(outline_, command->GetStartPoint());
    AppendFootprint(outline_, command->GetEndPoint());
    AppendFootprint(outline_, command->GetCentre());
    AppendFootprint(outline_, {command->GetRadius()});
    const bool line = IsLineCommandType(type);
    if (!line && !IsArcCommandType(type)) continue;
    // Each box grows by 2 * 60 = 120 on every side, so boxes up to 240 apart still meet: edges at
    // 100 and 340 both move to 220.
    const FGridRect bounds = cursor.GetCurrentBounds();
    // An undefined box meets nothing in the merge either.
    if (bounds.IsUndefined()) continue;
    (line ? lines_ : arcs_)
        .push_back(Box{bounds.Left() - kPieceReach, bounds.Bottom() - kPieceReach, bounds.Right() + kPieceReach,
                       bounds.Top() + kPieceReach});
  }
}

bool FMergeFootprint::AnyMeet(const std::vector<Box>& ones, const std::vector<Box>& others) {
  for (const Box& one : ones)
    for (const Box& other : others)
      if (one.Meets(other)) return true;
  return false;
}

bool FMergeFootprint::MayShareWith(const FMergeFootprint& other) const {
  return AnyMeet(lines_, other.lines_) || AnyMeet(arcs_, other.arcs_);
}
