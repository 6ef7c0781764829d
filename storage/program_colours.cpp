#include "storage/program_colours.h"

#include "platform/win/system_metrics.h"

FSkorvelanColours::FSkorvelanColours()
    : Elements{COLOR_ACTIVEBORDER,     COLOR_ACTIVECAPTION,         COLOR_INACTIVEBORDER,         COLOR_INACTIVECAPTION,
               COLOR_HIGHLIGHT,        COLOR_GRADIENTACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION},
      Colours{0x00C0C0C0, 0x02606030, 0x00C0C0C0, 0x00808080, 0x02606030, 0x02606030, 0x00808080} {}

BOOL FSkorvelanColours::Apply() {
  // A second activation without a deactivation between must not save the program's own
  // colours over the user's.
  if (!Applied)
    for (int i = 0; i < kCount; ++i) Saved[i] = GetSysColor(Elements[i]);
  Applied = TRUE;
  return SetSysColors(kCount, Elements, Colours);
}

BOOL FSkorvelanColours::Restore() {
  if (!Applied) return TRUE;
  Applied = FALSE;
  return SetSysColors(kCount, Elements, Saved);
}
