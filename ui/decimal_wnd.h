#pragma once
// A decimal field: an integer element (10140), " . " and a fraction element (10141), then the
// unit. The placeholder's caption describes it as nested CSV: "%D", (units kind, letters), the
// number's picture, the integer part's maximum and minimum (equal: no range); for example
// "%D,(Vario,W),990.0,99,-99". Letters: T the unit text is the title of the chosen unit (else
// the kind itself), S a unit element with a blank before it, A one without, C convert, W (first)
// a blank and the chosen unit's title, and convert. A converting field shows display units and
// reads base units.
#include "platform/core/cstring.h"
#include "ui/compound_wnd.h"
#include "ui/integer_element.h"
#include "ui/static_element.h"

class FDecimal;

class CDecimalWnd : public CCompoundWnd {
 public:
  static constexpr UINT kIntegerElement = 10140;
  static constexpr UINT kFractionElement = 10141;

  // Callers pass (0, 0), or (8, 8) to have every change reported to the dialog.
  explicit CDecimalWnd(int integerFlags = 0, int fractionFlags = 0);

  // 0 after "DecWnd:Sub2:E001" (the caption is no "%D" description), with no elements.
  int SubclassItemWithValue(UINT id, CWnd* dialog, double value);
  // The decimal's value (0 for none); the decimal is deleted.
  int SubclassItemWithDecimal(UINT id, CWnd* dialog, FDecimal* decimal);
  // Shown in display units, held within the range (the maximum with every fraction digit 9).
  void SetValue(double value);
  // 0 for empty elements.
  double GetValue() const;
  void SetNull();
  int IsEmpty() const;
  int HasFraction() const { return fractionDigits_ > 0; }

  CIntegerElement& GetIntegerElement() { return integer_; }
  CIntegerElement& GetFractionElement() { return fraction_; }

 private:
  void CreateUnitElements(const CString& letters);
  // By the units definition of the kind; a kind without one converts nothing (its lookup
  // still reports the missing definition), so a field never reads 0 for a stored value.
  double ToDisplayUnits(double value) const;
  double FromDisplayUnits(double value) const;

  CIntegerElement integer_;
  CStaticElement separator_;
  CIntegerElement fraction_;
  CStaticElement units_[2];
  int unitCount_ = 0;
  CString picture_;
  int fractionDigits_ = 0;
  CString unitKind_;
  BOOL convert_ = FALSE;
};
