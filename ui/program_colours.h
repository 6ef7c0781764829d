#pragma once
// FSkorvelanColours: the program's own border, caption and highlight colours, set while the
// program is the active application and given back when it is not. Only the program's own
// windows change (a per-user store file); Restore puts back exactly what Apply found.
#include "foundation/object.h"

class FSkorvelanColours : public FObject {
 public:
  static constexpr int kCount = 7;

  FSkorvelanColours();
  ~FSkorvelanColours() override = default;

  // Saves the current colour of each element (unless the program's are set already), then sets
  // the program's seven at once; the system's success value.
  BOOL Apply();
  // Sets the seven colours Apply saved; nothing while the program's are not set.
  BOOL Restore();
  BOOL IsApplied() const { return applied_; }

  int GetElement(int i) const { return elements_[i]; }
  COLORREF GetColour(int i) const { return colours_[i]; }
  COLORREF GetSaved(int i) const { return saved_[i]; }

 private:
  int elements_[kCount];
  COLORREF colours_[kCount];
  COLORREF saved_[kCount] = {};
  BOOL applied_ = FALSE;
};
