/*
 * Steps through a flight's fixes for the transit analysis and leaves out blocks that no zone in
 * its candidate list can meet. StepIntoNextBlock asks IsBlockMet, which tries the listed zones
 * against the block's rectangle and altitudes until one fits. This is a coarse test, so the caller
 * still checks the fixes it lands on.
 */
#include "airspace/transit_cursor.h"

#include "airspace/airspace_entity.h"
#include "flight/flight_block.h"
#include "flight/flight_fix.h"
#include "foundation/rounded_division.h"
#include "geo/altitude_range.h"
#include "storage/record_table.h"

FTransitCursor::FTransitCursor(CFlight* flight, const FPointerList* candidates)
    : FFixCursor(flight, 0), candidates_(candidates) {}

LONG FTransitCursor::GetAltitudeFeet() const {
  // The lowest LONG, -2147483648, marks a cursor without a fix, since 0 would be a real altitude.
  if (IsUnpositioned()) return static_cast<LONG>(0x80000000u);
  return RoundToNearestInt(GetAltitude(kAltitudeWithOffset | kAltitudeInFeet));
}

BOOL FTransitCursor::ZoneMeetsBlock(const FAirspaceEntity& zone, const FFlightBlock& block) {
  if (!FGridRect::Intersects(zone.GetBounds(), block.GetGridRect(), TRUE)) return FALSE;
  const FAltitudeRange range = block.GetAltitudeRange(kAltitudeWithOffset | kAltitudeInFeet);
  // With a block from 1500 to 1640 ft, a base of 1700 rules the zone out, while a top of 1600 does
  // not.
  return !zone.GetEffectiveBase().IsAboveAltitude(range.GetHighAltitude()) &&
         !zone.GetEffectiveTop().IsBelowAltitude(range.GetLowAltitude());
}

BOOL FTransitCursor::IsBlockMet(const FFlightBlock& block) const {
  for (POSITION pos = candidates_->GetHeadPosition(); pos;) {
    const auto* zone = static_cast<const FAirspaceEntity*>(FPointerList::ElementAt(candidates_->GetNext(pos)));
    if (zone && ZoneMeetsBlock(*zone, block)) return TRUE;
  }
  return FALSE;
}

BOOL FTransitCursor::StepIntoNextBlock() {
  if (!candidates_) return FFixCursor::StepIntoNextBlock();
  const FRecordTable* table = GetTable();
  if (IsUnpositioned() || !table) {
    Unposition(1);
    return 0;
  }
  // A lookup of -1 makes the start 0, and index > 0 then ends the search at once.
  for (int index = table->IndexOfBlock(GetBlock()) + 1; index > 0 && index < table->GetBlockCount(); ++index) {
    FRecordBlock* block = table->GetBlockAt(index);
    const auto* fixes = dynamic_cast<const FFlightBlock*>(block);
    if (block->GetCount() > 0 && (!fixes || IsBlockMet(*fixes))) return MoveToBlockRecord(block, 0);
  }
  Unposition(1);
  return 0;
}
