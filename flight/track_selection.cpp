/*
 * Keeps the selection within two record numbers by dropping the tail before a third would be
 * added.
 */
#include "flight/track_selection.h"

#include "messages/main_window_hint.h"
#include "messages/update_hints.h"

void FTrackSelection::Select(DWORD recordNumber) {
  if (recordNumber == 0) {
    PopTail();
    return;
  }
  if (GetCount() >= 2) PopTail();
  AddValue(recordNumber);
}

void FTrackSelection::Unselect() {
  PopTail();
  PostMainWindowHint(kHintTrackSelection);
}
