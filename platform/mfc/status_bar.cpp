/*
 * Shows a row of text panes at the foot of a frame, sizes them and keeps them up to date.
 * SetIndicators builds the panes from command ids and measures their strings. GetItemRect works
 * out a pane's place afresh from the pane list and the client width, and both drawing and partial
 * repainting go through it, so no stored layout can go stale. Update passes change panes through
 * the same setters as other callers. The first pane also serves as the window's text.
 */
#include "platform/mfc/status_bar.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/mfc/cmd_target.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/win/painting.h"
#include "platform/core/string_table.h"
#include "platform/win/system_metrics.h"

namespace {

constexpr int kStatusBarEdge = 2;         // from the bar's ends to the first and last pane
constexpr int kStatusPaneGap = 2;          // between panes
constexpr int kStatusTextMargin = 3;   // inside a pane, each side
constexpr int kStatusBarMinimumHeight = 20;

// Lets an update handler act on a pane as it would on a menu item. It writes through pointers to
// the caller's style and text, which must outlive it.
class CStatusCmdUI : public CCmdUI {
 public:
  CStatusCmdUI(UINT* style, CString* text) : style_(style), text_(text) {}
  void Enable(BOOL on) override {
    CCmdUI::Enable(on);
    *style_ = on ? (*style_ & ~SBPS_DISABLED) : (*style_ | SBPS_DISABLED);
  }
  // A checked pane is drawn with a raised border.
  void SetCheck(int check) override { *style_ = check ? (*style_ | SBPS_POPOUT) : (*style_ & ~SBPS_POPOUT); }
  void SetText(LPCTSTR text) override { *text_ = text ? text : ""; }

 private:
  UINT* style_;
  CString* text_;
};

}  // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  if (!CreateBar(parent, style, id)) return FALSE;
  // Measuring the font needs a DC of the bar's own window, so this follows the creation.
  FitHeight();
  return TRUE;
}

HFONT CStatusBar::Font() const { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  // A count of zero is allowed, even with null ids, and leaves the bar without panes.
  if (count < 0 || (count > 0 && !ids)) return FALSE;
  // Built aside, so a failure part way leaves the present panes untouched.
  std::vector<Pane> panes(static_cast<std::size_t>(count));
  CClientDC dc(m_hWnd ? this : nullptr);
  HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), Font());
  BOOL ok = TRUE;
  for (std::size_t i = 0; i < panes.size() && ok; ++i) {
    Pane& pane = panes[i];
    pane.id = ids[i];
    if (pane.id == ID_SEPARATOR) {
      // A separator has no string and no measured width; it takes up free space instead.
      pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
      continue;
    }
    const std::string* text = platform::LookUpString(pane.id);
    if (!text) {
      // One id without a string fails the whole call. The loop is left rather than the method, so
      // the old font is still put back.
      ok = FALSE;
      break;
    }
    // The string only sets the pane's width; its text stays empty until it is set.
    pane.width = dc.GetTextExtent(text->c_str(), static_cast<int>(text->size())).cx;
  }
  ::SelectObject(dc.GetSafeHdc(), old);
  if (!ok) return FALSE;
  panes_ = std::move(panes);
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return TRUE;
}

