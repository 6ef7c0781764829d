/*
 * Shows one value with its label and unit. The value is kept unconverted; GetValueText and
 * GetUnitText look up the chosen unit each time they are called, so another choice of unit shows
 * at the next painting without a new value. Paint and GetReadingLine both use these two methods
 * and therefore agree.
 */
#include "replay/panel_reading_window.h"

#include "foundation/colour.h"
#include "foundation/decimal.h"
#include "foundation/dictionary.h"
#include "foundation/nested_csv_list.h"
#include "foundation/rect.h"
#include "foundation/units_definitions.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_text.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"
#include "replay/instrument_look.h"
#include "ui/paint_dc.h"

namespace {

// The chosen unit of the reading's kind; null without a units key or units table.
const FUnitsDefinition* ChosenUnit(UINT unitsKey, BOOL& hasList) {
  // hasList separates two kinds of null: FALSE means there is no list to choose from, TRUE with a
  // null result means the list has no chosen unit.
  hasList = FALSE;
  if (unitsKey == 0) return nullptr;
  FApplication* application = GetApplication();
  // Each step allows for the one before it being absent, so a reading can be formatted without an
  // application or a dictionary.
  FDictionary* dictionary = application ? application->GetDictionary() : nullptr;
  FUnitsDefinitions* units = dictionary ? dictionary->GetUnitsDefinitions() : nullptr;
  FUnitsList* list = units ? units->AddressList(static_cast<int>(unitsKey)) : nullptr;
  if (!list) return nullptr;
  hasList = TRUE;
  return list->AddressDefinition();
}

}  // namespace

int FPanelReadingWnd::Create(UINT id, const CString& descriptor, UINT unitsKey, const CString& picture,
                             CWnd* parent, const RECT& rect) {
  const FNestedCSVList fields(descriptor, FALSE, TRUE);
  // "Altitude,ALT" gives the label ALT and the window text Altitude. The fields are stored before
  // the window is made, so its first painting finds them.
  label_ = fields.GetAt(1);
  unitsKey_ = unitsKey;
  picture_ = picture;
  return FWindow::Create(fields.GetAt(0), WS_CHILD | WS_VISIBLE, rect, parent, id, 0);
}

CString FPanelReadingWnd::GetValueText() const {
  BOOL hasList = FALSE;
  const FUnitsDefinition* unit = ChosenUnit(unitsKey_, hasList);
  // A value of 1000 with a factor of 3.28 shows 3280. Without a list it shows 1000, and with a
  // list but no chosen unit 0, as the factor is then unknown.
  const double shown = hasList ? (unit ? value_ * unit->GetFactor() : 0.0) : value_;
  return FDecimal(shown, 0, CString(), picture_).GetString(picture_);
}

CString FPanelReadingWnd::GetUnitText() const {
  BOOL hasList = FALSE;
  const FUnitsDefinition* unit = ChosenUnit(unitsKey_, hasList);
  return unit ? unit->GetUnitsLabel() : CString();
}

CString FPanelReadingWnd::GetReadingLine() const {
  // The space is added even when the unit is empty, so such a line ends in a space.
  return GetText() + "," + GetValueText() + " " + GetUnitText();
}

void FPanelReadingWnd::Paint(CDC* dc) {
  FRect rect(GetClientRect());
  PaintRect(rect, dc, kReadingBackground);
  CFont* large = FindInstrumentFont(this, kInstrumentNumbersFont);
  CFont* small = FindInstrumentFont(this, kInstrumentTextFont);
  // Without both fonts the reading stays an empty background.
  if (!large || !small) return;
  // The reading holds no flight itself; it asks its owner at each painting, so its colour follows
  // a change of flight.
  const COLORREF colour = InstrumentTextColour(AskOwnerFlight(this));
  rect.left += 2;
  rect.right -= 2;
  CFont* old = dc->SelectObject(small);
  // Label and unit share the small font, so they are drawn together before the change to the large
  // one.
  DrawTextIn(rect, dc, label_, colour, kNoColour, kSideLeft | kSideTop, 0);
  DrawTextIn(rect, dc, GetUnitText(), colour, kNoColour, kSideLeft | kSideBottom, 0);
  dc->SelectObject(large);
  DrawTextIn(rect, dc, GetValueText(), colour, kNoColour, kSideRight, 0);
  dc->SelectObject(old);
}

LRESULT FPanelReadingWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    FPaintDC dc(this);
    Paint(&dc);
    // Paint has drawn the whole client, so the base class is not called.
    return 0;
  }
  return FWindow::WindowProc(message, wParam, lParam);
}
