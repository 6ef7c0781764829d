#include "platform/win/scroll_bar_control.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/pointer.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"

namespace platform {

namespace {

// The parts of a bar, in the order they lie from its top (left) end.
enum class Part { kNone, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };

class ScrollBarControl : public Control {
 public:
  using Control::Control;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(QPainter& painter) override;

 private:
  bool Vertical() const { return (Style() & SBS_VERT) != 0; }
  // Along the bar: its length, the arrows' length, and the thumb's start and length.
  int Length() const { return Vertical() ? ClientSize().height() : ClientSize().width(); }
  int Arrow() const;
  int MaxPos() const { return std::max(min_, max_ - std::max(0, static_cast<int>(page_) - 1)); }
  void Thumb(int pos, int* start, int* length) const;
  Part PartAt(int along) const;
  int PosAt(int thumbStart) const;
  void Tell(WORD code, int pos = 0);
  int SetPos(int pos);
  void Press(int along);

  int min_ = 0;
  int max_ = 100;
  UINT page_ = 0;
  int pos_ = 0;
  UINT disabledArrows_ = ESB_ENABLE_BOTH;
  Part pressed_ = Part::kNone;
  int track_ = 0;       // the thumb's position while it is dragged
  int grabOffset_ = 0;  // from the thumb's start to where it was taken
  bool keyDown_ = false;
};

int ScrollBarControl::Arrow() const {
  int arrow = Vertical() ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);
  return std::min(arrow, Length() / 2);
}

void ScrollBarControl::Thumb(int pos, int* start, int* length) const {
  int track = Length() - 2 * Arrow();
  int range = max_ - min_ + 1;
  int thumb = page_ > 0 ? static_cast<int>(static_cast<long long>(track) * page_ / std::max(1, range)) : Arrow();
  thumb = std::max(std::min(GetSystemMetrics(SM_CXHTHUMB), track), std::min(thumb, track));
  int span = MaxPos() - min_;
  int room = track - thumb;
  *length = thumb;
  *start = Arrow() + (span > 0 ? static_cast<int>(static_cast<long long>(room) * (pos - min_) / span) : 0);
}

Part ScrollBarControl::PartAt(int along) const {
  int length = Length();
  if (along < 0 || along >= length) return Part::kNone;
  if (along < Arrow()) return Part::kLineUp;
  if (along >= length - Arrow()) return Part::kLineDown;
  int start = 0;
  int thumb = 0;
  Thumb(pressed_ == Part::kThumb ? track_ : pos_, &start, &thumb);
  if (along < start) return Part::kPageUp;
  if (along < start + thumb) return Part::kThumb;
  return Part::kPageDown;
}

int ScrollBarControl::PosAt(int thumbStart) const {
  int start = 0;
  int thumb = 0;
  Thumb(min_, &start, &thumb);
  int room = Length() - 2 * Arrow() - thumb;
  int span = MaxPos() - min_;
  if (room <= 0 || span <= 0) return min_;
  int offset = std::max(0, std::min(room, thumbStart - Arrow()));
  // Nearest position, halves rounded up.
  return min_ + static_cast<int>((static_cast<long long>(offset) * span * 2 + room) / (2LL * room));
}

void ScrollBarControl::Tell(WORD code, int pos) {
  UINT message = Vertical() ? WM_VSCROLL : WM_HSCROLL;
  SendMessage(Parent(), message, MAKELONG(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(Hwnd()));
}

int ScrollBarControl::SetPos(int pos) {
  int old = pos_;
  pos_ = std::max(min_, std::min(pos, MaxPos()));
  if (pos_ != old) Repaint();
  return old;
}

void ScrollBarControl::Press(int along) {
  pressed_ = PartAt(along);
  switch (pressed_) {
    case Part::kLineUp:
      if (!(disabledArrows_ & ESB_DISABLE_LTUP)) Tell(SB_LINEUP);
      break;
    case Part::kLineDown:
      if (!(disabledArrows_ & ESB_DISABLE_RTDN)) Tell(SB_LINEDOWN);
      break;
    case Part::kPageUp: Tell(SB_PAGEUP); break;
    case Part::kPageDown: Tell(SB_PAGEDOWN); break;
    case Part::kThumb: {
      int start = 0;
      int thumb = 0;
      Thumb(pos_, &start, &thumb);
      track_ = pos_;
      grabOffset_ = along - start;
      break;
    }
    case Part::kNone: break;
  }
  Repaint();
}

LRESULT ScrollBarControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  auto along = [&]() {
    int x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    int y = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
    return Vertical() ? y : x;
  };
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case SBM_SETPOS: {
      int old = SetPos(static_cast<int>(static_cast<INT_PTR>(wParam)));
      return old;
    }
    case SBM_GETPOS:
      return pos_;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = pos_;
      min_ = static_cast<int>(static_cast<INT_PTR>(wParam));
      max_ = static_cast<int>(lParam);
      if (max_ < min_) std::swap(min_, max_);
      SetPos(pos_);
      Repaint();
      return old;
    }
    case SBM_GETRANGE:
      if (auto* low = reinterpret_cast<int*>(wParam)) *low = min_;
      if (auto* high = reinterpret_cast<int*>(lParam)) *high = max_;
      return 0;
    case SBM_ENABLE_ARROWS:
      disabledArrows_ = static_cast<UINT>(wParam);
      Repaint();
      return TRUE;
    case SBM_SETSCROLLINFO: {
      auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
      if (!info) return pos_;
      if (info->fMask & SIF_RANGE) {
        min_ = info->nMin;
        max_ = std::max(info->nMin, info->nMax);
      }
      if (info->fMask & SIF_PAGE) page_ = std::min<UINT>(info->nPage, static_cast<UINT>(max_ - min_ + 1));
      SetPos((info->fMask & SIF_POS) ? info->nPos : pos_);
      Repaint();
      return pos_;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
      if (!info) return FALSE;
      if (info->fMask & SIF_RANGE) {
        info->nMin = min_;
        info->nMax = max_;
      }
      if (info->fMask & SIF_PAGE) info->nPage = page_;
      if (info->fMask & SIF_POS) info->nPos = pos_;
      if (info->fMask & SIF_TRACKPOS) info->nTrackPos = pressed_ == Part::kThumb ? track_ : pos_;
      return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!IsEnabled()) return 0;
      if (Style() & WS_TABSTOP) SetFocus(Hwnd());
      SetCapture(Hwnd());
      Press(along());
      return 0;
    case WM_MOUSEMOVE:
      if (pressed_ == Part::kThumb) {
        int pos = PosAt(along() - grabOffset_);
        if (pos != track_) {
          track_ = pos;
          Repaint();
          Tell(SB_THUMBTRACK, track_);
        }
      }
      return 0;
    case WM_LBUTTONUP:
    {
      Part pressed = pressed_;
      if (pressed == Part::kNone) return 0;
      pressed_ = Part::kNone;
      if (GetCapture() == Hwnd()) ReleaseCapture();
      if (pressed == Part::kThumb) Tell(SB_THUMBPOSITION, track_);
      Repaint();
      Tell(SB_ENDSCROLL);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (pressed_ != Part::kNone && reinterpret_cast<HWND>(lParam) != Hwnd()) {
        pressed_ = Part::kNone;
        Repaint();
        Tell(SB_ENDSCROLL);
      }
      return 0;
    case WM_KEYDOWN: {
      WORD code;
      switch (wParam) {
        case VK_UP:
        case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN:
        case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: return 0;
      }
      keyDown_ = true;
      Tell(code);
      return 0;
    }
    case WM_KEYUP:
      if (keyDown_) {
        keyDown_ = false;
        Tell(SB_ENDSCROLL);
      }
      return 0;
  }
  return Default(message, wParam, lParam);
}

