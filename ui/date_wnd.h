#pragma once
// A date field: day / month / year. The zero date shows as a disabled field with empty space
// between grey separators. Reading a bad date points at the faulty part (selected and focused
// with a beep) and gives the undefined date; the date is checked whenever the focus leaves the
// field.
#include "foundation/date.h"
#include "ui/compound_wnd.h"
#include "ui/integer_element.h"
#include "ui/static_element.h"

class CDateWnd : public CCompoundWnd {
 public:
  static constexpr UINT kDayElement = 10257;
  static constexpr UINT kMonthElement = 10258;
  static constexpr UINT kYearElement = 10259;

  explicit CDateWnd(int elementFlags = 0);

  int SubclassItem(UINT id, CWnd* dialog, const FDate* date);
  // The zero date changes nothing.
  void SetDate(const FDate* date);
  FDate GetDate();
  void Enable();
  void Disable();
  void OnElementKillFocus(CWnd* newFocus) override;

  CIntegerElement& GetDayElement() { return day_; }
  CIntegerElement& GetMonthElement() { return month_; }
  CYearElement& GetYearElement() { return year_; }

 private:
  void ShowParts(int command);

  CIntegerElement day_;
  CStaticElement firstSeparator_;
  CIntegerElement month_;
  CStaticElement secondSeparator_;
  CYearElement year_;
};
