/*
 * Keeps an integer position within a range and draws it as a thumb on a channel, horizontal or
 * vertical. The geometry is worked out along and across the channel and turned into client
 * coordinates at the last step, so both directions share one set of formulas. CentreOf and
 * PosOfCentre convert between positions and pixels, and painting, hit testing and dragging all
 * rest on them. Mouse and keyboard input changes the position first and tells the parent
 * afterwards, so a parent that asks for the position while handling the notice reads the new one.
 * Positions set by message are clamped and tell the parent nothing.
 */
#include "platform/win/trackbar_control.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <set>

#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"

namespace platform {

namespace {

constexpr int kMargin = 8;        // from the ends of the control to the channel's ends
constexpr int kChannelWidth = 4;  // across the channel
constexpr int kThumbLength = 11;  // along the channel
constexpr int kThumbWidth = 20;   // across it (at most the control's width less 2 margins)

// Between messages min_ <= max_, pos_ lies within them and frequency_ is at least 1; SetRange,
// Clamp and the TBM_SETTICFREQ case keep it so, and the arithmetic below relies on it.
class TrackbarControl : public Control {
 public:
  using Control::Control;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(QPainter& painter) override;

 private:
  bool Vertical() const { return (Style() & TBS_VERT) != 0; }
  int Length() const { return Vertical() ? ClientSize().height() : ClientSize().width(); }
  int Across() const { return Vertical() ? ClientSize().width() : ClientSize().height(); }
  // The channel and the thumb in client coordinates.
  RECT Channel() const;
  RECT ThumbAt(int pos) const;
  // Where along the channel a position's thumb centre lies, and the reverse.
  int CentreOf(int pos) const;
  int PosOfCentre(int centre) const;
  int Clamp(int pos) const { return std::max(min_, std::min(pos, max_)); }
  RECT Oriented(int alongStart, int alongEnd, int acrossStart, int acrossEnd) const;
  // Sends the scroll message to the parent; pos travels in the high word, so its low 16 bits are
  // what arrives there.
  void Tell(WORD code, int pos = 0);
  void MoveBy(int delta, WORD code);
  void SetRange(int min, int max, bool redraw);