// With duplicate ids the first pane wins; -1 means that there is none.
int CStatusBar::CommandToIndex(UINT id) const {
  for (std::size_t i = 0; i < panes_.size(); ++i) {
    if (panes_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

UINT CStatusBar::GetItemID(int index) const {
  assert(index >= 0 && index < GetCount());
  return panes_[static_cast<std::size_t>(index)].id;
}

// Adds up all panes first, because the stretching pane's width depends on those to its right too,
// then walks from the left to the wanted one. In a client area 300 wide, a separator and a pane of
// width 44 give fixed = 44 + 6 + 2 = 52 and spare = 300 - 4 - 52 = 244. The separator spans 2 to
// 246 and the pane 248 to 298.
void CStatusBar::GetItemRect(int index, LPRECT rect) const {
  assert(index >= 0 && index < GetCount() && rect);
  RECT client{0, 0, 0, 0};
  if (m_hWnd) GetClientRect(&client);
  int fixed = 0;
  int stretching = 0;
  for (const Pane& pane : panes_) {
    if (pane.style & SBPS_STRETCH)
      ++stretching;
    else
      fixed += pane.width + 2 * kStatusTextMargin;
  }
  fixed += kStatusPaneGap * (GetCount() - 1);
  // The first stretching pane takes what the others leave.
  const int spare = std::max(0, static_cast<int>(client.right) - 2 * kStatusBarEdge - fixed);
  // A border along the top pushes the panes one pixel down.
  const int top = (barStyle_ & CBRS_BORDER_TOP) ? 3 : 2;
  int x = kStatusBarEdge;
  bool stretched = false;
  for (int i = 0; i <= index; ++i) {
    const Pane& pane = panes_[static_cast<std::size_t>(i)];
    int width = pane.width + 2 * kStatusTextMargin;
    if ((pane.style & SBPS_STRETCH) && !stretched && stretching > 0) {
      width = spare;
      stretched = true;
    } else if (pane.style & SBPS_STRETCH) {
      // Further stretching panes get no width, since the first one has taken the spare space.
      width = 0;
    }
    if (i == index) {
      *rect = RECT{x, top, x + width, std::max<LONG>(top, client.bottom - 1)};
      return;
    }
    x += width + kStatusPaneGap;
  }
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update) {
  assert(index >= 0 && index < GetCount());
  CString& now = panes_[static_cast<std::size_t>(index)].text;
  const CString next = text ? text : "";
  // Unchanged text causes no repaint, which matters because command updates set the text again and
  // again.
  if (now == next) return TRUE;
  now = next;
  if (!m_hWnd) return TRUE;
  InvalidatePane(index);
  // Paints at once instead of waiting for the message queue to get to it.
  if (update) ::UpdateWindow(m_hWnd);
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
  assert(index >= 0 && index < GetCount());
  return panes_[static_cast<std::size_t>(index)].text;
}

// The width is that of the text alone, without the margins that GetItemRect adds.
void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  assert(index >= 0 && index < GetCount());
  const Pane& pane = panes_[static_cast<std::size_t>(index)];
  id = pane.id;
  style = pane.style;
  width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  assert(index >= 0 && index < GetCount());
  Pane& pane = panes_[static_cast<std::size_t>(index)];
  pane.id = id;
  pane.style = style;
  pane.width = width;
  // A new width or style can shift the other panes, so the whole bar is repainted.
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

UINT CStatusBar::GetPaneStyle(int index) const {
  assert(index >= 0 && index < GetCount());
  return panes_[static_cast<std::size_t>(index)].style;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
  assert(index >= 0 && index < GetCount());
  UINT& now = panes_[static_cast<std::size_t>(index)].style;
  // An equal style returns early for the same reason as equal text does in SetPaneText.
  if (now == style) return;
  now = style;
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CStatusBar::FitHeight() {
  CClientDC dc(this);
  HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), Font());
  // "Wg" spans a capital and a descender. A text height of 13 gives a bar of 21; one of 11 would
  // give 19 and is raised to the minimum of 20.
  const int height = std::max(kStatusBarMinimumHeight, static_cast<int>(dc.GetTextExtent("Wg", 2).cy) + 8);
  ::SelectObject(dc.GetSafeHdc(), old);
  SetBarHeight(height);
}

// Needs a window; SetPaneText checks for one before calling.
void CStatusBar::InvalidatePane(int index) {
  RECT r;
  GetItemRect(index, &r);
  ::InvalidateRect(m_hWnd, &r, TRUE);
}

// Draws each pane's border and then its text. Font, background mode and text colour are put back
// at the end, as the DC belongs to the caller.
void CStatusBar::DrawBar(CDC* dc) {
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  HGDIOBJ oldFont = ::SelectObject(dc->GetSafeHdc(), Font());
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  for (int i = 0; i < GetCount(); ++i) {
    const Pane& pane = panes_[static_cast<std::size_t>(i)];
    RECT r;
    GetItemRect(i, &r);
    if (!(pane.style & SBPS_NOBORDERS)) {
      // Light above and shadow below looks raised; the reverse looks sunken.
      if (pane.style & SBPS_POPOUT)
        dc->Draw3dRect(&r, light, shadow);
      else
        dc->Draw3dRect(&r, shadow, light);
    }
    // A disabled pane keeps its border but shows no text.
    if (pane.style & SBPS_DISABLED) continue;
    RECT text{r.left + kStatusTextMargin, r.top, r.right - kStatusTextMargin, r.bottom};
    dc->DrawText(pane.text.GetString(), pane.text.GetLength(), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
  ::SelectObject(dc->GetSafeHdc(), oldFont);
}

void CStatusBar::OnUpdateCmdUI(CWnd* owner, BOOL disableIfNoHandler) {
  for (int i = 0; i < GetCount(); ++i) {
    Pane& pane = panes_[static_cast<std::size_t>(i)];
    // A separator stands for no command, so there is no handler to ask.
    if (pane.id == ID_SEPARATOR) continue;
    // The handler works on copies. The setters then compare them with the pane, so only a real
    // change leads to a repaint.
    UINT style = pane.style;
    CString text = pane.text;
    CStatusCmdUI ui(&style, &text);
    ui.m_nID = pane.id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_pOther = this;
    ui.DoUpdate(owner, disableIfNoHandler);
    SetPaneStyle(i, style);
    // No immediate paint here; the change waits for the next WM_PAINT.
    SetPaneText(i, text, FALSE);
  }
}

BOOL CStatusBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    // The stretching pane follows the bar's width and moves the panes after it, so everything is
    // redrawn.
    case WM_SIZE:
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      break;
    case WM_SETTEXT:
      // The message pane's text.
      if (GetCount() > 0) SetPaneText(0, reinterpret_cast<LPCSTR>(lParam), TRUE);
      *result = TRUE;
      return TRUE;
    // The length leaves out the terminating zero, so a caller's buffer needs one byte more.
    case WM_GETTEXTLENGTH:
      *result = GetCount() > 0 ? GetPaneText(0).GetLength() : 0;
      return TRUE;
    case WM_GETTEXT: {
      const CString text = GetCount() > 0 ? GetPaneText(0) : CString();
      auto* buffer = reinterpret_cast<char*>(lParam);
      const std::size_t size = static_cast<std::size_t>(wParam);
      // Without a buffer, or without room for even the terminating zero, nothing is written.
      if (!buffer || size == 0) {
        *result = 0;
        return TRUE;
      }
      // One byte is kept for the terminating zero. "Ready" in a buffer of 4 becomes "Rea", and the
      // result is 3.
      const std::size_t copied = std::min(size - 1, static_cast<std::size_t>(text.GetLength()));
      std::memcpy(buffer, text.GetString(), copied);
      buffer[copied] = '\0';
      *result = static_cast<LRESULT>(copied);
      return TRUE;
    }
  }
  return CControlBar::OnWndMsg(message, wParam, lParam, result);
}
