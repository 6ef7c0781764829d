// The flight's track colours and its coloured identifier box.
#include "app/skorvelan_doc.h"
#include "flight/flight.h"
#include "flight/flight_list.h"
#include "graphics/colour_list.h"
#include "graphics/rect.h"
#include "map/colour_pair_lists.h"

namespace {

// Share of white in the box behind the identifier.
constexpr int kTintWhitePercent = 70;
constexpr DWORD kTextCentred = 16;

}  // namespace

// A missing document, flight list or colour table gives a pair of kNoColour. Two entries are added
// in either case, so DrawColoured can take the head as the first colour and the tail as the
// second.
FColourList CFlight::GetColourList() const {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  const FFlightList* flights = document ? document->GetFlightList() : nullptr;
  const FTrackColours* table = flights ? flights->GetTrackColours() : nullptr;
  FColourList colours;
  const FColourPair pair = table ? table->GetPairAt(trackColourIndex_) : FColourPair(kNoColour, kNoColour);
  colours.AddColour(pair.GetFirst(), 255);
  colours.AddColour(pair.GetSecond(), 255);
  return colours;
}

// Bit 2 fills the box with the plain first colour instead of its tint; bit 1 frames it in the
// second colour instead of the first.
void CFlight::DrawColoured(CDC* dc, const CString& text, const FRect& rect, int flags) const {
  if (!dc) return;
  const FColourList colours = GetColourList();
  const COLORREF first = colours.GetHeadRGB();
  const COLORREF second = colours.GetTailRGB();
  const COLORREF fill = (flags & 2) ? first : FColour(first, 255).Blend(RGB(255, 255, 255), kTintWhitePercent);
  rect.FillFramed(dc, fill, (flags & 1) ? second : first, 1);
  // Text is in the first colour and would vanish against a box filled with it.
  if (!(flags & 2)) rect.DrawText(dc, text, first, kNoColour, kTextCentred, 0);
}

// Any nonzero highlight becomes flag 1, so passing 2 here still draws the text.
void CFlight::DrawColoured(CDC* dc, const RECT& cell, const CString& text, int highlighted) {
  DrawColoured(dc, text, FRect(cell), highlighted ? 1 : 0);
}
