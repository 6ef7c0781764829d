#pragma once
// FTransitCursor: a fix cursor for the transit walk that passes over whole fix blocks which
// no candidate zone can touch, by the block's grid rectangle and altitude range, without
// reading their fixes. Without candidates it steps as a plain fix cursor.
#include "flight/fix_cursor.h"

class FAirspaceEntity;
class FFlightBlock;

class FTransitCursor : public FFixCursor {
 public:
  // Unpositioned; the candidate list is not owned and may be null.
  FTransitCursor(CFlight* flight, const FPointerList* candidates);

  // The step from a block's last fix into the next block that a candidate meets.
  BOOL StepIntoNextBlock() override;
  BOOL NextBlock() { return StepIntoNextBlock(); }

  // The fix's altitude with the flight's offset, in whole feet (halves away from zero).
  LONG GetAltitudeFeet() const;
  // Whether a candidate zone meets the block: bounds meet (touching counts), its base not above
  // the block's highest altitude and its top not below the lowest.
  BOOL IsBlockMet(const FFlightBlock& block) const;
  static BOOL ZoneMeetsBlock(const FAirspaceEntity& zone, const FFlightBlock& block);

 private:
  const FPointerList* candidates_;
};
