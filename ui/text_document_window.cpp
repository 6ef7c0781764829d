/*
 * Measures a text document, sizes its window and scroll bars to the result, and paints and scrolls
 * it. The constructor runs Measure before SetUpScrollBars, because the second reads the content_
 * rectangle that the first fills in. After that the scroll bar positions are the only scrolling
 * state: Scroll changes them and Paint reads them back as its drawing origin. Measure and Paint
 * must use the same parent font, or the content size would not match what is drawn.
 */
#include "ui/text_document_window.h"

#include <algorithm>

#include "platform/mfc/client_dc.h"
#include "platform/win/painting.h"
#include "platform/win/window_scroll_bars.h"
#include "ui/paint_dc.h"
#include "ui/print_status.h"
#include "ui/text_document.h"

namespace {

// Asks the parent for its font with WM_GETFONT. The font stays the parent's, so callers only
// select it for a while, after testing both the pointer and its handle.
CFont* ParentFont(CWnd* window) {
  CWnd* parent = window->GetParent();
  if (!parent) return nullptr;
  return CFont::FromHandle(reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT, 0, 0)));
}

}  // namespace

FTextDocumentWindow::FTextDocumentWindow(const RECT& rect, FTextDocument* document, CWnd* parent)
    : document_(document) {
  if (!Create("Text Document", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL, rect, parent, kId, 0))
    return;
  Measure();
  SetUpScrollBars();
}

void FTextDocumentWindow::Measure() {
  CClientDC dc(this);
  CFont* font = ParentFont(this);
  CFont* previous = font && font->GetSafeHandle() ? dc.SelectObject(font) : nullptr;
  const FPoint client = GetClientSize();
  const SIZE size{client.x, client.y};
  const int width = document_ ? document_->GetMaxWidth(&dc, size) : 0;
  const int height = document_ ? document_->GetTotalHeight(&dc, size) : 0;
  // One pixel is added each way: a measured 120 by 45 gives 121 by 46. Without a document the
  // content is 1 by 1.
  content_ = FRect(RECT{0, 0, width + 1, height + 1});
  if (previous) dc.SelectObject(previous);
}

void FTextDocumentWindow::SetUpScrollBars() {
  ::ShowScrollBar(m_hWnd, SB_HORZ, FALSE);
  ::ShowScrollBar(m_hWnd, SB_VERT, FALSE);
  const int contentWidth = content_.right - content_.left;
  const int contentHeight = content_.bottom - content_.top;
  auto fitBar = [&](int bar, int content, int client) {
    if (content <= client) return;
    ::ShowScrollBar(m_hWnd, bar, TRUE);
    SetScrollRange(bar, 0, content - client, TRUE);
    SetScrollPos(bar, 0, TRUE);
  };
  fitBar(SB_HORZ, contentWidth, GetClientSize().x);
  fitBar(SB_VERT, contentHeight, GetClientSize().y);
  // The vertical bar narrows the client area.
  fitBar(SB_HORZ, contentWidth, GetClientSize().x);

  const FPoint client = GetClientSize();
  // Only unused client space is cut off, so the border survives: content 150 wide in a 398 wide
  // client leaves 248 over, and a 400 wide window becomes 152.
  const int shortX = std::max(0, client.x - contentWidth);
  const int shortY = std::max(0, client.y - contentHeight);
  if (shortX > 0 || shortY > 0) {
    const FRect r = GetRectInParent();
    MoveWindow(r.left, r.top, r.right - r.left - shortX, r.bottom - r.top - shortY, FALSE);
  }
}

void FTextDocumentWindow::Paint(CDC* dc) {
  const FRect client = GetClientRect();
  CBrush white(RGB(255, 255, 255));
  // The fill comes before SetWindowOrg, because the client rectangle is not shifted by the scroll
  // position.
  dc->FillRect(&client, &white);
  CFont* font = ParentFont(this);
  CFont* previousFont = font && font->GetSafeHandle() ? dc->SelectObject(font) : nullptr;
  dc->SetWindowOrg(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
  CPen grey(PS_SOLID, 1, RGB(0xC0, 0xC0, 0xC0));
  CPen* previousPen = dc->SelectObject(&grey);
  if (document_) document_->LayoutPage(dc, FPrintStatus(content_));
  if (previousFont) dc->SelectObject(previousFont);
  dc->SelectObject(previousPen);
}

void FTextDocumentWindow::Scroll(int bar, int code, int thumbPosition) {
  int minimum = 0;
  int maximum = 0;
  GetScrollRange(bar, &minimum, &maximum);
  const int range = maximum - minimum;
  const bool vertical = bar == SB_VERT;
  // A vertical range of 800 gives lines of 40 and pages of 200, a horizontal one 8 and 80. The
  // floor of 1 keeps short ranges moving.
  const int line = std::max(1, range / (vertical ? 20 : 100));
  const int page = std::max(1, range / (vertical ? 4 : 10));
  const int old = GetScrollPos(bar);
  int position = old;
  switch (code) {
    case SB_LINEUP:
      position = std::max(minimum, old - line);
      break;
    case SB_PAGEUP:
      position = std::max(minimum, old - page);
      break;
    case SB_LINEDOWN:
      position = std::min(maximum, old + line);
      break;
    case SB_PAGEDOWN:
      position = std::min(maximum, old + page);
      break;
    case SB_THUMBPOSITION:
      position = thumbPosition;
      break;
    case SB_TOP:
      position = minimum;
      break;
    case SB_BOTTOM:
      position = maximum;
      break;
    default:
      return;
  }
  // The position is set before the window is scrolled and updated, since Paint takes its origin
  // from the bar.
  SetScrollPos(bar, position, TRUE);
  const int moved = position - old;
  if (vertical) {
    ::ScrollWindow(m_hWnd, 0, -moved, nullptr, nullptr);
  } else {
    ::ScrollWindow(m_hWnd, -moved, 0, nullptr, nullptr);
  }
  ::UpdateWindow(m_hWnd);
}

LRESULT FTextDocumentWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      FPaintDC dc(this);
      Paint(&dc);
      return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      Scroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    default:
      return FWindow::WindowProc(message, wParam, lParam);
  }
}
