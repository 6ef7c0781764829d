#include "ui/program_colours.h"

#include "platform/win/system_metrics.h"

FSkorvelanColours::FSkorvelanColours()
    : elements_{COLOR_ACTIVEBORDER,     COLOR_ACTIVECAPTION,         COLOR_INACTIVEBORDER,         COLOR_INACTIVECAPTION,
               COLOR_HIGHLIGHT,        COLOR_GRADIENTACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION},
      colours_{0x00C0C0C0, 0x02606030, 0x00C0C0C0, 0x00808080, 0x02606030, 0x02606030, 0x00808080} {}

BOOL FSkorvelanColours::Apply() {
  // A second activation without a deactivation between must not save the program's own
  // colours over the user's.
  if (!applied_)
    for (int i = 0; i < kCount; ++i) saved_[i] = GetSysColor(elements_[i]);
  applied_ = TRUE;
  return SetSysColors(kCount, elements_, colours_);
}

BOOL FSkorvelanColours::Restore() {
  if (!applied_) return TRUE;
  applied_ = FALSE;
  return SetSysColors(kCount, elements_, saved_);
}
