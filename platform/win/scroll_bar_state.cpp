/*
 * Keeps a scroll bar's numbers consistent and converts between positions and pixels. Arrow and
 * Thumb define the layout, and hit testing, dragging and painting all derive from them, so a
 * change there moves all three together. SetGeometry must supply the current length before a
 * press, a drag or painting. A thumb drag runs through Press, Drag and Release and changes only
 * track_; pos_ waits for the owner to set it.
 */
#include "platform/win/scroll_bar_state.h"

#include <QPainter>

#include <algorithm>

#include "platform/win/system_metrics.h"

namespace platform {

void ScrollBarState::SetGeometry(int length, bool vertical) {
  length_ = std::max(0, length);
  vertical_ = vertical;
}

// The last page stays full: range 0 to 99 with page 10 gives 99 - 9 = 90. Pages of 0 and 1 both
// leave max_ itself, and a page wider than the range gives min_.
int ScrollBarState::MaxPos() const { return std::max(min_, max_ - std::max(0, static_cast<int>(page_) - 1)); }

int ScrollBarState::SetPos(int pos) {
  int old = pos_;
  pos_ = std::max(min_, std::min(pos, MaxPos()));
  return old;
}

void ScrollBarState::SetRange(int min, int max) {
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  // Setting the same position again clamps it to the new limits.
  SetPos(pos_);
}

int ScrollBarState::SetInfo(const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    min_ = info.nMin;
    // Unlike SetRange, a reversed pair is not swapped: 20 and 5 become the single position 20.
    max_ = std::max(info.nMin, info.nMax);
  }
  if (info.fMask & SIF_PAGE) {
    // The page is cut to the number of positions, 100 for 0 to 99, so the range has to be taken
    // first.
    page_ = std::min<UINT>(info.nPage, static_cast<UINT>(static_cast<long long>(max_) - min_ + 1));
  }
  // Clamped even without SIF_POS, since a new range or page may have lowered the limit.
  SetPos((info.fMask & SIF_POS) ? info.nPos : pos_);
  return pos_;
}

// Fields whose mask bit is clear keep what the caller had in them.
void ScrollBarState::GetInfo(SCROLLINFO* info) const {
  if (info->fMask & SIF_RANGE) {
    info->nMin = min_;
    info->nMax = max_;
  }
  if (info->fMask & SIF_PAGE) info->nPage = page_;
  if (info->fMask & SIF_POS) info->nPos = pos_;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = TrackPos();
}

bool ScrollBarState::IsNeeded() const {
  long long span = static_cast<long long>(max_) - min_;
  // For 0 to 99 the span is 99: a page of 99 still leaves one step to scroll, a page of 100 leaves
  // none.
  return span > 0 && static_cast<long long>(page_) <= span;
}

int ScrollBarState::Arrow() const {
  int arrow = vertical_ ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);
  // On a bar too short for both arrows each takes half: 20 pixels with 17-pixel arrows gives 10
  // each and no track.
  return std::min(arrow, length_ / 2);
}

// The thumb's share of the track is the page's share of the range. With length 200, arrows of 17
// and a page of 50 in 0 to 99, the track is 166 and the thumb 83; position 25 of 50 then starts at
// 17 + 41 = 58. Without a page the thumb is as long as an arrow.
void ScrollBarState::Thumb(int pos, int* start, int* length) const {
  int track = length_ - 2 * Arrow();
  long long range = static_cast<long long>(max_) - min_ + 1;
  int thumb = page_ > 0 ? static_cast<int>(track * static_cast<long long>(page_) / std::max(1LL, range)) : Arrow();
  // The minimum length gives way to the track on a short bar, so the thumb never runs over the
  // arrows.
  thumb = std::max(std::min(GetSystemMetrics(SM_CXHTHUMB), track), std::min(thumb, track));
  long long span = static_cast<long long>(MaxPos()) - min_;
  int room = track - thumb;
  *length = thumb;
  *start = Arrow() + (span > 0 ? static_cast<int>(room * (static_cast<long long>(pos) - min_) / span) : 0);
}

ScrollBarPart ScrollBarState::PartAt(int along) const {
  if (along < 0 || along >= length_) return ScrollBarPart::kNone;
  if (along < Arrow()) return ScrollBarPart::kLineUp;
  if (along >= length_ - Arrow()) return ScrollBarPart::kLineDown;
  int start = 0;
  int thumb = 0;
  Thumb(TrackPos(), &start, &thumb);
  if (along < start) return ScrollBarPart::kPageUp;
  if (along < start + thumb) return ScrollBarPart::kThumb;
  return ScrollBarPart::kPageDown;
}

int ScrollBarState::PosAt(int thumbStart) const {
  int start = 0;
  int thumb = 0;
  // Only the length is wanted, and it is the same for every position.
  Thumb(min_, &start, &thumb);
  int room = length_ - 2 * Arrow() - thumb;
  long long span = static_cast<long long>(MaxPos()) - min_;
  // With no room or no span there is one answer, and the division below would have nothing to
  // divide by.
  if (room <= 0 || span <= 0) return min_;
  // Pointers past either end stop at the first or greatest position. Rounding then undoes the
  // truncation in Thumb: with room 83 and span 50, offset 41 gives 25 again, where plain division
  // would give 24.
  int offset = std::max(0, std::min(room, thumbStart - Arrow()));
  // Nearest position, halves rounded up.
  return min_ + static_cast<int>((offset * span * 2 + room) / (2LL * room));
}

