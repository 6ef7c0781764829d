/*
 * Builds a decimal field from the description in the placeholder's caption and converts between
 * its texts and a double. SubclassItemWithValue reads the caption, creates the elements and sets
 * the first value; the picture, range and conversion flag it stores steer SetValue and GetValue
 * from then on. A converting field looks up its unit through the application's dictionary at each
 * conversion and leaves the value as it is when there is none.
 */
#include "ui/decimal_wnd.h"

#include <cmath>

#include "foundation/decimal.h"
#include "foundation/dictionary.h"
#include "foundation/digit_picture.h"
#include "foundation/nested_csv_list.h"
#include "foundation/p_decimal.h"
#include "foundation/reporting.h"
#include "foundation/units_definitions.h"
#include "graphics/application.h"

namespace {

// The chosen unit of the kind; the lookup reports a kind without one.
const FUnitsDefinition* ChosenUnit(const CString& kind) {
  FApplication* app = GetApplication();
  FDictionary* dictionary = app ? app->GetDictionary() : nullptr;
  FUnitsDefinitions* units = dictionary ? dictionary->GetUnitsDefinitions() : nullptr;
  return units ? units->AddressDefinition(kind) : nullptr;
}

CString UnitTitle(const CString& kind) {
  const FUnitsDefinition* unit = ChosenUnit(kind);
  return unit ? unit->GetUnitsLabel() : CString();
}

// "<176>" is the character of that code (in UTF-8); other texts stay as they are.
CString CharacterOfCode(const CString& text) {
  const int length = text.GetLength();
  if (length < 3 || text[0] != '<' || text[length - 1] != '>') return text;
  // For <176> this reads 176, which is written below as the two UTF-8 bytes C2 B0. Codes under 128
  // need one byte.
  const int code = ReadElementInteger(text.Mid(1, std::min(3, length - 2)));
  if (code <= 0 || code > 255) return text;
  if (code < 0x80) return CString(static_cast<char>(code));
  CString utf8(static_cast<char>(0xC0 | (code >> 6)));
  utf8 += static_cast<char>(0x80 | (code & 0x3F));
  return utf8;
}

}  // namespace

CDecimalWnd::CDecimalWnd(int integerFlags, int fractionFlags)
    : CCompoundWnd(0), integer_(integerFlags | kElementRightAligned, 0, 0), fraction_(fractionFlags, 0, 0) {}

int CDecimalWnd::SubclassItemWithValue(UINT id, CWnd* dialog, double value) {
  if (!CCompoundWnd::SubclassItem(id, dialog)) return 0;
  CString caption;
  GetWindowText(caption);
  FNestedCSVList entries(caption, FALSE, TRUE);
  if (entries.GetCount() == 0 || entries.GetHead() != CString("%D")) {
    ReportDefinition("DecWnd:Sub2:E001", CString());
    return 0;
  }
  picture_ = entries.GetAt(2);
  const int dot = picture_.Find('.');
  integer_.Create(kIntegerElement, dot < 0 ? picture_ : picture_.Left(dot), this);
  integer_.SetRange(ReadElementInteger(entries.GetAt(3)), ReadElementInteger(entries.GetAt(4)));
  // For 990.0 the dot is at 3 and the length is 5, so 5 - 3 - 1 leaves one fraction digit; without
  // a dot no separator or fraction element is created.
  fractionDigits_ = dot < 0 ? 0 : picture_.GetLength() - dot - 1;
  if (fractionDigits_ > 0) {
    separator_.Create(0xFFFF, this, " . ", TRUE);
    fraction_.Create(kFractionElement, picture_.Mid(dot + 1), this);
  }
  FNestedCSVList units(entries.GetAt(1), FALSE, TRUE);
  unitKind_ = units.GetCount() > 0 ? units.GetHead() : CString();
  // This comes before SetValue because it may set convert_, which decides whether the first value
  // is shown in display units.
  CreateUnitElements(units.GetCount() > 1 ? units.GetAt(1) : CString());
  SetValue(value);
  // SetValue marks the field as changed, so the mark is cleared after it: a field just filled
  // counts as unchanged.
  SetChanged(FALSE);
  CentreElements();
  return 1;
}

void CDecimalWnd::CreateUnitElements(const CString& letters) {
  const bool titled = letters.Find('T') >= 0;
  const CString text = titled ? UnitTitle(unitKind_) : unitKind_;
  auto add = [this](const CString& shown) {
    // units_ has room for two elements; a further one would be dropped.
    if (unitCount_ < 2) units_[unitCount_++].Create(0xFFFF, this, shown, TRUE);
  };
  const bool blank = letters.Find('S') >= 0;
  if (blank) add(" " + (titled ? text : CharacterOfCode(text)));
  if (!blank && letters.Find('A') >= 0) add(text);
  if (letters.Find('C') >= 0) convert_ = TRUE;
  if (!letters.IsEmpty() && letters[0] == 'W') {
    add(" " + UnitTitle(unitKind_));
    convert_ = TRUE;
  }
}

int CDecimalWnd::SubclassItemWithDecimal(UINT id, CWnd* dialog, FDecimal* decimal) {
  const double value = decimal ? decimal->GetValue() : 0.0;
  // The value is read first, and the decimal is deleted even if attaching fails later, so callers
  // must not use it again.
  delete decimal;
  return SubclassItemWithValue(id, dialog, value);
}

double CDecimalWnd::ToDisplayUnits(double value) const {
  if (!convert_ || unitKind_.IsEmpty()) return value;
  const FUnitsDefinition* unit = ChosenUnit(unitKind_);
  return unit ? value * unit->GetFactor() : value;
}

double CDecimalWnd::FromDisplayUnits(double value) const {
  if (!convert_ || unitKind_.IsEmpty()) return value;
  const FUnitsDefinition* unit = ChosenUnit(unitKind_);
  return unit ? unit->ToBaseUnits(value) : value;
}

void CDecimalWnd::SetValue(double value) {
  double shown = ToDisplayUnits(value);
  const int maximum = integer_.GetMaximum();
  const int minimum = integer_.GetMinimum();
  if (maximum > minimum) {
    // The limit applies in display units. A maximum of 99 with one fraction digit gives 99 + 1 -
    // 0.1 = 99.9; with no fraction digits, 10^0 takes the 1 off again and leaves 99.
    const double top = maximum + 1.0 - std::pow(10.0, -fractionDigits_);
    shown = shown > top ? top : (shown < minimum ? minimum : shown);
  }
  const CString text = FormatByPicture(shown, picture_);
  const int dot = text.Find('.');
  integer_.FormatText(dot < 0 ? text : text.Left(dot));
  if (HasFraction()) fraction_.FormatText(dot < 0 ? CString() : text.Mid(dot + 1));
  SetChanged(TRUE);
}

double CDecimalWnd::GetValue() const {
  CString text = integer_.GetText();
  // The texts 12 and 5 are joined to 12.5 and parsed as one number, so a minus sign in the integer
  // part covers the fraction too.
  if (HasFraction()) text += "." + fraction_.GetText();
  return FromDisplayUnits(PDecimal::FromText(text).GetValue());
}

void CDecimalWnd::SetNull() {
  integer_.SetNull();
  if (HasFraction()) fraction_.SetNull();
  SetChanged(TRUE);
}

int CDecimalWnd::IsEmpty() const { return integer_.IsEmpty() && fraction_.IsEmpty(); }
