/*
 * Keeps the text of an edit control a whole number within its bounds. The text is the only store
 * of the value: GetValue reads it and SetValue rewrites it. OnChar filters the keys and checks the
 * range after each digit, leniently, since the number may be unfinished; OnKillFocus then applies
 * both bounds, formats the text and tells the owning field.
 */
#include "ui/integer_element.h"

#include "foundation/date.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/p_decimal.h"
#include "foundation/reporting.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/message_box.h"
#include "ui/compound_wnd.h"
#include "ui/window.h"

int ReadElementInteger(const CString& text) { return PDecimal::FromText(text).ToInt(); }

CIntegerElement::CIntegerElement(int flags, int maximum, int minimum)
    : CEditElement(flags), maximum_(maximum), minimum_(minimum) {}

int CIntegerElement::Create(UINT id, const CString& picture, CWnd* owner) {
  maximum_ = ReadElementInteger(picture);
  return CEditElement::Create(id, picture, owner);
}

void CIntegerElement::CheckFormat() {
  if (!m_hWnd) {
    ReportLogic("IntElmt:ChkFmt:E001", StrJoin(StrTraceText(picture_), StrFromInt(flags_), StrDescribeWindow(this)));
    return;
  }
  if (flags_ & kElementPictureFormat) SetWindowText(FormatByPicture(GetValue(), picture_).GetString());
  // Comes after the picture, so that a text still empty then becomes 0.
  if (GetText().IsEmpty()) SetWindowText("0");
}

int CIntegerElement::GetValue() const { return ReadElementInteger(GetText()); }

void CIntegerElement::SetValue(int value) { SetTextAndNotify(FormatByPicture(value, kIntegerPicture)); }

int CIntegerElement::SubclassItemWithValue(UINT id, CWnd* dialog, int value) {
  owner_ = dialog;
  const int result = dialog && SubclassDlgItem(id, dialog) ? 1 : 0;
  if (result) SetValue(value);
  return result;
}

int CIntegerElement::SubclassItemWithDecimal(UINT id, CWnd* dialog, FDecimal* decimal) {
  const int value = decimal ? PDecimal(decimal->GetValue()).ToInt() : 0;
  // Deleted before the control is attached, so the caller gives the decimal up even when the
  // subclassing fails.
  delete decimal;
  return SubclassItemWithValue(id, dialog, value);
}

int CIntegerElement::CheckTypedRange() {
  if (!HasRange()) return 1;
  const int value = GetValue();
  // A negative maximum waits until the focus leaves: with -99 to -10, the -5 on the way to -50
  // must be let through. A positive minimum waits likewise: with 10 to 50, a 1 may become 15.
  if (maximum_ >= 0 && value > maximum_) {
    SetValue(maximum_);
    SelectAndFocus(TRUE);
    return 0;
  }
  if (minimum_ < 0 && value < minimum_) {
    SetValue(minimum_);
    SelectAndFocus(TRUE);
    return 0;
  }
  return 1;
}

void CIntegerElement::ClampToRange() {
  if (!HasRange()) return;
  const int value = GetValue();
  const int held = value > maximum_ ? maximum_ : (value < minimum_ ? minimum_ : value);
  if (held == value) return;
  SetValue(held);
  SelectAndFocus(TRUE);
}

void CIntegerElement::OnChar(UINT character, LPARAM lParam) {
  if (IsReadOnlyStyle()) return;
  if (character == '\t' || character == '\b') {
    CEditElement::OnChar(character, lParam);
  } else if (character == '-') {
    if (minimum_ >= 0) {
      ::MessageBeep(MB_ICONEXCLAMATION);
    } else if (!m_hWnd) {
      ReportLogic("IntElmt:nChar:E001", StrJoin(StrFromInt(flags_), StrFromInt(static_cast<int>(lParam & 0xFFFF)),
                                                StrFromInt(character), StrDescribeWindow(this)));
    } else {
      // A minus starts the number anew, so it comes first wherever the caret stood: 12 becomes a
      // lone minus.
      SetWindowText("");
      CEditElement::OnChar(character, lParam);
    }
  } else if (character >= '0' && character <= '9') {
    CEditElement::OnChar(character, lParam);
    // Catches a digit typed in front of the minus, as in 5-3. After a replacement by a bound the
    // text is already new and needs no check.
    if (CheckTypedRange() && GetText().Find('-', 1) > 0) Reject();
  } else {
    ::MessageBeep(MB_ICONEXCLAMATION);
  }
}

void CIntegerElement::OnKillFocus(HWND newFocus) {
  CEditElement::OnKillFocus(newFocus);
  if (!IsFocusInDialog(newFocus)) return;
  // Going to Cancel with no key in lastKey_ leaves the text alone; clamping would pull the focus
  // back from the button.
  if (IsWindowOfClass(newFocus, WC_BUTTON) && ::GetDlgCtrlID(newFocus) == IDCANCEL && lastKey_ == 0) return;
  ClampToRange();
  CheckFormat();
  if (flags_ & kElementReportsKillFocus)
    if (auto* field = dynamic_cast<CCompoundWnd*>(owner_)) field->OnElementKillFocus(CWnd::FromHandle(newFocus));
}

void CYearElement::OnKillFocus(HWND newFocus) {
  // Done before the base class acts, because that may tell the owner, which should find the
  // completed year.
  FormatText(FDate::FromParts("01", "01", GetText()).GetYearText(FALSE));
  CIntegerElement::OnKillFocus(newFocus);
}
