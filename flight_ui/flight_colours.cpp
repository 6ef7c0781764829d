// The flight's track colours and its coloured identifier box.
#include "flight_ui/flight_colours.h"
#include "flight_ui/active_flight_document.h"
#include "flight/flight.h"
#include "flight/flight_document.h"
#include "flight/flight_facts.h"
#include "flight/flight_list.h"
#include "foundation/rect.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_text.h"
#include "foundation/colour_pair_lists.h"

namespace {

// The box behind the identifier: the track colour at about half its brightness, so the
// identifier written in the track colour stands out on it.
constexpr COLORREF kSwatchNumerator = 0x808080;
constexpr COLORREF kSwatchDenominator = 0xFFFFFF;
constexpr DWORD kTextCentred = 16;

}  // namespace

FColourList FlightColours(const CFlight& flight, const FTrackColours* table) {
  FColourList colours;
  const FColourPair pair = table ? table->GetPairAt(flight.GetTrackColourIndex()) : FColourPair(kNoColour, kNoColour);
  colours.AddColour(pair.GetFirst(), 255);
  colours.AddColour(pair.GetSecond(), 255);
  return colours;
}

FColourList FlightColours(const CFlight& flight) {
  const FFlightDocument* document = GetFlightDocument();
  const FFlightList* flights = document ? document->GetFlightList() : nullptr;
  return FlightColours(flight, flights ? flights->GetTrackColours() : nullptr);
}

COLORREF FlightTrackColour(const CFlight* flight) { return flight ? FlightColours(*flight).GetHeadRGB() : kNoColour; }

void DrawFlightColoured(const CFlight& flight, CDC* dc, const CString& text, const FRect& rect, int flags) {
  if (!dc) return;
  const FColourList colours = FlightColours(flight);
  const COLORREF first = colours.GetHeadRGB();
  const COLORREF second = colours.GetTailRGB();
  const COLORREF fill = (flags & 2) ? first : FColour(first, 255).ScaleByRatio(kSwatchNumerator, kSwatchDenominator);
  FillRectFramed(rect, dc, fill, (flags & 1) ? second : first, 1);
  if (!(flags & 2)) DrawTextIn(rect, dc, text, first, kNoColour, kTextCentred, 0);
}
