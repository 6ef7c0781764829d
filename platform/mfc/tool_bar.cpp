/*
 * Lays out, draws and runs a row of image buttons and separators. No positions are stored:
 * GetItemRect adds up the widths to the left of an item, and drawing, hit testing and repainting
 * of single buttons go through it, so they agree. Mouse presses and the idle update both change a
 * button through SetButtonStyle, which repaints only on a difference. Commands and fly-by prompts
 * leave as messages to the owner frame. LoadToolBar may enlarge the buttons to suit the strip, so
 * a caller with sizes of its own calls SetSizes after it.
 */
#include "platform/mfc/tool_bar.h"

#include <cassert>

#include "platform/gdi/bitmap_resources.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/cmd_target.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/string_ids.h"
#include "platform/win/painting.h"
#include "platform/core/string_table.h"
#include "platform/win/system_metrics.h"

namespace {

constexpr int kToolBarSeparatorWidth = 8;
constexpr int kToolBarGripperWidth = 8;
constexpr int kToolBarMargin = 2;

// A button's state word: the button's state in the high word with the enabled bit inverted.
bool IsButtonEnabled(UINT style) { return !(style & TBBS_DISABLED); }
bool IsSeparatorStyle(UINT style) { return (style & 0xFFFF) & TBBS_SEPARATOR; }

// Walks the children from the top of the Z order, so where two overlap the upper one is found.
// Right and bottom edges are exclusive, as in IndexAt.
HWND BarChildAt(HWND parent, POINT client) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
    if (::IsWindowVisible(child) && client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom)
      return child;
  }
  return nullptr;
}

// Edits a style word that the caller lends for the length of one update, not the button itself, so
// the caller can compare old and new before repainting. Any nonzero check value counts as checked.
// Text is ignored because the buttons show images only.
class CToolCmdUI : public CCmdUI {
 public:
  explicit CToolCmdUI(UINT* style) : style_(style) {}
  void Enable(BOOL on) override {
    CCmdUI::Enable(on);
    *style_ = on ? (*style_ & ~TBBS_DISABLED) : (*style_ | TBBS_DISABLED);
  }
  void SetCheck(int check) override {
    *style_ = check ? (*style_ | TBBS_CHECKED) : (*style_ & ~TBBS_CHECKED);
  }
  void SetText(LPCTSTR) override {}

 private:
  UINT* style_;
};

}  // namespace

CToolBar::~CToolBar() {
  if (strip_) ::DeleteObject(strip_);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, const RECT& borders, UINT id) {
  (void)controlStyle;  // the bar always draws flat
  borders_ = borders;
  if (!CreateBar(parent, style, id)) return FALSE;
  FitHeight();
  return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
  // The new strip is loaded before the old one is given up, so a failed load leaves the bar with
  // its former images.
  HBITMAP strip = platform::gdi::LoadBitmapResource(resourceId);
  if (!strip) return FALSE;
  // What looks_ keeps was made from the old strip, so it is dropped before that bitmap is deleted.
  looks_.Forget();
  if (strip_) ::DeleteObject(strip_);
  strip_ = strip;
  BITMAP info{};
  ::GetObject(strip_, sizeof info, &info);
  imageSize_ = SIZE{info.bmHeight, info.bmHeight};
  // Leaves 7 pixels for the frame and space around an image. A strip 25 high asks for 32 by 32, so
  // the default 23 by 22 grows; one 15 high asks for 22 by 22 and the default stays. If either
  // side is too small, both are replaced.
  if (buttonSize_.cx < imageSize_.cx + 7 || buttonSize_.cy < imageSize_.cy + 7)
    SetSizes(SIZE{imageSize_.cx + 7, imageSize_.cy + 7}, imageSize_);
  return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
  if (count < 0) return FALSE;
  // Fresh entries, so checked, pressed and disabled states from an earlier call are gone.
  buttons_.assign(static_cast<std::size_t>(count), Button());
  int image = 0;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    Button& b = buttons_[i];
    b.id = ids ? ids[i] : 0;
    // Separators use up no image: ids 7, 0, 8 get images 0, none and 1. With a null ids the
    // entries are plain buttons with id 0, not separators.
    if (ids && ids[i] == 0) {
      b.style = TBBS_SEPARATOR;
      b.image = 0;
    } else {
      b.image = image++;
    }
  }
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
  assert(button.cx >= image.cx && button.cy >= image.cy && "a button holds its image");
  if (button.cx == buttonSize_.cx && button.cy == buttonSize_.cy && image.cx == imageSize_.cx &&
      image.cy == imageSize_.cy)
    return;
  buttonSize_ = button;
  imageSize_ = image;
  FitHeight();
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

