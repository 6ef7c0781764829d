// Where the replay stands on the map: the current flight's fix at the replay time.
#include "app/skorvelan_doc.h"
#include "flight/fix_cursor.h"
#include "flight/fix_stretch.h"
#include "flight/flight_list.h"

namespace {

// The current flight's fix at the replay time; unpositioned without a flight or the replay.
FFixCursor ReplayFix(const FSkorvelanDoc& document) {
  CFlight* flight = document.GetCurrentFlight();
  if (!flight || !document.GetReplayControl()) return FFixCursor();
  return FFixCursor(flight, document.GetReplayTime());
}

}  // namespace

FGridPoint FSkorvelanDoc::GetReplayPosition() const { return ReplayFix(*this).GetGridPoint(); }

FGridRect FSkorvelanDoc::GetReplayStretch(BOOL forward, double width, double height) const {
  return FixStretchWithin(ReplayFix(*this), forward, width, height);
}
