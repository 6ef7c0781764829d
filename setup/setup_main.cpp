/*
 * Turns the messages that reach the setup's main window into calls of its private handlers, and
 * hands the rest to the base class. OnWndMsg is the entry: it passes page pushes and pops to the
 * stack in pages_, and paint, size and palette messages to the background code. MakePalette fills
 * the application's palette from GetShade, and OnPaint selects that palette and takes its brushes
 * from GetShade too, so the two agree. Help arrives by another way, through OnCmdMsg, and reads
 * the head of the same stack to find its topic.
 */
#include "setup/setup_main.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "graphics/application_palette.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/core/rect_functions.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/mfc/dialog.h"
#include "platform/mfc/framework_ids.h"
#include "platform/mfc/paint_dc.h"
#include "platform/mfc/win_app.h"
#include "platform/win/focus.h"
#include "platform/win/painting.h"
#include "setup/setup_app.h"
#include "setup/setup_messages.h"
#include "setup/system_colours.h"

namespace {

constexpr int kShades = 128;
// A dialog's help topic is its template id above this.
constexpr DWORD_PTR kHelpResourceBase = 0x20000;

}  // namespace

BOOL FSetupMain::CreateFrame(const CString& title) {
  // Any first size: it is shown maximised.
  if (!Create(nullptr, title.GetString(), WS_VISIBLE | WS_CAPTION, RECT{0, 0, 640, 480})) return FALSE;
  // A palette that cannot be made does not fail the frame: OnPaint selects one only if the
  // application has it.
  MakePalette();
  return TRUE;
}

// The base class would create the MDI client window here; returning TRUE without calling it lets
// creation go on with nothing covering the shading.
BOOL FSetupMain::OnCreateClient(LPCREATESTRUCT, CCreateContext*) { return TRUE; }

HWND FSetupMain::GetTopDialog() const { return pages_.IsEmpty() ? nullptr : static_cast<HWND>(pages_.GetHead()); }

// The max keeps a negative height at 0 rings. A height of 300 gives 150, cut to 128; a height of 1
// gives 0, and OnPaint then fills nothing.
int FSetupMain::GetRingCount(int clientHeight) { return std::min(std::max(clientHeight / 2, 0), kShades); }

// The three channels rise with i: entry 0 is (108, 74, 0), entry 64 is (148, 138, 53) and entry
// 127 is (187, 201, 105). An i from 0 to 127 keeps them within a byte.
COLORREF FSetupMain::GetShade(int i) {
  return PALETTERGB(static_cast<BYTE>(MulDivRounded(i, 80, 128) + 108), static_cast<BYTE>(i + 74),
                    static_cast<BYTE>(MulDivRounded(i, 106, 128)));
}