int CToolBar::CommandToIndex(UINT id) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // Skipping separators makes a search for id 0 miss them. With duplicate ids the leftmost
    // button wins.
    if (buttons_[i].id == id && !IsSeparatorStyle(buttons_[i].style)) return static_cast<int>(i);
  }
  return -1;
}

UINT CToolBar::GetItemID(int index) const {
  assert(index >= 0 && index < GetCount());
  return buttons_[static_cast<std::size_t>(index)].id;
}

void CToolBar::GetItemRect(int index, LPRECT rect) const {
  assert(index >= 0 && index < GetCount() && rect);
  // With a gripper, no borders and buttons 33 wide, item 0 starts at 2 + 8 = 10 and item 2 at 10 +
  // 33 + 33 = 76.
  int x = ButtonLeft();
  for (int i = 0; i < index; ++i) x += WidthOf(buttons_[static_cast<std::size_t>(i)]);
  const int top = ButtonTop();
  *rect = RECT{x, top, x + WidthOf(buttons_[static_cast<std::size_t>(index)]), top + buttonSize_.cy};
}

UINT CToolBar::GetButtonStyle(int index) const {
  assert(index >= 0 && index < GetCount());
  return buttons_[static_cast<std::size_t>(index)].style;
}

void CToolBar::SetButtonStyle(int index, UINT style) {
  assert(index >= 0 && index < GetCount());
  UINT& now = buttons_[static_cast<std::size_t>(index)].style;
  if (now == style) return;
  // Turning a button into a separator or back changes its width and shifts what lies to its right,
  // so the whole bar is repainted. A change of state alone needs just the one button.
  const bool widthChanges = IsSeparatorStyle(now) != IsSeparatorStyle(style);
  now = style;
  if (!m_hWnd) return;
  if (widthChanges)
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  else
    InvalidateButton(index);
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const {
  assert(index >= 0 && index < GetCount());
  const Button& b = buttons_[static_cast<std::size_t>(index)];
  id = b.id;
  style = b.style;
  image = b.image;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image) {
  assert(index >= 0 && index < GetCount());
  Button& b = buttons_[static_cast<std::size_t>(index)];
  b.id = id;
  b.style = style;
  b.image = image;
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

CString CToolBar::GetToolTipText(POINT client) const {
  if (!(barStyle_ & CBRS_TOOLTIPS) || !m_hWnd) return "";
  UINT id = 0;
  // A child window is asked first because it covers the separator beneath it, whose id is usually
  // 0 and would give no tip.
  if (HWND child = BarChildAt(m_hWnd, client)) {
    id = static_cast<UINT>(::GetDlgCtrlID(child));
  } else if (const int index = IndexAt(client); index >= 0) {
    id = buttons_[static_cast<std::size_t>(index)].id;
  }
  if (id == 0) return "";
  const std::string* text = platform::LookUpString(id);
  if (!text) return "";
  const std::size_t newline = text->find('\n');
  return newline == std::string::npos ? CString() : CString(text->substr(newline + 1).c_str());
}

int CToolBar::ButtonLeft() const { return kToolBarMargin + borders_.left + ((barStyle_ & CBRS_GRIPPER) ? kToolBarGripperWidth : 0); }

int CToolBar::ButtonTop() const { return kToolBarMargin + borders_.top + ((barStyle_ & CBRS_BORDER_TOP) ? 1 : 0); }

int CToolBar::WidthOf(const Button& button) const {
  if (!IsSeparatorStyle(button.style)) return buttonSize_.cx;
  return button.image > 0 ? button.image : kToolBarSeparatorWidth;
}

// Separators are found too, so callers that want a button must check the style. Exclusive right
// edges keep a point on the border of two items from matching both.
int CToolBar::IndexAt(POINT point) const {
  RECT r;
  for (int i = 0; i < GetCount(); ++i) {
    GetItemRect(i, &r);
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return i;
  }
  return -1;
}

void CToolBar::FitHeight() {
  // Buttons 33 high give 2 + 33 + 2 = 37, and a bottom border makes it 38. ButtonTop already holds
  // the upper margin, border and extra space.
  SetBarHeight(ButtonTop() + buttonSize_.cy + kToolBarMargin + borders_.bottom + ((barStyle_ & CBRS_BORDER_BOTTOM) ? 1 : 0));
}

void CToolBar::InvalidateButton(int index) {
  RECT r;
  GetItemRect(index, &r);
  ::InvalidateRect(m_hWnd, &r, TRUE);
}

void CToolBar::DrawBar(CDC* dc) {
  if (barStyle_ & CBRS_GRIPPER)
    dc->Draw3dRect(kToolBarMargin + borders_.left + 2, ButtonTop() + 1, 3, buttonSize_.cy - 2,
                   GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  for (int i = 0; i < GetCount(); ++i) DrawButton(dc, i);
}

void CToolBar::DrawButton(CDC* dc, int index) {
  const Button& b = buttons_[static_cast<std::size_t>(index)];
  RECT r;
  GetItemRect(index, &r);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  if (IsSeparatorStyle(b.style)) {
    // Centres a groove two pixels wide, dark on the left and light on the right: a separator from
    // 76 to 84 has it at x = 79.
    const int x = (r.left + r.right) / 2 - 1;
    dc->Draw3dRect(x, r.top + 1, 2, r.bottom - r.top - 2, shadow, light);
    return;
  }
  const bool down = b.style & (TBBS_CHECKED | TBBS_PRESSED);
  if (down) dc->Draw3dRect(&r, shadow, light);
  if (!strip_) return;
  // A checked or pressed button moves its image by one pixel along with the sunken frame. Centring
  // gives (33 - 25) / 2 = 4 pixels of inset when up, 5 when down.
  const int shift = down ? 1 : 0;
  const int x = r.left + (buttonSize_.cx - imageSize_.cx) / 2 + shift;
  const int y = r.top + (buttonSize_.cy - imageSize_.cy) / 2 + shift;
  looks_.Draw(dc->GetSafeHdc(), strip_, b.image, imageSize_, x, y, IsButtonEnabled(b.style));
}

void CToolBar::OnUpdateCmdUI(CWnd* owner, BOOL disableIfNoHandler) {
  for (int i = 0; i < GetCount(); ++i) {
    Button& b = buttons_[static_cast<std::size_t>(i)];
    if (IsSeparatorStyle(b.style)) continue;
    // The handlers work on a copy and the result is stored once, so an idle pass that changes
    // nothing repaints nothing. The pressed bit passes through untouched, which lets an update run
    // while the mouse button is held.
    UINT style = b.style;
    CToolCmdUI ui(&style);
    ui.m_nID = b.id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_pOther = this;
    ui.DoUpdate(owner, disableIfNoHandler);
    SetButtonStyle(i, style);
  }
}

void CToolBar::OnMouseMove(POINT point) {
  if (!(barStyle_ & CBRS_FLYBY)) return;
  const int index = IndexAt(point);
  const int hot = index >= 0 && !IsSeparatorStyle(buttons_[static_cast<std::size_t>(index)].style) ? index : -1;
  // Moves within the same button, or from one separator to another, send nothing. A disabled
  // button still counts as hot and shows its prompt.
  if (hot == hot_) return;
  hot_ = hot;
  if (CWnd* owner = GetOwnerFrame())
    owner->SendMessage(WM_SETMESSAGESTRING, hot >= 0 ? buttons_[static_cast<std::size_t>(hot)].id : kIdsIdleMessage);
}

BOOL CToolBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The halves are cast to signed short because mouse coordinates can be negative. Only the mouse
  // cases use the point; for WM_SETFONT lParam is the redraw flag.
  const POINT point{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                    static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
  switch (message) {
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      if (lParam && m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
      *result = 0;
      return TRUE;
    case WM_GETFONT:
      *result = reinterpret_cast<LRESULT>(font_ ? font_ : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
      return TRUE;
    case WM_MOUSEMOVE:
      OnMouseMove(point);
      *result = 0;
      return TRUE;
    case WM_LBUTTONDOWN:
      pressed_ = IndexAt(point);
      if (pressed_ >= 0 && (IsSeparatorStyle(GetButtonStyle(pressed_)) || !IsButtonEnabled(GetButtonStyle(pressed_))))
        pressed_ = -1;
      if (pressed_ >= 0) SetButtonStyle(pressed_, GetButtonStyle(pressed_) | TBBS_PRESSED);
      *result = 0;
      return TRUE;
    case WM_LBUTTONUP: {
      // pressed_ is cleared and the button raised before the command is sent, since its handler
      // runs inside SendMessage and may come back into the bar.
      const int pressed = pressed_;
      pressed_ = -1;
      if (pressed >= 0) {
        SetButtonStyle(pressed, GetButtonStyle(pressed) & ~TBBS_PRESSED);
        // Releasing elsewhere cancels the click. The command carries a notification code of 0 and
        // no window, the form a menu choice has.
        if (IndexAt(point) == pressed) {
          if (CWnd* owner = GetOwnerFrame())
            owner->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(GetItemID(pressed)), 0), 0);
        }
      }
      *result = 0;
      return TRUE;
    }
  }
  return CControlBar::OnWndMsg(message, wParam, lParam, result);
}
