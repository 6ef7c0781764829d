/*
 * Fills a new font list from a table of six label fonts.
 */
#include "flight_ui/flight_fonts.h"

#include "graphics/draw_font.h"

namespace {

struct FlightFont {
  LONG id;
  const char* text;
};

// Each id is 3000 plus the band's metres per pixel, so 3132 serves the 132 band.
constexpr FlightFont kFlightFonts[] = {
    {3009, "Flight 09 Graphic,Arial,16,400,,"}, {3017, "Flight 17 Graphic,Arial,15,400,,"},
    {3033, "Flight 33 Graphic,Arial,14,400,,"}, {3066, "Flight 66 Graphic,Arial,12,400,,"},
    {3132, "Flight 132 Graphic,Arial,10,400,,"}, {3264, "Flight 264 Graphic,Arial,8,400,,"},
};

}  // namespace

FFlightFontList::FFlightFontList() {
  for (const FlightFont& font : kFlightFonts) AddTail(new FDrawFont(font.id, CString(font.text)));
}
