/*
 * Paints a list row's cell in its flight's colours; a null flight draws nothing.
 */
#include "flight_ui/flight_row.h"
#include "flight_ui/flight_colours.h"
#include "foundation/rect.h"

void FFlightRow::DrawColoured(CDC* dc, const RECT& cell, const CString& text, int highlighted) {
  if (flight_) DrawFlightColoured(*flight_, dc, text, FRect(cell), highlighted ? 1 : 0);
}
