#pragma once
// The typed edit elements: CIntegerElement holds a whole number within an optional range
// (maximum greater than minimum), taking only digits and a leading minus; CYearElement is the
// year of a date, completed when the focus leaves it. Refusals beep; values out of range are
// replaced by the nearer bound, selected and focused with a beep.
#include "ui/compound_wnd.h"
#include "ui/edit_element.h"

class FDecimal;

class CIntegerElement : public CEditElement {
 public:
  CIntegerElement(int flags, int maximum, int minimum);

  // The maximum becomes the picture read as a number ("999": 999; "00": no range).
  int Create(UINT id, const CString& picture, CWnd* owner);
  void CheckFormat() override;
  // The text read as a number, rounded half away from zero, held within the range of int.
  int GetValue() const;
  void SetValue(int value);
  CString GetPicture() const { return picture_; }
  int GetMaximum() const { return maximum_; }
  int GetMinimum() const { return minimum_; }
  void SetRange(int maximum, int minimum) {
    maximum_ = maximum;
    minimum_ = minimum;
  }

  // Stand-alone on the dialog's own edit control; the subclassing result.
  int SubclassItemWithValue(UINT id, CWnd* dialog, int value);
  // Rounded half away from zero (0 for none); the decimal is deleted.
  int SubclassItemWithDecimal(UINT id, CWnd* dialog, FDecimal* decimal);

 protected:
  void OnChar(UINT character, LPARAM lParam) override;
  void OnKillFocus(HWND newFocus) override;
  BOOL HasRange() const { return maximum_ > minimum_; }
  // After each digit; 0 when the value was replaced by a bound.
  int CheckTypedRange();
  void ClampToRange();

  int maximum_;
  int minimum_;
};

class CYearElement : public CIntegerElement {
 public:
  CYearElement() : CIntegerElement(kElementReportsKillFocus, 0, 0) {}

 protected:
  void OnKillFocus(HWND newFocus) override;
};

// A number from an element's text or a caption: as written, rounded half away from zero and held
// within the range of int.
int ReadElementInteger(const CString& text);