int ScrollBarState::Press(int along) {
  // Kept even where -1 is returned, so the owner must ask Pressed() or Release(), not the code,
  // whether a press is in progress.
  pressed_ = PartAt(along);
  switch (pressed_) {
    case ScrollBarPart::kLineUp: return (disabledArrows_ & ESB_DISABLE_LTUP) ? -1 : SB_LINEUP;
    case ScrollBarPart::kLineDown: return (disabledArrows_ & ESB_DISABLE_RTDN) ? -1 : SB_LINEDOWN;
    case ScrollBarPart::kPageUp: return SB_PAGEUP;
    case ScrollBarPart::kPageDown: return SB_PAGEDOWN;
    case ScrollBarPart::kThumb: {
      int start = 0;
      int thumb = 0;
      Thumb(pos_, &start, &thumb);
      // TrackPos reads track_ once the thumb is pressed, so it has to start at the current
      // position.
      track_ = pos_;
      // Drag subtracts this, so a thumb taken 5 pixels in does not jump to put its start under the
      // pointer.
      grabOffset_ = along - start;
      return -1;
    }
    case ScrollBarPart::kNone: break;
  }
  return -1;
}

int ScrollBarState::Drag(int along) {
  if (pressed_ != ScrollBarPart::kThumb) return -1;
  int pos = PosAt(along - grabOffset_);
  if (pos == track_) return -1;
  track_ = pos;
  return track_;
}

ScrollBarPart ScrollBarState::Release() {
  ScrollBarPart pressed = pressed_;
  pressed_ = ScrollBarPart::kNone;
  return pressed;
}

namespace {

QColor SysColour(int index) {
  COLORREF c = GetSysColor(index);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A button face in the classic 3-D look: raised, or flat with a shadow line when pressed.
void PaintBox(QPainter& painter, const QRect& r, bool pressed) {
  if (r.width() <= 0 || r.height() <= 0) return;
  painter.fillRect(r, SysColour(COLOR_BTNFACE));
  // The bottom and right lines are drawn last and so own the corners they share with the top and
  // left.
  auto edge = [&](const QRect& e, int topLeft, int bottomRight) {
    painter.fillRect(QRect(e.left(), e.top(), e.width(), 1), SysColour(topLeft));
    painter.fillRect(QRect(e.left(), e.top(), 1, e.height()), SysColour(topLeft));
    painter.fillRect(QRect(e.left(), e.bottom(), e.width(), 1), SysColour(bottomRight));
    painter.fillRect(QRect(e.right(), e.top(), 1, e.height()), SysColour(bottomRight));
  };
  if (pressed) {
    edge(r, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
    return;
  }
  edge(r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  edge(r.adjusted(1, 1, -1, -1), COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

// The arrow of a button, pointing to the bar's start (towards) or its end.
void PaintArrow(QPainter& painter, const QRect& r, bool vertical, bool towardsStart, bool enabled, bool pressed) {
  int half = std::max(1, std::min(r.width(), r.height()) / 4);
  QPoint c = r.center() + (pressed ? QPoint(1, 1) : QPoint(0, 0));
  QColor colour = SysColour(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  // Rows of the triangle from its point outwards, one pixel wider on each side per row.
  for (int i = 0; i < half; ++i) {
    // Centres the triangle: with half 4 towards the start, offsets run from -2 to 1 and widths are
    // 1, 3, 5 and 7, so the point comes first.
    int offset = (towardsStart ? i : -i) + (towardsStart ? -half / 2 : half / 2);
    if (vertical) {
      painter.fillRect(QRect(c.x() - i, c.y() + offset, 2 * i + 1, 1), colour);
    } else {
      painter.fillRect(QRect(c.x() + offset, c.y() - i, 1, 2 * i + 1), colour);
    }
  }
}

}  // namespace

void ScrollBarState::Paint(QPainter& painter, const QRect& rect, bool enabled, const QBrush& background) const {
  painter.fillRect(rect, background);
  // Each part where the bar's own geometry puts it, so what shows is what a click hits.
  auto span = [&](int from, int length) {
    return vertical_ ? QRect(rect.left(), rect.top() + from, rect.width(), length)
                     : QRect(rect.left() + from, rect.top(), length, rect.height());
  };
  bool upPressed = pressed_ == ScrollBarPart::kLineUp;
  bool downPressed = pressed_ == ScrollBarPart::kLineDown;
  QRect up = span(0, Arrow());
  QRect down = span(length_ - Arrow(), Arrow());
  PaintBox(painter, up, upPressed);
  PaintArrow(painter, up, vertical_, true, enabled && !(disabledArrows_ & ESB_DISABLE_LTUP), upPressed);
  PaintBox(painter, down, downPressed);
  PaintArrow(painter, down, vertical_, false, enabled && !(disabledArrows_ & ESB_DISABLE_RTDN), downPressed);
  // A page that covers the whole range still shows a thumb, filling the track.
  if (enabled && (MaxPos() > min_ || page_ > 0)) {
    int start = 0;
    int thumb = 0;
    // Follows the drag although pos_ has not changed.
    Thumb(TrackPos(), &start, &thumb);
    PaintBox(painter, span(start, thumb), false);
  }
}

}  // namespace platform
