#include "ui/text_browser.h"

#include <algorithm>

#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"

namespace {

constexpr UINT kLogFileTemplate = 10209;

}  // namespace

LRESULT FTextPageListbox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && browser_ && browser_->OnPageKey(wParam)) return 0;
  return FListBox::WindowProc(message, wParam, lParam);
}

FTextBrowser::FTextBrowser(const CString& path, CWnd* parent) : FDialog(kLogFileTemplate, parent), table_(path) {
  placementCode_ = kPlaceTop;
}

BOOL FTextBrowser::OnInitDialog() {
  if (!table_.Load()) return CloseDialog();
  lineCount_ = table_.CountRecords();
  FDialog::OnInitDialog();
  if (!list_.Attach(kListItem, this)) return TRUE;
  const int rowHeight = static_cast<int>(list_.SendMessage(LB_GETITEMHEIGHT, 0, 0));
  RECT client;
  list_.GetClientRect(&client);
  // A row height below 1 counts as 1.
  pageRows_ = std::max(1, static_cast<int>(client.bottom - client.top) / std::max(1, rowHeight));
  GoToLast();
  return TRUE;
}

void FTextBrowser::ShowFrom(LONG first) {
  const LONG last = std::max<LONG>(0, lineCount_ - pageRows_);
  first_ = std::clamp<LONG>(first, 0, last);
  if (list_.m_hWnd) {
    list_.ResetContent();
    for (LONG i = first_; i < std::min<LONG>(lineCount_, first_ + pageRows_); ++i)
      list_.AddString(table_.GetLine(i + 1).GetString());
  }
  if (CWnd* bar = GetControl(kScrollItem, FALSE)) {
    SetScrollRange(kScrollItem, 0, static_cast<int>(last), FALSE);
    SetScrollPos(kScrollItem, static_cast<int>(first_), TRUE);
    bar->EnableWindow(last > 0);
  }
}

BOOL FTextBrowser::OnPageKey(WPARAM key) {
  switch (key) {
    case VK_HOME: GoToFirst(); return TRUE;
    case VK_END: GoToLast(); return TRUE;
    case VK_PRIOR: ShowFrom(first_ - pageRows_); return TRUE;
    case VK_NEXT: ShowFrom(first_ + pageRows_); return TRUE;
    default: return FALSE;
  }
}

void FTextBrowser::OnScroll(WORD code, int position) {
  switch (code) {
    case SB_LINEUP: ShowFrom(first_ - 1); break;
    case SB_LINEDOWN: ShowFrom(first_ + 1); break;
    case SB_PAGEUP: ShowFrom(first_ - pageRows_); break;
    case SB_PAGEDOWN: ShowFrom(first_ + pageRows_); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ShowFrom(position); break;
    case SB_TOP: GoToFirst(); break;
    case SB_BOTTOM: GoToLast(); break;
    default: break;
  }
}

BOOL FTextBrowser::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kCloseItem && HIWORD(wParam) == BN_CLICKED) {
    EndDialog(kCloseItem);
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}

BOOL FTextBrowser::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_VSCROLL) {
    OnScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
    if (result) *result = 0;
    return TRUE;
  }
  return FDialog::OnWndMsg(message, wParam, lParam, result);
}
