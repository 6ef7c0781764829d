#pragma once
// The walk shared by the cursors of maps and hashes: Next gives the entries one by one, then
// answers false once and goes back to the start, so a following Next walks again. The state
// is explicit, so an empty key or a zero key never ends or restarts a walk early.
#include "platform/core/object.h"

enum class FWalkState { kNotStarted, kWalking, kEnded };

// One step over a framework map (GetStartPosition and GetNextAssoc). On false the key and the
// value are reset to the given empty ones.
template <class Map, class Key, class Value>
BOOL StepMapWalk(const Map* map, FWalkState& state, POSITION& position, Key& key, Value& value, const Key& noKey,
                 const Value& noValue) {
  if (state == FWalkState::kNotStarted) position = map ? map->GetStartPosition() : nullptr;
  if (state == FWalkState::kEnded || !position) {
    state = FWalkState::kNotStarted;
    position = nullptr;
    key = noKey;
    value = noValue;
    return FALSE;
  }
  map->GetNextAssoc(position, key, value);
  state = position ? FWalkState::kWalking : FWalkState::kEnded;
  return TRUE;
}