void FSetupMain::MakePalette() {
  FApplication* app = GetApplication();
  if (!app) return;
  // LOGPALETTE already holds one entry, so the buffer has room for one more than the 128 written.
  std::vector<BYTE> bytes(sizeof(LOGPALETTE) + kShades * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(bytes.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = kShades;
  for (int i = 0; i < kShades; ++i) {
    const COLORREF shade = GetShade(i);
    logical->palPalEntry[i] = PALETTEENTRY{GetRValue(shade), GetGValue(shade), GetBValue(shade), PC_NOCOLLAPSE};
  }
  // The object is emptied before CreatePalette gives it a new handle. It passes to the application
  // only on success; otherwise the application keeps the palette it had and this object is freed
  // here.
  auto palette = std::make_unique<CApplPalette>();
  palette->DeleteObject();
  if (palette->CreatePalette(logical)) app->SetPalette(std::move(palette));
}

void FSetupMain::OnPaint() {
  CPaintDC dc(this);
  RECT client{};
  GetClientRect(&client);
  const int rings = GetRingCount(client.bottom - client.top);
  FApplication* app = GetApplication();
  // Old stays null when there is no palette to select, so the end of the method puts back only
  // what was replaced.
  CPalette* old = app && app->GetPalette() ? dc.SelectPalette(app->GetPalette(), FALSE) : nullptr;
  // The ring shrinks by one pixel on each side per turn. A client area 200 high has 100 rings, and
  // the last, i = 99, fills rows 99 and 100; at 1000 high the last is i = 127 and fills rows 127
  // to 872.
  RECT ring = client;
  for (int i = 0; i < rings; ++i) {
    CBrush brush(GetShade(i));
    // The rings within paint over all but the ring's edge, so only the edge is painted while a
    // whole ring lies within (the screen is painted once, not once for every ring). The last
    // ring, and a ring too thin for another inside it, fill as they stand.
    if (i + 1 < rings && ring.right - ring.left > 2 && ring.bottom - ring.top > 2) {
      // The side strips leave out the top and bottom rows, so no corner is painted twice.
      const RECT edges[] = {{ring.left, ring.top, ring.right, ring.top + 1},
                            {ring.left, ring.bottom - 1, ring.right, ring.bottom},
                            {ring.left, ring.top + 1, ring.left + 1, ring.bottom - 1},
                            {ring.right - 1, ring.top + 1, ring.right, ring.bottom - 1}};
      for (const RECT& edge : edges) dc.FillRect(&edge, &brush);
    } else {
      dc.FillRect(&ring, &brush);
    }
    ::InflateRect(&ring, -1, -1);
  }
  if (old) dc.SelectPalette(old, FALSE);
}

void FSetupMain::PushPage(HWND page) { pages_.AddHead(page); }

// Pages must close in the reverse of the order they opened in. A pop on an empty stack, or of a
// page that is not at the head, is reported and leaves the stack as it was.
void FSetupMain::PopPage(HWND page) {
  if (pages_.IsEmpty()) {
    ReportLogic("FSetupMain:nPopMdlDlg:E001", CString());
    return;
  }
  if (pages_.GetHead() != page) {
    CString stack;
    // Lists the handles newest first; the report then adds the head and the page that was to be
    // popped.
    for (POSITION at = pages_.GetHeadPosition(); at;) StrAppendWord(stack, StrTracePointer(pages_.GetNext(at)));
    ReportLogic("FSetupMain:nPopMdlDlg:E002", StrJoin(stack, StrTracePointer(pages_.GetHead()), StrTracePointer(page)));
    return;
  }
  pages_.RemoveHead();
}

void FSetupMain::OnActivateApp(BOOL active) {
  FSetupApp* app = GetSetupApp();
  FSystemColours* colours = app ? app->GetColours() : nullptr;
  if (!colours) return;
  if (active) colours->Apply();
  else colours->Restore();
}

void FSetupMain::OnEnterIdle(WPARAM wParam, LPARAM lParam) {
  // Only a dialog's idle counts, not a menu's, and lParam is then the dialog's window. The message
  // is posted, so the page handles it from its own loop after this call has returned. A null
  // handle would post to the thread instead of a window, hence the test.
  if (wParam == MSGF_DIALOGBOX && lParam) ::PostMessage(reinterpret_cast<HWND>(lParam), WM_DIALOG_IDLE, 0, 0);
}

void FSetupMain::OnHelp() {
  // The help of the page in front: it takes the focus and names its topic (its template's).
  HWND page = GetTopDialog();
  if (!page) return;
  ::SetFocus(page);
  // A handle without a permanent CWnd object, or one whose object is no CDialog, gives null here,
  // and no help is opened.
  auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(page));
  if (CWinApp* app = AfxGetApp(); app && dialog) app->WinHelp(kHelpResourceBase + dialog->m_nIDHelp, HELP_CONTEXT);
}

BOOL FSetupMain::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  // With a handlerInfo the framework only asks who would handle the command, so help must not
  // open; such calls go on to the base class.
  if (id == ID_HELP && code == CN_COMMAND && !handlerInfo) {
    OnHelp();
    return TRUE;
  }
  return CMDIFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

// TRUE means the message is handled. The cases that call the base class first and then answer
// themselves set the result to 0 again, since the base may have written to it.
BOOL FSetupMain::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_PUSH_MODAL_DIALOG:
      PushPage(reinterpret_cast<HWND>(wParam));
      return TRUE;
    case WM_POP_MODAL_DIALOG:
      PopPage(reinterpret_cast<HWND>(wParam));
      return TRUE;
    case WM_GET_TOP_DIALOG:
      *result = reinterpret_cast<LRESULT>(GetTopDialog());
      return TRUE;
    // Wait cursors are counted, so each begin needs its end or the cursor stays.
    case WM_PROGRESS_BEGIN:
      AfxGetApp()->BeginWaitCursor();
      return TRUE;
    case WM_PROGRESS_END:
      AfxGetApp()->EndWaitCursor();
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_SIZE:
      // The rings depend on the whole size: a resize repaints everything.
      CMDIFrameWnd::OnWndMsg(message, wParam, lParam, result);
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      *result = 0;
      return TRUE;
    case WM_ENTERIDLE:
      CMDIFrameWnd::OnWndMsg(message, wParam, lParam, result);
      OnEnterIdle(wParam, lParam);
      *result = 0;
      return TRUE;
    case WM_ACTIVATEAPP:
      CMDIFrameWnd::OnWndMsg(message, wParam, lParam, result);
      OnActivateApp(wParam ? TRUE : FALSE);
      *result = 0;
      return TRUE;
    case WM_PALETTECHANGED:
      CMDIFrameWnd::OnWndMsg(message, wParam, lParam, result);
      // wParam is the window that realised its palette. Answering a change this window caused
      // itself could start an endless round of repaints.
      if (reinterpret_cast<HWND>(wParam) != m_hWnd) ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      *result = 0;
      return TRUE;
    case WM_QUERYNEWPALETTE: {
      FApplication* app = GetApplication();
      if (app && app->GetPalette()) {
        CClientDC dc(this);
        dc.SelectPalette(app->GetPalette(), FALSE);
        dc.RealizePalette();
      }
      return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, result);
    }
    default:
      return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, result);
  }
}
