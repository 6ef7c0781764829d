#pragma once
// FLogbookTimeWindow: the hours:minutes field of the logbook dialogs, a duration in whole minutes
// shown as an hours element, " : " and a minutes element over a placeholder whose caption
// describes it: "%LT", (unused), the picture "hours:minutes", the hours maximum and minimum and
// the minutes maximum, for example "%LT,,9990:00,1092,0,59".
#include "ui/compound_wnd.h"
#include "ui/integer_element.h"
#include "ui/static_element.h"

class FLogbookTimeWindow : public CCompoundWnd {
 public:
  static constexpr UINT kHoursElement = 10260;
  static constexpr UINT kSeparator = 10136;
  static constexpr UINT kMinutesElement = 10261;

  // The hours element takes hoursStyle | 1 (right aligned), the minutes minutesStyle | 2.
  FLogbookTimeWindow(int hoursStyle, int minutesStyle);

  // False after a definition error ("TimWnd:Sub:E001" to "E003"); the field stays incomplete.
  BOOL Subclass(UINT id, CWnd* dialog, LONG minutes);
  // Hours × 60 + minutes.
  LONG GetMinutes() const;

  CIntegerElement& GetHoursElement() { return hours_; }
  CIntegerElement& GetMinutesElement() { return minutes_; }

 private:
  CIntegerElement hours_;
  CStaticElement separator_;
  CIntegerElement minutes_;
};
