/*
 * Appends the frame's width and height change totals, in the order in which GetNumber(5) and
 * GetNumber(6) read them back.
 */
#include "replay/panel_settings.h"

#include "foundation/decimal.h"
#include "foundation/string_list.h"
#include "replay/panel_frame.h"

void FPanelSettings::AddValues(FStringList& values) {
  if (!frame_) return;
  for (const LONG total : {frame_->GetWidthChangeTotal(), frame_->GetHeightChangeTotal()})
    values.Append(FDecimal::FromInt(total, 0, CString(), "9999999990").GetString("9999999990"));
}
