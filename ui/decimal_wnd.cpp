#include "ui/decimal_wnd.h"

#include "foundation/decimal.h"
#include "foundation/nested_csv_list.h"
#include "foundation/units_definitions.h"
#include "foundation/dictionary.h"
#include "messages/application.h"
#include "platform/core/text_format.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/message_box.h"

#include <cmath>

namespace {

// The chosen unit of a units kind; none without the dictionary's units.
FUnitsDefinition* ChosenUnit(const CString& kind) {
  FApplication* app = GetApplication();
  FDictionary* dictionary = app ? app->GetDictionary() : nullptr;
  return dictionary && !kind.IsEmpty() ? dictionary->AddressDefinition(kind) : nullptr;
}

double ReadNumber(const CString& text) { return platform::ParseDouble(text.GetString()); }

}  // namespace

void CCompoundWnd::FocusFirstElement(BOOL beep) {
  if (!elements_.empty()) ::SetFocus(elements_.front());
  if (beep) ::MessageBeep(MB_ICONEXCLAMATION);
}

BOOL CCompoundWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND element = reinterpret_cast<HWND>(lParam);
  for (HWND own : elements_) {
    if (own != element) continue;
    if (HIWORD(wParam) == EN_CHANGE && !setting_) {
      changed_ = TRUE;
      ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0),
                    reinterpret_cast<LPARAM>(m_hWnd));
    }
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

HWND CCompoundWnd::AddElement(LPCSTR className, UINT id, DWORD style, const RECT& rect) {
  HWND element = ::CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  if (element) {
    ::SendMessage(element, WM_SETFONT, ::SendMessage(::GetParent(m_hWnd), WM_GETFONT, 0, 0), FALSE);
    elements_.push_back(element);
  }
  return element;
}

void CCompoundWnd::SetElementText(HWND element, const CString& text) {
  setting_ = true;
  ::SetWindowText(element, text.GetString());
  setting_ = false;
}

CString CCompoundWnd::GetElementText(HWND element) const {
  char text[64] = {};
  if (element) ::GetWindowText(element, text, sizeof text);
  return CString(text).Trim();
}

int CDecimalWnd::SubclassItemWithValue(UINT id, CWnd* dialog, double value) {
  if (!dialog || !SubclassDlgItem(id, dialog)) return 0;
  CString caption;
  GetWindowText(caption);
  FNestedCSVList entries(caption, FALSE, TRUE);
  if (entries.GetCount() == 0 || entries.GetHead() != CString("%D")) {
    if (FApplication* app = GetApplication()) app->ReportDefinitionError("DecWnd:Sub2:E001", CString());
    return 0;
  }
  FNestedCSVList units(entries.GetAt(1), FALSE, TRUE);
  unitKind_ = units.GetCount() > 0 ? units.GetHead() : CString();
  const CString flags = units.GetCount() > 1 ? units.GetAt(1) : CString();
  convert_ = !flags.IsEmpty() && flags[0] == 'W';
  picture_ = entries.GetAt(2);
  const int dot = picture_.Find('.');
  fractionDigits_ = dot < 0 ? 0 : picture_.GetLength() - dot - 1;
  maximum_ = ReadNumber(entries.GetAt(3));
  minimum_ = ReadNumber(entries.GetAt(4));
  SetWindowText("");

  // The elements share the placeholder's width: the number, the fraction, the unit.
  RECT client;
  GetClientRect(&client);
  const int height = client.bottom - client.top;
  const int width = client.right - client.left;
  const int integerWidth = width * 2 / 5;
  const int fractionWidth = fractionDigits_ > 0 ? width / 5 : 0;
  int x = 0;
  integerElement_ = AddElement("Edit", kIntegerElement, WS_TABSTOP | WS_BORDER | ES_RIGHT | ES_AUTOHSCROLL,
                              RECT{x, 0, x + integerWidth, height});
  x += integerWidth;
  if (fractionDigits_ > 0) {
    HWND separator = AddElement("Static", 0xFFFF, SS_CENTER, RECT{x, 0, x + 8, height});
    SetElementText(separator, ".");
    x += 8;
    fractionElement_ = AddElement("Edit", kFractionElement, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                                 RECT{x, 0, x + fractionWidth, height});
    ::SendMessage(fractionElement_, EM_LIMITTEXT, static_cast<WPARAM>(fractionDigits_), 0);
    x += fractionWidth;
  }
  if (convert_) {
    HWND unit = AddElement("Static", 0xFFFF, SS_LEFT, RECT{x + 2, 0, width, height});
    const FUnitsDefinition* chosen = ChosenUnit(unitKind_);
    SetElementText(unit, chosen ? " " + chosen->GetUnitsLabel() : CString());
  }
  SetValue(value);
  changed_ = FALSE;
  return 1;
}

double CDecimalWnd::GetValue() const {
  CString text = GetElementText(integerElement_);
  if (fractionElement_) text += "." + GetElementText(fractionElement_);
  FDecimal decimal(ReadNumber(text), 0, CString(), picture_);
  if (convert_) decimal.ConvertFromUnits(unitKind_);
  return decimal.GetValue();
}

void CDecimalWnd::SetValue(double value) {
  FDecimal decimal(value, 0, CString(), picture_);
  if (convert_) decimal.ConvertToUnits(unitKind_);
  double shown = decimal.GetValue();
  if (maximum_ != minimum_) {
    const double top = maximum_ + (fractionDigits_ > 0 ? 1.0 - 1.0 / std::pow(10.0, fractionDigits_) : 0.0);
    shown = shown > top ? top : (shown < minimum_ ? minimum_ : shown);
    decimal.SetValue(shown);
  }
  CString text = decimal.GetString(picture_).Trim();
  const int dot = text.Find('.');
  SetElementText(integerElement_, dot < 0 ? text : text.Left(dot));
  if (fractionElement_) SetElementText(fractionElement_, dot < 0 ? CString() : text.Mid(dot + 1));
  changed_ = TRUE;
}
