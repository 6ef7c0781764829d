// The boundary-flag pass of a merge: prohibited, restricted and danger areas often adjoin, and
// the shading's emphasis margin should run round such a group as round one area. Every zone of
// the type gets a boundary drawing of its outline (what the masks draw); drawings whose bounds
// meet mark their shared commands, and a border with the other area beyond it is left out.
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_entity.h"
#include "drawing/command_list.h"
#include "drawing/entity_list.h"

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
  for (std::size_t i = 0; i < parts.size(); ++i) {
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      if (!FGridRect::Intersects(parts[i]->GetBounds(), parts[j]->GetBounds(), TRUE)) continue;
      parts[i]->MergeFlagsFrom(parts[j]);
    }
  }
  for (FDrawingEntity* part : parts) {
    part->RemoveFlaggedCommands(kOtherBeyond);
    if (FCommandList* commands = part->GetCommandList()) commands->ClearFlags(kSharedBorder | kOtherBeyond);
  }
}
