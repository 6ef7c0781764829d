// The main frame's searches among all windows below it.
#include "shell/main_frame.h"

#include <memory>

#include "messages/private_messages.h"
#include "platform/win/window.h"

namespace {

// Whether the window answers the message with the wanted value; the answer is cut to the
// 32 bits the callers compare.
bool Answers(HWND window, UINT message, LPARAM wanted) {
  return static_cast<LONG>(::SendMessage(window, message, 0, 0)) == static_cast<LONG>(wanted);
}

}  // namespace

BOOL FMainFrame::FindFrameCallback(HWND window, LPARAM kind) {
  if (!Answers(window, WM_QUERY_FRAME_KIND, kind)) return TRUE;
  if (FMainFrame* frame = GetMainFrame()) frame->frameSearchResult_ = window;
  return FALSE;
}

BOOL FMainFrame::FindProcCallback(HWND window, LPARAM id) {
  if (!Answers(window, WM_QUERY_PROCESS, id)) return TRUE;
  if (FMainFrame* frame = GetMainFrame()) frame->viewSearchResult_ = window;
  return FALSE;
}

CWnd* FMainFrame::FindFrameOfKind(int kind) {
  frameSearchResult_ = nullptr;
  // Every window that does not know the message answers 0.
  if (kind == 0) return nullptr;
  ::EnumChildWindows(m_hWnd, &FMainFrame::FindFrameCallback, kind);
  return frameSearchResult_ ? CWnd::FromHandle(frameSearchResult_) : nullptr;
}

CWnd* FMainFrame::FindViewWithId(int id) {
  viewSearchResult_ = nullptr;
  if (id == 0) return nullptr;
  ::EnumChildWindows(m_hWnd, &FMainFrame::FindProcCallback, id);
  if (viewSearchResult_) return CWnd::FromHandle(viewSearchResult_);
  if (preferredChild_ && preferredChild_->m_hWnd && Answers(preferredChild_->m_hWnd, WM_QUERY_PROCESS, id))
    return preferredChild_;
  return nullptr;
}

std::unique_ptr<FWndList> FMainFrame::GetAuxiliaryFrames() const {
  auto frames = std::make_unique<FWndList>();
  ::EnumChildWindows(
      m_hWnd,
      [](HWND window, LPARAM list) -> BOOL {
        const auto kind = static_cast<DWORD>(::SendMessage(window, WM_QUERY_FRAME_KIND, 0, 0));
        if (kind > 1) reinterpret_cast<FWndList*>(list)->AddWindow(CWnd::FromHandle(window));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(frames.get()));
  return frames;
}
