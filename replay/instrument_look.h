#pragma once
// What every instrument window of the panel shares: its colours, its two fonts (asked from the
// parents, which pass the request up to the panel view) and the text colour of the flight it
// shows.
#include "platform/core/types.h"
#include "platform/gdi/gdi_types.h"

class CDC;
class CFlight;
class CFont;
class CWnd;

constexpr COLORREF kInstrumentBackground = RGB(75, 75, 85);
constexpr COLORREF kReadingBackground = RGB(40, 45, 65);
constexpr COLORREF kInstrumentDefaultText = RGB(128, 255, 255);

// Fonts of the panel's font set.
constexpr LONG kInstrumentNumbersFont = 2010;
constexpr LONG kInstrumentTextFont = 2011;
// WM_CHILD_CHANGED's lParam when the altimeter's flight label is clicked (wParam 0).
constexpr LPARAM kFlightLabelClick = 132;
// The sample texts that size the readings and the coordinates.
inline constexpr const char* kReadingSample = "WwI99990.0";
inline constexpr const char* kCoordinateSample = "w000\xC2\xB0" "00.000'";

// The font of the id from the set the window's parent answers with; null without a parent,
// an answer or that font.
CFont* FindInstrumentFont(CWnd* window, LONG id);
// The flight's first track colour, else the default. The flight is one still open: read through
// an instrument's handle (or its owner's) or taken from the document just now.
COLORREF InstrumentTextColour(const CFlight* flight);
// The flight the parent answers for (WM_GET_CURRENT_FLIGHT); null without a parent.
CFlight* AskOwnerFlight(CWnd* window);
// The extent of the text in the font, measured on the window's DC; (0, 0) without a font.
SIZE InstrumentTextExtent(CWnd* window, CFont* font, const char* text);
