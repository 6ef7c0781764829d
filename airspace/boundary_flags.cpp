// The boundary-flag pass of a merge: prohibited, restricted and danger areas often adjoin, and
// the shading's emphasis margin should run round such a group as round one area. Every zone of
// the type gets a boundary drawing of its outline (what the masks draw); drawings whose bounds
// meet mark their shared commands, and a border with the other area beyond it is left out.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_entity.h"
#include "shapes/command_list.h"
#include "shapes/entity_list.h"
#include "shapes/merge_footprint.h"

namespace {

constexpr DWORD kZoneKind = 3;
constexpr DWORD kSharedBorder = 1;
constexpr DWORD kOtherBeyond = 2;

}  // namespace

void FAirspace::MergeBoundaryFlags(DWORD type) {
  FEntityList drawings;
  for (FAirspaceCursor cursor(GetEntities()); cursor.NextOfKind(kZoneKind);) {
    if (cursor.CurrentHasType(type)) cursor.GetCurrentEntity()->MakeBoundaryDrawing(drawings);
  }
  std::vector<FDrawingEntity*> parts;
  for (POSITION pos = drawings.GetHeadPosition(); pos;) parts.push_back(FEntityList::EntityAt(drawings.GetNext(pos)));
  drawings.RemoveAllPlain();
  std::vector<FMergeFootprint> footprints;
  std::vector<FGridRect> bounds;
  // What takes part in the pairs: bounds that meet at least themselves and lines or arcs.
  std::vector<bool> merged(parts.size(), false);
  footprints.reserve(parts.size());
  bounds.reserve(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    footprints.emplace_back(parts[i]->GetCommands());
    bounds.push_back(parts[i]->GetBounds());
    merged[i] = !footprints[i].IsEmpty() && !bounds[i].IsUndefined() && !std::isnan(bounds[i].Left()) &&
                FGridRect::Intersects(bounds[i], bounds[i], TRUE);
  }
  // Sectors stacked at rising levels repeat one outline: the first of them merges with the
  // others, and a repeat's lines and arcs lie wholly beyond that first, as their merge would
  // mark them (when the outline merged with a copy of itself does so), so a repeat takes part
  // in no other pair.
  std::vector<bool> repeat(parts.size(), false);
  {
    std::unordered_map<std::string, std::size_t> firstOf;
    std::unordered_map<std::size_t, bool> copyGoesBeyond;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (!merged[i]) continue;
      const auto [at, added] = firstOf.emplace(footprints[i].GetOutline(), i);
      if (added) continue;
      const auto [answer, asked] = copyGoesBeyond.emplace(at->second, false);
      if (asked) answer->second = parts[at->second]->GetCommands().MergeLeavesCopyBeyond();
      repeat[i] = answer->second;
    }
  }
  // Bounds that meet overlap in x: a sweep from the left finds the pairs without trying every
  // pair, and they are merged in the order of the drawings, as trying every pair would. A pair
  // whose lines and arcs cannot meet is left out: its merge changes nothing.
  std::vector<std::pair<double, std::size_t>> byLeft;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (merged[i] && !repeat[i]) byLeft.emplace_back(bounds[i].Left(), i);
  std::sort(byLeft.begin(), byLeft.end());
  std::vector<std::pair<std::size_t, std::size_t>> meeting;
  for (std::size_t a = 0; a < byLeft.size(); ++a) {
    const std::size_t i = byLeft[a].second;
    for (std::size_t b = a + 1; b < byLeft.size() && byLeft[b].first <= bounds[i].Right(); ++b) {
      const std::size_t j = byLeft[b].second;
      if (FGridRect::Intersects(bounds[i], bounds[j], TRUE) && footprints[i].MayShareWith(footprints[j]))
        meeting.emplace_back(std::min(i, j), std::max(i, j));
    }
  }
  std::sort(meeting.begin(), meeting.end());
  for (const auto& [i, j] : meeting) parts[i]->MergeFlagsFrom(parts[j]);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (repeat[i]) parts[i]->GetCommandList()->AddFlagsToLinesAndArcs(kSharedBorder | kOtherBeyond);
  }
  for (FDrawingEntity* part : parts) {
    part->RemoveFlaggedCommands(kOtherBeyond);
    if (FCommandList* commands = part->GetCommandList()) commands->ClearFlags(kSharedBorder | kOtherBeyond);
  }
}
