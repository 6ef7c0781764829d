#pragma once
// FTrackSelection: up to two selected fix record numbers of a flight, the first selected at the
// head and the second at the tail.
#include "foundation/dword_list.h"

class FTrackSelection : public FDWORDList {
 public:
  FTrackSelection() : FDWORDList(TRUE) {}

  // A number replaces the tail when two are held, then is appended; 0 removes the tail.
  void Select(DWORD recordNumber);
  // Removes the tail and tells every view (hint 42 to the main window, when there is one).
  void Unselect();
};
