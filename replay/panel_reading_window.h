#pragma once
// FPanelReadingWnd: one reading of an instrument: a short label at the top left, the unit at
// the bottom left and the value in large figures at the right. The value is kept in its base
// unit (metres, metres per second, degrees) and shown in the unit the user chose for the
// reading's units key.
#include "ui/window.h"

class FPanelReadingWnd : public FWindow {
 public:
  // The descriptor is "window text,short label" ("Altitude,ALT"); a units key of 0 shows the
  // value as it is. 1 when the window was made.
  int Create(UINT id, const CString& descriptor, UINT unitsKey, const CString& picture, CWnd* parent,
             const RECT& rect);

  void SetValue(double value) { value_ = value; }
  double GetValue() const { return value_; }
  const CString& GetLabel() const { return label_; }
  CString GetValueText() const;
  // The chosen unit's abbreviation; empty without a units key.
  CString GetUnitText() const;
  // "Altitude,1000 m": the window text, then the value and the unit.
  CString GetReadingLine() const;

  void Paint(CDC* dc);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  using FWindow::Create;
  CString label_;
  UINT unitsKey_ = 0;
  CString picture_;
  double value_ = 0;
};
