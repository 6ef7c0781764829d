#include <cstring>

#include "app/skorvelan_doc.h"
#include "flight/flight_fix.h"
#include "foundation/item_set.h"
#include "foundation/string_list.h"
#include "graphics/rect.h"
#include "messages/private_messages.h"
#include "platform/sys/global_memory.h"
#include "platform/win/clipboard.h"
#include "replay/instrument_clam_window.h"
#include "replay/instrument_look.h"
#include "replay/panel_clock_window.h"
#include "replay/panel_font_list.h"
#include "replay/panel_frame.h"
#include "replay/replay_control.h"

namespace {

constexpr LPARAM kHintReplayReset = 37;
constexpr LPARAM kHintReplayStep = 38;
constexpr LPARAM kHintReplayJump = 39;
constexpr LPARAM kHintPointedFix = 41;
constexpr LPARAM kHintCopyInstruments = 54;

}  // namespace

CCPView::CCPView() : fonts_(std::make_unique<FItemSet>(0, "Instrument Fonts", 0)) {
  viewKind_ = kViewId;
  FPanelFontList fonts;
  fonts_->SetItems(fonts);
}

CCPView::~CCPView() = default;

void CCPView::OnInitialUpdate() {
  ModifyStyle(0, WS_CLIPCHILDREN);
  RECT client;
  GetClientRect(&client);
  clock_ = std::make_unique<FPanelClockWindow>();
  clock_->Create(FPanelClockWindow::kId, this, FRect(0, 0, client.right, 1));
  clam_ = std::make_unique<FInstrumentClamWindow>();
  const LONG top = clock_->GetRectInParent().bottom;
  clam_->Create(FInstrumentClamWindow::kId, this, FRect(0, top, client.right, top + 1));
  FSkorvelanView::OnInitialUpdate();
}

void CCPView::OnUpdate(CView*, LPARAM hint, CObject* hintObject) {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  const CReplayControl* replay = document ? document->GetReplayControl() : nullptr;
  switch (hint) {
    case kHintReplayReset:
    case kHintReplayStep:
    case kHintReplayJump:
      if (replay) SetPanelTime(replay->GetReplayTime());
      break;
    case kHintPointedFix:
      if (const auto* fix = dynamic_cast<const FFlightFix*>(hintObject)) SetPanelTime(fix->GetFixTime());
      break;
    case kHintCopyInstruments:
      CopyReadings();
      break;
    default:
      break;
  }
}

void CCPView::SetPanelTime(const FTime& time) {
  if (!clock_ || !clam_) return;
  clock_->SetTime(time);
  clam_->SetTime(time);
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CCPView::OnDraw(CDC* dc) {
  RECT client;
  GetClientRect(&client);
  FRect(client).Fill(dc, kInstrumentBackground);
}

CString CCPView::GetReadingsText() {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  if (!clock_ || !clam_ || !document || !document->GetCurrentFlight()) return CString();
  FStringList lines;
  lines.Append(clock_->GetReadingLine());
  clam_->GetReadingLines(lines);
  return lines.JoinWith("\r\n");
}

void CCPView::CopyReadings() {
  const CString text = GetReadingsText();
  if (text.IsEmpty() || !::OpenClipboard(m_hWnd)) return;
  ::EmptyClipboard();
  if (platform::HGLOBAL block = platform::GlobalAlloc(platform::GHND, static_cast<SIZE_T>(text.GetLength()) + 1)) {
    std::memcpy(platform::GlobalLock(block), text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
    platform::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
  }
  ::CloseClipboard();
}

BOOL CCPView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_GET_INSTRUMENT_FONTS:
      *result = reinterpret_cast<LRESULT>(fonts_.get());
      return TRUE;
    case WM_GET_CURRENT_FLIGHT: {
      const FSkorvelanDoc* document = GetSkorvelanDoc();
      *result = reinterpret_cast<LRESULT>(document ? document->GetCurrentFlight() : nullptr);
      return TRUE;
    }
    default:
      return FSkorvelanView::OnWndMsg(message, wParam, lParam, result);
  }
}
