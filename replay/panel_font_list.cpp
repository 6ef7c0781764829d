/*
 * Fills the list with the instruments' two fonts, one larger and one smaller.
 */
#include "replay/panel_font_list.h"

#include "graphics/draw_font.h"
#include "replay/instrument_look.h"

FPanelFontList::FPanelFontList() {
  Add(new FDrawFont(kInstrumentNumbersFont, "Instrument Numbers,Arial,20,600,,"));
  Add(new FDrawFont(kInstrumentTextFont, "Instrument Text,Arial,12,700,,"));
}
