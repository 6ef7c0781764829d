// A NOTAM found again by an entity a view kept, which a merge may have deleted meanwhile.
#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_entity.h"

namespace {

// Searches the children depth first, at every level below the owner. The sought pointer is only
// compared, never dereferenced, so it may belong to an entity that no longer exists.
bool Holds(const FDrawingEntity& owner, const FDrawingEntity* entity) {
  const FEntityOblist& children = owner.GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    const FDrawingEntity* child = FEntityList::EntityAt(children.GetNext(pos));
    if (child && (child == entity || Holds(*child, entity))) return true;
  }
  return false;
}

}  // namespace

// Gives the NOTAM itself whether the kept pointer is the NOTAM or something nested in it. Null, or
// an address no longer in the tree, gives null.
FAirspaceEntity* FAirspace::FindNotam(const FDrawingEntity* entity) const {
  if (!entity) return nullptr;
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextAirspaceEntity()) {
    FAirspaceEntity* notam = cursor.GetCurrentEntity();
    if (!notam->HasType(airspace_types::kNotam)) continue;
    if (notam == entity || Holds(*notam, entity)) return notam;
  }
  return nullptr;
}
