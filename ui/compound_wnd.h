#pragma once
// A compound value field: a placeholder button of a dialog template, subclassed, with element
// windows created over it as siblings (children of the dialog), one per part of the value. The
// field paints the frame and background around its elements and tells the dialog of every
// change as a click of the placeholder (WM_COMMAND, BN_CLICKED, the field's id).
#include <vector>

#include "platform/mfc/controls.h"

// Bits of an edit element's flags.
constexpr int kElementRightAligned = 0x01;
constexpr int kElementPictureFormat = 0x02;
constexpr int kElementUpperCase = 0x04;
constexpr int kElementReportsChange = 0x08;
constexpr int kElementReportsKillFocus = 0x10;
constexpr int kElementStandAlone = 0x20;
constexpr int kElementReadOnly = 0x40;

class CCompoundWnd : public CButton {
 public:
  // elementFlags are OR-ed into the flags of every edit element created for the field.
  explicit CCompoundWnd(int elementFlags = 0);
  ~CCompoundWnd() override;

  // Sets the changed flag and posts the dialog the field's BN_CLICKED.
  virtual void OnElementChanged(UINT elementId);
  virtual void OnElementKillFocus(CWnd* newFocus);

  // With elements already made, 1 and nothing else: a field is subclassed once.
  int SubclassItem(UINT id, CWnd* dialog);
  // In the dialog's client coordinates: the union of the elements, or without elements a
  // line of the field's font high, centred on the field, and as wide as nothing at its left.
  RECT GetElementsRect() const;
  // Once all elements exist: the spare width split evenly, and the tab order the field, then
  // its elements left to right.
  void CentreElements();
  void FocusFirstElement(BOOL beep);
  int IsReadOnly() const;
  void SetReadOnly(int readOnly);
  int HasElement(HWND window) const;

  int GetElementFlags() const { return elementFlags_; }
  void AddElement(CWnd* element) { elements_.push_back(element); }
  // The first element of the id (static elements all have -1); null when none.
  CWnd* FindElement(UINT id) const;
  BOOL IsChanged() const { return changed_; }
  void SetChanged(BOOL changed) { changed_ = changed; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint();
  void FocusElementNear(int x);

 private:
  friend class FElementCursor;
  std::vector<CWnd*> elements_;  // not owned: members of the concrete field
  BOOL changed_ = FALSE;
  int elementFlags_;
};

// A walk over a field's elements, left to right (Next) or right to left (Previous); a new
// cursor stands before the first and after the last.
class FElementCursor {
 public:
  explicit FElementCursor(const CCompoundWnd& field) : elements_(&field.elements_) {}
  BOOL Next();
  BOOL Previous();
  CWnd* GetCurrent() const;

 private:
  const std::vector<CWnd*>* elements_;
  int index_ = -1;
};

// The window's class is the control class given ("Edit", "Static", "ComboBox").
bool IsWindowOfClass(HWND window, const char* className);