void ScrollBarControl::Paint(QPainter& painter) {
  QWidget* widget = Widget();
  ControlColours colours = AskControlColours(Hwnd(), WM_CTLCOLORSCROLLBAR);
  QSize size = ClientSize();
  painter.fillRect(QRect(QPoint(0, 0), size), colours.brush);
  // Each part where the bar's own geometry puts it, so what shows is what a click hits.
  auto span = [&](int from, int length) {
    return Vertical() ? QRect(0, from, size.width(), length) : QRect(from, 0, length, size.height());
  };
  int start = 0;
  int thumb = 0;
  Thumb(pressed_ == Part::kThumb ? track_ : pos_, &start, &thumb);
  QStyleOptionSlider option;
  option.initFrom(widget);
  option.orientation = Vertical() ? Qt::Vertical : Qt::Horizontal;
  option.minimum = min_;
  option.maximum = MaxPos();
  option.sliderPosition = pressed_ == Part::kThumb ? track_ : pos_;
  option.state = (IsEnabled() ? QStyle::State_Enabled : QStyle::State_None) |
                 (Vertical() ? QStyle::State_None : QStyle::State_Horizontal);
  auto draw = [&](QStyle::ControlElement element, QRect rect, bool down) {
    option.rect = rect;
    QStyle::State state = option.state;
    if (down) option.state |= QStyle::State_Sunken;
    widget->style()->drawControl(element, &option, &painter, widget);
    option.state = state;
  };
  draw(QStyle::CE_ScrollBarSubLine, span(0, Arrow()), pressed_ == Part::kLineUp);
  draw(QStyle::CE_ScrollBarAddLine, span(Length() - Arrow(), Arrow()), pressed_ == Part::kLineDown);
  if (MaxPos() > min_ || page_ > 0) draw(QStyle::CE_ScrollBarSlider, span(start, thumb), pressed_ == Part::kThumb);
}

std::unique_ptr<Control> MakeScrollBar(HWND hwnd) { return std::make_unique<ScrollBarControl>(hwnd); }

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam, MakeScrollBar);
}

}  // namespace

void RegisterScrollBarClass() {
  WNDCLASS c;
  c.style = CS_DBLCLKS | CS_PARENTDC;
  c.lpfnWndProc = ScrollBarProc;
  c.lpszClassName = WC_SCROLLBAR;
  RegisterWidgetClass(&c, [](HWND hwnd, QWidget* parent) -> QWidget* { return new ControlWidget(hwnd, parent); });
}

}  // namespace platform