  int min_ = 0;
  int max_ = 100;
  int pos_ = 0;
  int line_ = 1;
  int page_ = 20;
  int frequency_ = 1;
  // Ticks set one by one, sorted and without duplicates. The two ends and the automatic ticks are
  // not stored here.
  std::set<int> ticks_;
  int selStart_ = 0;
  int selEnd_ = 0;
  bool dragging_ = false;
  // Set by a press beside the thumb, so that the release still ends with TB_ENDTRACK although
  // nothing was dragged.
  bool paging_ = false;
  // Pointer position less thumb centre at the moment of the grab, along the channel.
  int grabOffset_ = 0;
  // Set once a key has moved the thumb, so that its release is told to the parent.
  bool keyDown_ = false;
};

// Swaps the axes for a vertical bar; callers think in along and across and need no case of their
// own.
RECT TrackbarControl::Oriented(int alongStart, int alongEnd, int acrossStart, int acrossEnd) const {
  return Vertical() ? RECT{acrossStart, alongStart, acrossEnd, alongEnd}
                    : RECT{alongStart, acrossStart, alongEnd, acrossEnd};
}

RECT TrackbarControl::Channel() const {
  // The thumb shrinks in a narrow control: 30 pixels across leave 30 - 16 = 14 instead of 20.
  // ThumbAt uses the same formula, and the two must agree for the channel to stay under the thumb.
  int thumb = std::min(kThumbWidth, std::max(0, Across() - 2 * kMargin));
  int across = kMargin + (Style() & TBS_TOP ? thumb - kChannelWidth : 0);
  // TBS_BOTH overrides TBS_TOP and centres the channel under the thumb: with a thumb 20 wide it
  // starts at 8 + (20 - 4) / 2 = 16.
  if (Style() & TBS_BOTH) across = kMargin + (thumb - kChannelWidth) / 2;
  return Oriented(kMargin, std::max(kMargin, Length() - kMargin), across, across + kChannelWidth);
}

// Scales the position to the thumb's travel, rounded to the nearest pixel by doubling and adding
// half the divisor. A 200 pixel bar has a travel of 200 - 16 - 11 = 173; with the range 0 to 100,
// position 50 gives (50 * 173 * 2 + 100) / 200 = 87, so the centre is 13 + 87 = 100. Positions
// outside the range are clamped, which lets ticks and selection ends be passed in as they are.
int TrackbarControl::CentreOf(int pos) const {
  int start = kMargin + kThumbLength / 2;
  int travel = std::max(0, Length() - 2 * kMargin - kThumbLength);
  // An empty range would divide by zero below.
  if (max_ <= min_) return start;
  int offset = static_cast<int>((static_cast<long long>(Clamp(pos) - min_) * travel * 2 + (max_ - min_)) /
                                (2LL * (max_ - min_)));
  if (Style() & TBS_REVERSED) offset = travel - offset;
  return start + offset;
}

// The reverse of CentreOf with the same rounding: in its example centre 100 is offset 87, and (87
// * 100 * 2 + 173) / 346 = 50. A pointer beyond either end is held to the travel, so a drag cannot
// leave the range. A bar too short to move the thumb, or an empty range, gives min_.
int TrackbarControl::PosOfCentre(int centre) const {
  int start = kMargin + kThumbLength / 2;
  int travel = Length() - 2 * kMargin - kThumbLength;
  if (travel <= 0 || max_ <= min_) return min_;
  int offset = std::max(0, std::min(travel, centre - start));
  if (Style() & TBS_REVERSED) offset = travel - offset;
  return min_ + static_cast<int>((static_cast<long long>(offset) * (max_ - min_) * 2 + travel) / (2LL * travel));
}

RECT TrackbarControl::ThumbAt(int pos) const {
  int centre = CentreOf(pos);
  int thumb = std::min(kThumbWidth, std::max(0, Across() - 2 * kMargin));
  // The far edge is exclusive: a centre of 100 gives 95 to 106, 11 pixels.
  return Oriented(centre - kThumbLength / 2, centre - kThumbLength / 2 + kThumbLength, kMargin, kMargin + thumb);
}

void TrackbarControl::Tell(WORD code, int pos) {
  UINT message = Vertical() ? WM_VSCROLL : WM_HSCROLL;
  SendMessage(Parent(), message, MAKELONG(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(Hwnd()));
}

// TB_TOP and TB_BOTTOM go to the ends whatever delta is. The parent is told even when the position
// was already at its limit and nothing moved.
void TrackbarControl::MoveBy(int delta, WORD code) {
  int pos = Clamp(pos_ + delta);
  if (code == TB_TOP) pos = min_;
  if (code == TB_BOTTOM) pos = max_;
  if (pos != pos_) {
    pos_ = pos;
    Repaint();
  }
  Tell(code);
}

void TrackbarControl::SetRange(int min, int max, bool redraw) {
  min_ = min;
  // A maximum below the minimum is raised to it: setting the minimum of 0 to 100 to 150 leaves 150
  // to 150, and the position follows to 150.
  max_ = std::max(min, max);
  pos_ = Clamp(pos_);
  if (redraw) Repaint();
}

LRESULT TrackbarControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  int value = static_cast<int>(lParam);
  // A lambda, so that lParam is read as a pointer position just in the mouse cases; elsewhere it
  // is a value or an address.
  auto along = [&]() { return PointerAlong(lParam, Vertical()); };
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case TBM_GETPOS:
      return pos_;
    case TBM_SETPOS:
      pos_ = Clamp(value);
      if (wParam) Repaint();
      return 0;
    case TBM_GETRANGEMIN:
      return min_;
    case TBM_GETRANGEMAX:
      return max_;
    case TBM_SETRANGE:
      // Each half passes through short so that a negative end survives: 0xFFF6 becomes -10. Wider
      // ranges need TBM_SETRANGEMIN and TBM_SETRANGEMAX, which take a whole int.
      SetRange(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
               static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))), wParam != 0);
      return 0;
    case TBM_SETRANGEMIN:
      SetRange(value, max_, wParam != 0);
      return 0;
    case TBM_SETRANGEMAX:
      SetRange(min_, value, wParam != 0);
      return 0;
    case TBM_SETTICFREQ:
      // Zero would divide by zero in TBM_GETNUMTICS and keep the tick loop in Paint from ending.
      frequency_ = std::max(1, static_cast<int>(wParam));
      Repaint();
      return 0;
    case TBM_SETTIC:
      // The ends have ticks of their own, so they are refused along with values outside.
      if (value <= min_ || value >= max_) return FALSE;
      ticks_.insert(value);
      Repaint();
      return TRUE;
    case TBM_CLEARTICS:
      ticks_.clear();
      if (wParam) Repaint();
      return 0;
    case TBM_GETNUMTICS: {
      if (Style() & TBS_NOTICKS) return 0;
      // Both ends, the ticks set one by one, and with TBS_AUTOTICKS one at each frequency step
      // (counted, not listed: a wide range has hundreds of thousands).
      const bool autoTicks = (Style() & TBS_AUTOTICKS) != 0;
      // Steps strictly between the ends: 0 to 100 with a frequency of 10 gives 99 / 10 = 9, and 11
      // with the ends.
      const long long steps = autoTicks && max_ > min_ ? (static_cast<long long>(max_) - min_ - 1) / frequency_ : 0;
      long long count = steps + 2;
      for (int tick : ticks_) {
        // A tick set by hand on a step is already counted: with a frequency of 10 from 0, 30 adds
        // nothing and 35 adds one.
        const bool onStep = autoTicks && tick > min_ && tick < max_ && (static_cast<long long>(tick) - min_) % frequency_ == 0;
        if (!onStep) ++count;
      }
      return static_cast<LRESULT>(count);
    }
    case TBM_GETTIC: {
      // Walks the stored ticks in ascending order; an index past the last gives -1.
      auto it = ticks_.begin();
      for (WPARAM i = 0; it != ticks_.end() && i < wParam; ++i) ++it;
      return it == ticks_.end() ? -1 : *it;
    }
    case TBM_SETSEL:
      selStart_ = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      selEnd_ = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      if (wParam) Repaint();
      return 0;
    case TBM_SETSELSTART:
      selStart_ = value;
      if (wParam) Repaint();
      return 0;
    case TBM_SETSELEND:
      selEnd_ = value;
      if (wParam) Repaint();
      return 0;
    case TBM_GETSELSTART:
      return selStart_;
    case TBM_GETSELEND:
      return selEnd_;
    case TBM_CLEARSEL:
      selStart_ = selEnd_ = 0;
      if (wParam) Repaint();
      return 0;
    case TBM_SETPAGESIZE: {
      int old = page_;
      page_ = value;
      return old;
    }
    case TBM_GETPAGESIZE:
      return page_;
    case TBM_SETLINESIZE: {
      int old = line_;
      line_ = value;
      return old;
    }
    case TBM_GETLINESIZE:
      return line_;
    case TBM_GETTHUMBRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = ThumbAt(pos_);
      return 0;
    case TBM_GETCHANNELRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) {
        // Always as a horizontal bar would report it.
        RECT c = Channel();
        *r = Vertical() ? RECT{c.top, c.left, c.bottom, c.right} : c;
      }
      return 0;
    case WM_LBUTTONDOWN: {
      if (!IsEnabled()) return 0;
      SetFocus(Hwnd());
      // Capture keeps the moves and the release coming here once the pointer has left the control.
      SetCapture(Hwnd());
      RECT thumb = ThumbAt(pos_);
      int a = along();
      int thumbStart = Vertical() ? thumb.top : thumb.left;
      if (a >= thumbStart && a < thumbStart + kThumbLength) {
        dragging_ = true;
        // Keeps the grabbed spot under the pointer; without it the thumb would jump to centre
        // itself there. Grabbed at 103 with its centre at 100, it has its centre at 107 when the
        // pointer reaches 110.
        grabOffset_ = a - CentreOf(pos_);
      } else {
        paging_ = true;
        // A reversed bar has its low positions at the far end, so there a press before the thumb
        // raises the position.
        bool before = (a < thumbStart) != ((Style() & TBS_REVERSED) != 0);
        MoveBy(before ? -page_ : page_, before ? TB_PAGEUP : TB_PAGEDOWN);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (dragging_) {
        int pos = PosOfCentre(along() - grabOffset_);
        if (pos != pos_) {
          pos_ = pos;
          Repaint();
          Tell(TB_THUMBTRACK, pos_);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!dragging_ && !paging_) return 0;
      bool dragged = dragging_;
      // Cleared before the capture is released: ReleaseCapture brings WM_CAPTURECHANGED, which
      // would otherwise send a TB_ENDTRACK of its own ahead of TB_THUMBPOSITION.
      dragging_ = paging_ = false;
      if (GetCapture() == Hwnd()) ReleaseCapture();
      if (dragged) Tell(TB_THUMBPOSITION, pos_);
      Repaint();
      Tell(TB_ENDTRACK);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture to another window ends the drag where it stands, with no
      // TB_THUMBPOSITION.
      if ((dragging_ || paging_) && reinterpret_cast<HWND>(lParam) != Hwnd()) {
        dragging_ = paging_ = false;
        Repaint();
        Tell(TB_ENDTRACK);
      }
      return 0;
    case WM_KEYDOWN: {
      // Left and up lower the position, right and down raise it.
      switch (wParam) {
        case VK_LEFT:
        case VK_UP:
          MoveBy(-line_, TB_LINEUP);
          break;
        case VK_RIGHT:
        case VK_DOWN:
          MoveBy(line_, TB_LINEDOWN);
          break;
        case VK_PRIOR:
          MoveBy(-page_, TB_PAGEUP);
          break;
        case VK_NEXT:
          MoveBy(page_, TB_PAGEDOWN);
          break;
        case VK_HOME:
          MoveBy(0, TB_TOP);
          break;
        case VK_END:
          MoveBy(0, TB_BOTTOM);
          break;
        default:
          return 0;
      }
      // Reached by the keys that move the thumb; the others have returned above and so cause no
      // TB_ENDTRACK on release.
      keyDown_ = true;
      return 0;
    }
    case WM_KEYUP:
      if (keyDown_) {
        keyDown_ = false;
        Tell(TB_ENDTRACK);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Repaint();
      break;
  }
  return Default(message, wParam, lParam);
}

// Paints from back to front: background, channel, selection, ticks, and the thumb last so that it
// covers the channel.
void TrackbarControl::Paint(QPainter& painter) {
  QWidget* widget = Widget();
  ControlColours colours = AskControlColours(Hwnd(), WM_CTLCOLORSTATIC);
  QSize size = ClientSize();
  painter.fillRect(QRect(QPoint(0, 0), size), colours.brush);
  auto toQt = [](const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); };
  QRect channel = toQt(Channel());
  painter.fillRect(channel, QtColourOf(GetSysColor(COLOR_WINDOW)));
  painter.setPen(QtColourOf(GetSysColor(COLOR_3DSHADOW)));
  // A one pixel pen draws a rectangle one pixel larger than its size, hence the -1.
  painter.drawRect(channel.adjusted(0, 0, -1, -1));
  if ((Style() & TBS_ENABLESELRANGE) && selEnd_ > selStart_) {
    int from = CentreOf(selStart_);
    int to = CentreOf(selEnd_);
    // A reversed bar puts the selection's start after its end, so the smaller pixel and the
    // absolute distance are taken. The inset of one pixel leaves the channel's frame visible.
    QRect sel = Vertical() ? QRect(channel.left() + 1, std::min(from, to), channel.width() - 2, std::abs(to - from))
                           : QRect(std::min(from, to), channel.top() + 1, std::abs(to - from), channel.height() - 2);
    painter.fillRect(sel, QtColourOf(GetSysColor(COLOR_HIGHLIGHT)));
  }
  if (!(Style() & TBS_NOTICKS)) {
    // Each pixel's tick drawn once, however many steps fall on it.
    std::set<int> pixels;
    for (int p : ticks_) pixels.insert(CentreOf(p));
    pixels.insert(CentreOf(min_));
    pixels.insert(CentreOf(max_));
    if (Style() & TBS_AUTOTICKS) {
      // Counted in long long, since the last step past max_ could overflow an int.
      for (long long p = static_cast<long long>(min_) + frequency_; p < max_; p += frequency_)
        pixels.insert(CentreOf(static_cast<int>(p)));
    }
    painter.setPen(QtColourOf(GetSysColor(COLOR_BTNTEXT)));
    // Just the thumb's edge across the channel is used, so the ticks stay put whatever the
    // position.
    RECT thumb = ThumbAt(pos_);
    int farSide = Vertical() ? thumb.right + 2 : thumb.bottom + 2;
    for (int at : pixels) {
      if (Vertical()) {
        painter.drawLine(farSide, at, farSide + 3, at);
      } else {
        painter.drawLine(at, farSide, at, farSide + 3);
      }
    }
  }
  if (!(Style() & TBS_NOTHUMB)) {
    QStyleOptionButton option;
    option.initFrom(widget);
    option.rect = toQt(ThumbAt(pos_));
    // Replaces the state initFrom took from the widget, so that the thumb looks pressed during a
    // drag.
    option.state = (IsEnabled() ? QStyle::State_Enabled : QStyle::State_None) |
                   (dragging_ ? QStyle::State_Sunken : QStyle::State_Raised);
    if (HasFocus()) option.state |= QStyle::State_HasFocus;
    widget->style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, widget);
  }
}

std::unique_ptr<Control> MakeTrackbar(HWND hwnd) { return std::make_unique<TrackbarControl>(hwnd); }

LRESULT TrackbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam, MakeTrackbar);
}

}  // namespace

// Must run before the first window of this class is created.
void RegisterTrackbarClass() { RegisterControlClass(TRACKBAR_CLASS, TrackbarProc); }

}  // namespace platform
