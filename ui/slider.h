#pragma once
// FSlider: the system's trackbar. Configured from a value range with step and page sizes chosen
// from its span, it refuses positions outside the range, keeps its position while the person
// drags it, may show a selection, and may be linked to sliders of the same parent (the ids in
// its group): a linked slider follows or bounds the others, and every change reaches the parent
// as one of the messages below. The messages are sent, never posted, so a chain of linked
// sliders has settled when the first one's notification returns.
#include "foundation/integer_list.h"
#include "foundation/integer_range.h"
#include "foundation/item.h"
#include "foundation/rect.h"
#include "messages/private_messages.h"
#include "platform/mfc/controls.h"
#include "ui/alignment.h"

class FSlider : public CSliderCtrl {
 public:
  static constexpr int kNotifyGroup = 1;
  static constexpr int kNotifyParent = 2;
  static constexpr LONG kLimit = 0x10000000;  // the largest range end, either sign

  // False, without a report, when the dialog has no such item.
  BOOL SubclassItem(UINT id, CWnd* dialog, int alignmentMode);
  FIntegerList& GetGroup() { return group_; }
  virtual CString GetDisplayName() const { return item_.GetDisplayName(); }

  FIntegerRange GetRange() const;
  int GetPos() const { return CSliderCtrl::GetPos(); }
  BOOL IsAt(int value) const { return GetPos() == value; }
  // 1 for spans up to 120, 5 up to 300, 60 up to 3600, else 300.
  int GetStep() const;
  // False after a reset for an undefined or empty range; "Sldr:Config2:E002"/"E003" (logic)
  // for ends beyond the limit, the slider then left enabled and unconfigured.
  BOOL ConfigureForRange(const FIntegerRange& range, int position);
  // "Sldr:SetPos:E001" (logic) outside the range; ignored while the person drags the thumb.
  void SetPosition(int position);
  BOOL HasSelectionRange() const;
  // Undefined without a selection range.
  FIntegerRange GetSelection() const;
  // "Sldr:SetSeln:E001" (logic) for a selection outside the range.
  void SetSelection(const FIntegerRange& range, BOOL redraw);
  // Range, position, ticks and selection back to 0; disabled with the flag. Whether enabled.
  BOOL Reset(BOOL disable);
  FRect GetChannelRect() const;
  FRect GetThumbRect() const;
  // The channel's ends less half the thumb, in the parent's coordinates when the slider lies
  // within the coordinate limits; undefined without a window.
  FIntegerRange GetChannelSpan() const;
  // Moves the slider, without repainting, so that its channel span's ends lie at low and high
  // of the parent; nothing without a window or a parent.
  void AlignChannelTo(LONG low, LONG high);
  void NotifyGroupAndParent(int flags, UINT message, WPARAM wParam, LPARAM lParam);
  void Notify(int flags, UINT message, LONG value);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnLinkedPosition(int sender, LONG position, int flags);
  void OnScroll(UINT code, int thumbPosition);

 private:
  FAlignment alignment_;
  FIntegerList group_;
  FItem item_;
};

// The scroll-bar wrapper: the item every control wrapper has, nothing more.
class FScrollbar : public CScrollBar {
 public:
  virtual CString GetDisplayName() const { return item_.GetDisplayName(); }

 private:
  FItem item_;
};

// A slider in error details: "<" control id, "[[min : max]]", position ">"; "<null>" for none.
CString StrDescribeSliderFields(const FSlider& slider);
CString StrDescribeSlider(const FSlider* slider);
