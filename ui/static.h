#pragma once
// FStatic: a static item of a dialog with an alignment; the base of the text boxes, text and
// geopoint windows and of the table dialogs' heading statics.
#include "foundation/item.h"
#include "platform/mfc/controls.h"
#include "ui/alignment.h"

class FStatic : public CStatic {
 public:
  // False without a dialog; otherwise attaches to the item and records the alignment of the
  // mode (whose rectangles stay undefined when the dialog has no such item).
  virtual BOOL SubclassItem(UINT id, CWnd* dialog, int alignmentMode);
  virtual CString GetDisplayName() const { return item_.GetDisplayName(); }
  const FAlignment& GetAlignment() const { return alignment_; }

  // Answers WM_APPLY_ALIGNMENT by its alignment.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  FAlignment alignment_;
  FItem item_;
};
