#pragma once
// FButton: the system's wrapper of a button. Attached to a template's item (recording its
// alignment) or created; it reads and sets the check state, and an owner-drawn one paints a
// framed face with an image made from a bitmap resource (blue see-through), sunk while pressed
// and greyed while disabled. The toggle, radio, pressed, icon and filler kinds derive from it.
#include <memory>

#include "foundation/item.h"
#include "graphics/bitmap_obj_list.h"
#include "ui/alignment.h"
#include "platform/mfc/controls.h"
#include "platform/win/control_messages.h"

class FBitmap;
class FImage;

class FButton : public CButton {
 public:
  FButton();
  ~FButton() override;

  // A child button with an empty caption; its alignment is recorded. No report.
  BOOL Create(UINT id, CWnd* parent, const RECT& rect, DWORD style, int alignment);
  // Attaches the wrapper to the dialog's item; "Btn:Sub1:E001" (definition) when there is none.
  BOOL SubclassItemAligned(UINT id, CWnd* parent, int alignment);
  // Attaches, then takes the given alignment's mode, measured from this window;
  // "Btn:Sub2:E001" (definition) when there is no item.
  BOOL SubclassItemWithAlignment(UINT id, CWnd* parent, const FAlignment& alignment);
  // SubclassItemWithBitmap for a wrapper without a window; one that has a window already keeps
  // it and its image ("Btn:Sub3:E001", definition).
  BOOL SubclassItemWithImage(UINT id, CWnd* parent, UINT bitmapId, const FAlignment& alignment);
  // SubclassItemWithAlignment, then MakeImage.
  BOOL SubclassItemWithBitmap(UINT id, CWnd* parent, UINT bitmapId, const FAlignment& alignment);
  // SubclassItemAligned, then the icon shown (its id is not recorded).
  BOOL SubclassItemWithIcon(UINT id, CWnd* parent, UINT iconId, int alignment);

  // The face image from the bitmap resource: pixels of red 0, green 0 and blue 124 to 255
  // become see-through. Failures go to the system reporter ("Btn:MkeImg:E001A" ... "E002B");
  // a previous image is replaced only by a new one.
  BOOL MakeImage(UINT bitmapId);
  BOOL HasImage() const { return image_ != nullptr; }

  void SetCheckMark() { SetCheck(static_cast<int>(BST_CHECKED)); }
  void ClearCheckMark() { SetCheck(static_cast<int>(BST_UNCHECKED)); }
  BOOL HasCheckMark() const { return GetCheck() == BST_CHECKED; }
  BOOL IsTicked() const { return HasCheckMark(); }
  void Tick() { SetCheckMark(); }
  void Untick() { ClearCheckMark(); }
  // The style has every bit of BS_OWNERDRAW.
  BOOL IsOwnerDrawn() const;
  // False without a window; an owner-drawn button answers by its toggle state, others by
  // BM_GETCHECK (an indeterminate box is neither).
  BOOL IsChecked() const;
  BOOL IsUnchecked() const;

  // The owner-drawn face; "Btn:DrwItm:E001" / "E002" (system) without a record or a DC.
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  virtual CString GetDisplayName() const { return item_.GetDisplayName(); }
  // Answers WM_APPLY_ALIGNMENT by its alignment.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Loads the icon resource and shows it; the window text is emptied.
  void ShowIcon(UINT iconId);
  // MakeImage's steps on a loaded bitmap (the id names it in reports).
  BOOL MakeImageFromBitmap(FBitmap* bitmap, UINT bitmapId);
  // The state an owner-drawn button draws as down: pressed for a plain one, checked for a
  // toggle.
  virtual bool IsDrawnDown(const DRAWITEMSTRUCT& item) const;
  // The face: the steps shared by the plain and the toggle button, after the record checks.
  void DrawFace(const DRAWITEMSTRUCT& item, CDC* dc);
  // 1 when the toggle is down; the plain button has none.
  DWORD toggleState_ = 0;

  FAlignment alignment_;
  UINT iconId_ = 0;
  FBitmapObjList bitmaps_;
  std::unique_ptr<FImage> image_;
  FItem item_;
};
