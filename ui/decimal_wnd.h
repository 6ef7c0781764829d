#pragma once
// Compound value fields: a dialog item (the placeholder) holding element windows that the
// person types into. CDecimalWnd enters a decimal number as an integer element (10140), " . "
// and a fraction element (10141), then the unit; the placeholder's template text describes it:
// "%D,(Vario,W),990.0,99,-99" is the units kind and its flags (W: show the chosen unit and
// convert the value from the base unit), the number's picture, its maximum and its minimum
// (equal: no range).
#include <vector>

#include "platform/core/cstring.h"
#include "platform/mfc/wnd.h"

class CCompoundWnd : public CWnd {
 public:
  // Set when the person edits an element (the field then posts WM_COMMAND with its id to its
  // parent) and by the fields' own setters.
  BOOL IsChanged() const { return changed_; }
  void SetChanged(BOOL changed) { changed_ = changed; }
  void FocusFirstElement(BOOL beep);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  HWND AddElement(LPCSTR className, UINT id, DWORD style, const RECT& rect);
  // Text set by the field itself is no edit of the person's.
  void SetElementText(HWND element, const CString& text);
  CString GetElementText(HWND element) const;

  std::vector<HWND> elements_;
  BOOL changed_ = FALSE;
  bool setting_ = false;
};

class CDecimalWnd : public CCompoundWnd {
 public:
  static constexpr UINT kIntegerElement = 10140;
  static constexpr UINT kFractionElement = 10141;

  // 0 after "DecWnd:Sub2:E001" (the text is no "%D" description) or without such an item.
  int SubclassItemWithValue(UINT id, CWnd* dialog, double value);
  // In base units when the field converts; 0 for empty elements.
  double GetValue() const;
  // Shown in the display unit, held within the range, and marked changed.
  void SetValue(double value);
  BOOL HasFraction() const { return fractionDigits_ > 0; }

 private:
  CString picture_;
  int fractionDigits_ = 0;
  CString unitKind_;
  BOOL convert_ = FALSE;
  double maximum_ = 0.0;
  double minimum_ = 0.0;
  HWND integerElement_ = nullptr;
  HWND fractionElement_ = nullptr;
};
