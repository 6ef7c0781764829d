#pragma once
// FSystemColours: window colours an application sets while it is the active one and gives
// back when it is not. Only the application's own windows change (a per-user store file); Restore puts back
// exactly what Apply found.
#include <vector>

#include "foundation/object.h"
#include "platform/core/types.h"

class FSystemColours : public FObject {
 public:
  struct Element {
    int element;      // COLOR_...
    COLORREF colour;  // what the application sets
  };
  explicit FSystemColours(std::vector<Element> elements);
  ~FSystemColours() override = default;

  // Saves the current colours (unless the application's are set already), then sets the
  // application's at once; the system's success value.
  BOOL Apply();
  // Sets back what Apply saved; nothing while the application's are not set.
  BOOL Restore();
  BOOL IsApplied() const { return applied_; }
  int GetCount() const { return static_cast<int>(elements_.size()); }

 private:
  std::vector<int> elements_;
  std::vector<COLORREF> colours_;
  std::vector<COLORREF> saved_;
  BOOL applied_ = FALSE;
};

// The setup program's five: active border, active caption, inactive border and highlight in
// the palette-relative teal 0x02606030, the inactive caption grey.
FSystemColours* NewSetupColours();
