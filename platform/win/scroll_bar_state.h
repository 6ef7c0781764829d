#pragma once
// What every scroll bar holds, a scroll-bar control (SB_CTL) or a window's own bar: range,
// page, position and disabled arrows, where its parts lie along its length, a press in
// progress, and its painting. A bar never moves itself: its owner tells codes from a press
// and sets the position.
#include "platform/win/scroll_codes.h"

class QBrush;
class QPainter;
class QRect;

namespace platform {

// The parts of a bar, in the order they lie from its top (left) end.
enum class ScrollBarPart { kNone, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };

class ScrollBarState {
 public:
  // The bar's length in pixels along it, and its direction (which arrow size it takes).
  void SetGeometry(int length, bool vertical);

  int Min() const { return min_; }
  int Max() const { return max_; }
  UINT Page() const { return page_; }
  int Pos() const { return pos_; }
  // The greatest position: the range less the page.
  int MaxPos() const;
  // Kept within the range less the page; gives the old position.
  int SetPos(int pos);
  // Put in order; the position is kept within the new range.
  void SetRange(int min, int max);
  // SIF_RANGE, SIF_PAGE and SIF_POS as Windows takes them; gives the new position.
  int SetInfo(const SCROLLINFO& info);
  void GetInfo(SCROLLINFO* info) const;
  UINT DisabledArrows() const { return disabledArrows_; }
  void SetDisabledArrows(UINT arrows) { disabledArrows_ = arrows; }
  // Whether the range is wider than the page: a bar with nothing to scroll is not needed.
  bool IsNeeded() const;

  // The pointer, along the bar from its top (left) end. A press gives the code to tell (-1 for
  // none: the thumb was taken, a disabled arrow or nothing was hit); a drag of the thumb gives
  // its new position for SB_THUMBTRACK (-1 when it did not change); a release gives the part
  // that was pressed (kNone when none was).
  int Press(int along);
  int Drag(int along);
  ScrollBarPart Release();
  ScrollBarPart Pressed() const { return pressed_; }
  // The thumb's position while it is dragged, else the position.
  int TrackPos() const { return pressed_ == ScrollBarPart::kThumb ? track_ : pos_; }

  // Paints the bar into rect in the classic 3-D look: arrows and thumb as raised buttons on the
  // background brush; a disabled bar shows no thumb.
  void Paint(QPainter& painter, const QRect& rect, bool enabled, const QBrush& background) const;

 private:
  int Arrow() const;
  void Thumb(int pos, int* start, int* length) const;
  ScrollBarPart PartAt(int along) const;
  int PosAt(int thumbStart) const;

  int length_ = 0;
  bool vertical_ = true;
  int min_ = 0;
  int max_ = 100;
  UINT page_ = 0;
  int pos_ = 0;
  UINT disabledArrows_ = ESB_ENABLE_BOTH;
  ScrollBarPart pressed_ = ScrollBarPart::kNone;
  int track_ = 0;       // the thumb's position while it is dragged
  int grabOffset_ = 0;  // from the thumb's start to where it was taken
};

}  // namespace platform
