/*
 * Turns window messages into calls on a ScrollBarState and reports the outcome to the parent.
 * Mouse messages go through Press, Drag and Release, whose results choose the code to send, while
 * keys map straight to codes. Bar() refreshes length and direction before work that depends on the
 * layout; plain reads use bar_ directly. The position changes only through SBM_ messages, so a
 * parent that ignores the codes leaves the bar where it was.
 */
#include "platform/win/scroll_bar_control.h"

#include <QPainter>

#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/pointer.h"
#include "platform/win/scroll_bar_state.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/virtual_keys.h"

namespace platform {

namespace {

class ScrollBarControl : public Control {
 public:
  using Control::Control;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(QPainter& painter) override;

 private:
  bool Vertical() const { return (Style() & SBS_VERT) != 0; }
  // The bar's state, measured along the client area as it is now.
  ScrollBarState& Bar() {
    bar_.SetGeometry(Vertical() ? ClientSize().height() : ClientSize().width(), Vertical());
    return bar_;
  }
  void Tell(WORD code, int pos = 0);
  int SetPos(int pos);

  ScrollBarState bar_;
  // A scroll key has been told and its SB_ENDSCROLL is still owed.
  bool keyDown_ = false;
};

// The position is cut to 16 bits: 70000 travels as 4464. During SB_THUMBTRACK a parent with a
// larger range can read the full value from nTrackPos through SBM_GETSCROLLINFO.
void ScrollBarControl::Tell(WORD code, int pos) {
  UINT message = Vertical() ? WM_VSCROLL : WM_HSCROLL;
  SendMessage(Parent(), message, MAKELONG(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(Hwnd()));
}

int ScrollBarControl::SetPos(int pos) {
  int old = Bar().SetPos(pos);
  // Compared after clamping, so asking for 95 when the bar already stands at its maximum of 90
  // paints nothing.
  if (bar_.Pos() != old) Repaint();
  return old;
}

LRESULT ScrollBarControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  auto along = [&]() { return PointerAlong(lParam, Vertical()); };
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case SBM_SETPOS:
      return SetPos(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case SBM_GETPOS:
      return bar_.Pos();
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      // Read before SetRange, which may pull the position into the new range.
      int old = bar_.Pos();
      Bar().SetRange(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
      Repaint();
      return old;
    }
    case SBM_GETRANGE:
      // Either pointer may be null; that bound is then not written.
      if (auto* low = reinterpret_cast<int*>(wParam)) *low = bar_.Min();
      if (auto* high = reinterpret_cast<int*>(lParam)) *high = bar_.Max();
      return 0;
    case SBM_ENABLE_ARROWS:
      bar_.SetDisabledArrows(static_cast<UINT>(wParam));
      Repaint();
      return TRUE;
    case SBM_SETSCROLLINFO: {
      auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
      if (!info) return bar_.Pos();
      Bar().SetInfo(*info);
      Repaint();
      return bar_.Pos();
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
      if (!info) return FALSE;
      bar_.GetInfo(info);
      return TRUE;
    }
    case WM_LBUTTONDOWN:
    // A fast second click can arrive as a double click and has to press the bar like the first.
    case WM_LBUTTONDBLCLK: {
      if (!IsEnabled()) return 0;
      if (Style() & WS_TABSTOP) SetFocus(Hwnd());
      // Capture keeps the moves and the release coming here when the pointer leaves the bar.
      SetCapture(Hwnd());
      int code = Bar().Press(along());
      if (code >= 0) Tell(static_cast<WORD>(code));
      Repaint();
      return 0;
    }
    case WM_MOUSEMOVE: {
      int track = Bar().Drag(along());
      if (track >= 0) {
        Repaint();
        Tell(SB_THUMBTRACK, track);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      // The press may already have been ended by WM_CAPTURECHANGED, and its end must not be told
      // twice.
      if (bar_.Pressed() == ScrollBarPart::kNone) return 0;
      // Read before Release, after which TrackPos falls back to the undragged position.
      int track = bar_.TrackPos();
      // The press is cleared before ReleaseCapture, so the WM_CAPTURECHANGED that follows finds
      // nothing pressed and sends no second SB_ENDSCROLL.
      ScrollBarPart pressed = bar_.Release();
      if (GetCapture() == Hwnd()) ReleaseCapture();
      if (pressed == ScrollBarPart::kThumb) Tell(SB_THUMBPOSITION, track);
      Repaint();
      Tell(SB_ENDSCROLL);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture to another window ends the press with SB_ENDSCROLL alone; no
      // SB_THUMBPOSITION is sent for a broken drag.
      if (bar_.Pressed() != ScrollBarPart::kNone && reinterpret_cast<HWND>(lParam) != Hwnd()) {
        bar_.Release();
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
      // Set for scroll keys only, since the others have returned above. A held key repeats its
      // code and still gets one SB_ENDSCROLL.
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
  ControlColours colours = AskControlColours(Hwnd(), WM_CTLCOLORSCROLLBAR);
  Bar().Paint(painter, QRect(QPoint(0, 0), ClientSize()), IsEnabled(), colours.brush);
}

std::unique_ptr<Control> MakeScrollBar(HWND hwnd) { return std::make_unique<ScrollBarControl>(hwnd); }

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam, MakeScrollBar);
}

}  // namespace

void RegisterScrollBarClass() { RegisterControlClass(WC_SCROLLBAR, ScrollBarProc); }

}  // namespace platform
