#pragma once
// An edit element: one editable part of a compound value field (compound_wnd.h), an edit window
// created over the field as the dialog's child; or, stand-alone (kElementStandAlone), a dialog's
// own edit control subclassed, whose owner is the dialog.
#include "platform/core/cstring.h"
#include "platform/mfc/controls.h"

class CCompoundWnd;

class CEditElement : public CEdit {
 public:
  explicit CEditElement(int flags);

  // Placed right of the owner's elements, as wide as the picture in the owner's font and 3
  // pixels more; always 1.
  int Create(UINT id, const CString& picture, CWnd* owner);
  // Rewrites the text as the element wants it; nothing here.
  virtual void CheckFormat() {}

  CString GetText() const;
  int IsEmpty() const { return GetText().IsEmpty(); }
  // Without a notification; the format check follows.
  void FormatText(const CString& text);
  void SetTextAndNotify(const CString& text);
  void SetNull();
  void SelectAndFocus(BOOL beep);
  void NotifyChanged();
  // Undoes the last edit with a beep.
  void Reject();
  CWnd* GetDialog() const;
  int IsFocusInDialog(HWND window) const;

  int GetFlags() const { return flags_; }
  CWnd* GetOwner() const { return owner_; }
  const CString& GetPicture() const { return picture_; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The element's own key handling; these bases are the default behaviour the typed elements
  // pass characters and keys on to.
  virtual void OnChar(UINT character, LPARAM lParam);
  virtual void OnKeyDown(UINT key, LPARAM lParam);
  virtual void OnKillFocus(HWND newFocus);
  BOOL IsReadOnlyStyle() const;

  CWnd* owner_ = nullptr;
  int flags_;
  CString picture_;
  int lastKey_ = 0;
};
