#pragma once
// FEdit: the system's edit control wrapper: a background colour, equal margins, a text limit,
// a formatting rectangle centred around a sample's width, lines from string lists with a
// vertical bar shown only when the text is longer than the window, and number edits whose Up
// and Down keys step an unsigned value by 1.
#include "foundation/item.h"
#include "platform/gdi/gdi_object_classes.h"
#include "platform/mfc/controls.h"
#include "ui/alignment.h"

class FStringList;

class FEdit : public CEdit {
 public:
  FEdit() = default;
  ~FEdit() override = default;

  // "Edit:Sub0:E001" when there is no such item.
  BOOL SubclassItem(UINT id, CWnd* parent, const FAlignment& alignment, int margin);
  // A colour of -1 keeps the parent's colours; "Edit:Sub1:E001".
  BOOL SubclassItemColoured(UINT id, CWnd* dialog, int alignmentMode, COLORREF colour);
  BOOL SubclassItemLimited(UINT id, CWnd* parent, int limit, int margin);
  // The formatting rectangle as wide as the sample in the edit's font, centred.
  BOOL SubclassItemCentred(UINT id, CWnd* parent, const CString& sample);

  // With select, all of it selected and the caret scrolled into view. A read-only edit made
  // with a vertical bar shows the bar only while the text is longer than the window.
  void SetTextAndScroll(const CString& text, BOOL select);
  void SetLines(const FStringList& lines);
  void SetLinesIfAny(const FStringList* lines);
  void SetInteger(DWORD value);
  // 0 unless a number edit; else the text's value truncated toward zero, its low 32 bits.
  int GetInteger() const;
  // Rounded half away from zero, held within the 32-bit range.
  int GetRoundedInteger() const;
  void SetMargins(int pixels);
  void SetFormatRect(const RECT& rect);
  FRect GetFormatRect() const;
  BOOL IsReadOnly() const;
  BOOL IsNumber() const;
  BOOL CachedStyleHas(DWORD bits) const { return (cachedStyle_ & bits) == bits; }

  virtual CString GetDisplayName() const { return item_.GetDisplayName(); }
  FAlignment& GetAlignment() { return alignment_; }
  HBRUSH GetBackgroundBrush() const { return static_cast<HBRUSH>(background_.GetSafeHandle()); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The brush when there is one (reflected WM_CTLCOLOR...); 0 leaves the colours to the parent.
  HBRUSH OnCtlColor();
  // A read-only edit shows no selection when it takes the focus.
  void OnSetFocus();
  // TRUE when the key was taken (Up and Down in a number edit).
  BOOL OnKeyDown(UINT key);

  FAlignment alignment_;
  DWORD unused_ = 0;
  CBrush background_;
  DWORD cachedStyle_ = 0;
  FItem item_;

 private:
  double ReadValue() const;
};
