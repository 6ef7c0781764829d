/*
 * Hosts the barograph window between two scroll buttons and carries messages between it, the
 * document and the frame. LayoutButtons decides from the column count whether the buttons are
 * needed, and PlaceWindow then gives the window the space that is left, so they run in that order.
 * Document hints arrive in OnUpdate, which forwards them to the window and lays the view out again
 * when the traces were rebuilt for changed flights. Code that scrolls the window or moves its
 * cursor calls EnableButtons afterwards, so that a button is disabled at its end of the axis.
 */
#include "replay/barograph_view.h"

#include "flight_ui/active_flight_document.h"
#include "flight/flight_document.h"
#include "flight/flight_fix.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_plus_drawing.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/client_dc.h"
#include "platform/win/focus.h"
#include "platform/win/message_pointer.h"
#include "platform/win/owner_draw.h"
#include "platform/win/painting.h"
#include "platform/win/window_messages.h"
#include "replay/barograph_window.h"
#include "replay/replay_control.h"
#include "replay/replay_document.h"
#include "shell/main_frame.h"

// MFC creates the view through its runtime class, which needs the default constructor.
IMPLEMENT_DYNCREATE(CBgView)

namespace {
constexpr COLORREF kButtonFace = RGB(192, 192, 192);
constexpr DWORD kButtonStyle = 0x4000000B;  // child, owner-drawn
constexpr int kTriangleLeft = 1;
constexpr int kTriangleRight = 4;

// The message is posted, not sent, so mouse handling does not wait for the frame. Nothing is
// posted while the application is inactive.
void PostPointerHint() {
  FMainFrame* frame = GetMainFrame();
  if (frame && frame->IsApplicationActive()) frame->PostMessage(WM_POST_UPDATE_HINT, 0, 0);
}
}  // namespace

void CBarographButton::DrawItem(const DRAWITEMSTRUCT& item) {
  CDC* dc = CDC::FromHandle(item.hDC);
  FRect face(item.rcItem);
  PaintRect(face, dc, kButtonFace);
  const BOOL pressed = (item.itemState & ODS_SELECTED) != 0;
  const BOOL disabled = (item.itemState & ODS_DISABLED) != 0;
  // Swapping the light and dark edges makes the face look raised or sunk.
  dc->Draw3dRect(&face, pressed ? RGB(128, 128, 128) : RGB(255, 255, 255), pressed ? RGB(255, 255, 255) : RGB(64, 64, 64));
  const LONG middle = (face.top + face.bottom) / 2;
  // On a button 18 pixels wide the arrow is 10 wide and 12 high; while pressed it moves one pixel
  // right and down with the face.
  FRect arrow(face.left + 4, middle - 6, face.right - 4, middle + 6);
  if (pressed) arrow.OffsetBy(FPoint(1, 1));
  DrawTriangle(arrow, dc, pointsLeft_ ? kTriangleLeft : kTriangleRight, disabled ? RGB(128, 128, 128) : RGB(0, 0, 0));
}

BOOL CBarographButton::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // While the pointer is over a button, the view beneath gets no WM_MOUSEMOVE, so the button posts
  // the hint itself.
  if (message == WM_SETCURSOR) PostPointerHint();
  return CButton::OnWndMsg(message, wParam, lParam, result);
}

// The window and button objects exist from here on, but their handles are created in
// OnInitialUpdate. Methods that may run earlier therefore test m_hWnd or IsCreated.
CBgView::CBgView()
    : window_(std::make_unique<FBarographWindow>(FBarographWindow::kModeTaskMarkers | FBarographWindow::kModeSelection |
                                                 FBarographWindow::kModeResults)),
      leftButton_(std::make_unique<CBarographButton>(TRUE)),
      rightButton_(std::make_unique<CBarographButton>(FALSE)) {
  viewKind_ = kViewId;
}

CBgView::~CBgView() = default;

FRect CBgView::GetViewClient() const {
  RECT client{0, 0, 0, 0};
  if (m_hWnd) GetClientRect(&client);
  return FRect(client);
}

void CBgView::CreateButtons() {
  const FRect client = GetViewClient();
  // Centres the button vertically: a client 200 high puts its top at 76.
  const LONG top = client.top + (client.bottom - client.top - kButtonHeight) / 2;
  leftButton_->Create("", kButtonStyle, FRect(client.left, top, client.left + kButtonWidth, top + kButtonHeight), this,
                      kLeftButtonId);
  rightButton_->Create("", kButtonStyle, FRect(client.right - kButtonWidth, top, client.right, top + kButtonHeight),
                       this, kRightButtonId);
}

// The order matters. Rebuild needs the created window's height for its scale and sets the column
// count, LayoutButtons reads that count and sets buttonsShown_, and PlaceWindow reads
// buttonsShown_. Setting initialised_ last makes OnSize ignore the size messages sent during
// creation.
void CBgView::OnInitialUpdate() {
  CreateButtons();
  window_->Create(GetViewClient(), this);
  window_->Rebuild(FALSE);
  LayoutButtons();
  PlaceWindow();
  initialised_ = TRUE;
}

void CBgView::LayoutButtons() {
  const FRect client = GetViewClient();
  const LONG width = client.right - client.left;
  // One column takes one pixel, so a five-hour span at 30 seconds a column needs 600 pixels plus
  // the right padding before the buttons can go.
  if (width < window_->GetColumnCount() + FBarographWindow::kRightPadding) {
    const LONG top = client.top + (client.bottom - client.top - kButtonHeight) / 2;
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW;
    leftButton_->SetWindowPos(nullptr, client.left, top, 0, 0, flags);
    rightButton_->SetWindowPos(nullptr, client.right - kButtonWidth, top, 0, 0, flags);
    buttonsShown_ = TRUE;
    // The offset is corrected before EnableButtons, which compares it with both ends.
    window_->ClampOffset(client);
    EnableButtons();
  } else {
    leftButton_->ShowWindow(SW_HIDE);
    rightButton_->ShowWindow(SW_HIDE);
    // Everything fits, so an offset left from a narrower view must not keep the traces shifted.
    window_->SetOffset(0);
    buttonsShown_ = FALSE;
  }
}

void CBgView::PlaceWindow() {
  FRect rect = GetViewClient();
  if (buttonsShown_) {
    // One pixel more than the button stays free on either side: a view 400 wide places the window
    // from 19 to 381.
    rect.left += kButtonWidth + 1;
    rect.right -= kButtonWidth + 1;
  }
  // The move does not repaint; OnSize and OnUpdate invalidate after calling this.
  if (window_->IsCreated()) window_->MoveWindow(&rect, FALSE);
}

// The buttons cover just the middle 48 pixels of their margins, so the margins are painted over
// their full height.
void CBgView::PaintButtonMargins(CDC* dc) {
  if (!buttonsShown_) return;
  const FRect client = GetViewClient();
  PaintRect(FRect(client.left, client.top, client.left + kButtonWidth, client.bottom), dc, kButtonFace);
  PaintRect(FRect(client.right - kButtonWidth, client.top, client.right, client.bottom), dc, kButtonFace);
}

void CBgView::EnableButtons() {
  if (leftButton_->m_hWnd) leftButton_->EnableWindow(!window_->IsAtLeftEnd());
  if (rightButton_->m_hWnd) rightButton_->EnableWindow(!window_->IsAtRightEnd());
}

void CBgView::InvalidateWindow() {
  if (window_->IsCreated()) window_->Invalidate(TRUE);
}

void CBgView::OnSize() {
  const FRect client = GetViewClient();
  // An empty client, as when minimised, returns before clientRect_ is stored. Restoring to the
  // same size then finds no difference and needs no new layout or rebuild.
  if (client.right <= client.left || client.bottom <= client.top || !initialised_) return;
  if (client.right - client.left != clientRect_.right - clientRect_.left) LayoutButtons();
  PlaceWindow();
  // The height decides the scale of the traces, so a change rebuilds them; a change of width alone
  // affects layout and scrolling.
  if (client.bottom - client.top != clientRect_.bottom - clientRect_.top) window_->Rebuild(FALSE);
  clientRect_ = client;
  EnableButtons();
  InvalidateWindow();
}

// The clicked button may have just reached its end and been disabled, so the keyboard focus goes
// back to the view.
void CBgView::OnScrollEarlier() {
  window_->ScrollEarlier();
  EnableButtons();
  ::SetFocus(m_hWnd);
}

void CBgView::OnScrollLater() {
  window_->ScrollLater();
  EnableButtons();
  ::SetFocus(m_hWnd);
}

// The view paints just its margins; the barograph window is a child that paints itself once
// invalidated.
void CBgView::OnDraw(CDC* dc) {
  PaintButtonMargins(dc);
  InvalidateWindow();
}

void CBgView::OnUpdate(CView*, LPARAM hint, CObject* hintObject) {
  if (!window_) return;
  const LPARAM previous = lastHint_;
  lastHint_ = hint;
  // In a run of pointer-gone hints the first does the clearing and the rest are dropped.
  if (hint == kHintPointerGone && previous == kHintPointerGone) return;
  const bool drawn = window_->IsCreated();
  CClientDC dc(drawn ? window_.get() : nullptr);
  const FReplayDocument* document = GetReplayDocument();
  const CReplayControl* replay = document ? document->GetReplayControl() : nullptr;
  // These are three readings of one pointer, and the hint decides which is valid. A case must use
  // no other, since the casts check nothing.
  const auto* fix = reinterpret_cast<const FFlightFix*>(hintObject);
  const auto* result = reinterpret_cast<const FThermalResult*>(hintObject);
  const auto* flight = reinterpret_cast<const CFlight*>(hintObject);
  // The low word selects the case; bits in the high word have no effect here.
  switch (hint & 0xFFFF) {
    case kHintPointerGone:
      window_->ShowCurrentFix(&dc, nullptr);
      window_->SetHoverResult(&dc, nullptr);
      break;
    case kHintDialogClosed:
      window_->SetSelectedResult(&dc, nullptr);
      break;
    case kHintMapExtent:
      window_->RedrawMapTrackStrip(&dc);
      InvalidateWindow();
      break;
    case kHintLayerShown:
    case kHintAnalysisShown:
      InvalidateWindow();
      break;
    case kHintLayerColour:
      // For this hint the object argument is a number carried in the pointer, so it is compared
      // and must not be dereferenced.
      if (reinterpret_cast<LPARAM>(hintObject) == 9346 || reinterpret_cast<LPARAM>(hintObject) == 9348) {
        window_->Rebuild(FALSE);
        InvalidateWindow();
      }
      break;
    case kHintFeaturesGone:
      // Reset drops the held result pointers, the cursor and the scroll offset before the shared
      // rebuild below.
      window_->Reset();
      [[fallthrough]];
    case kHintFlightOpened:
    case kHintFlightsChanged:
      window_->Rebuild(FALSE);
      // The new traces may have another column count, so the buttons may appear or go. The whole
      // view is erased because the margins change with them.
      LayoutButtons();
      PlaceWindow();
      if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
      break;
    case kHintPerformanceChanged:
    case kHintTaskChanged:
    case kHintTaskEdited:
      window_->RefreshTaskMarkers(&dc, flight);
      break;
    case kHintReplayBegun:
      window_->Reset();
      // Reset left the cursor at -1; this moves it to the replay time and scrolls it into view
      // before the immediate repaint.
      if (replay) window_->SetCursorToTime(replay->GetReplayTime(), TRUE);
      EnableButtons();
      if (drawn) ::RedrawWindow(window_->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      break;
    case kHintReplayStepped:
    case kHintReplaySteppedBack:
      window_->FollowReplay(&dc);
      EnableButtons();
      break;
    case kHintReplayStopped:
      // With the replay over, the cursor goes to the last column, which makes the full time span
      // visible again.
      window_->SetCursorColumn(window_->GetColumnCount() - 1, FALSE);
      InvalidateWindow();
      break;
    case kHintFixPointed:
      // A running replay sets the current fix itself, so a fix under the pointer is ignored until
      // it stops.
      if (!replay || !replay->IsRunning()) window_->ShowCurrentFix(&dc, fix);
      break;
    case kHintTrackSelection:
      window_->RefreshSelectionMarkers(&dc, flight);
      break;
    case kHintResultPointed:
      window_->SetHoverResult(&dc, result);
      break;
    case kHintResultChosen:
      window_->SetSelectedResult(&dc, result);
      EnableButtons();
      break;
    case kHintCopyBarograph:
      window_->CopyToClipboard();
      break;
    default:
      break;
  }
}

BOOL CBgView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  CDocument* document = GetDocument();
  switch (message) {
    case WM_VIEW_UPDATE_ALL:
    case WM_VIEW_UPDATE_OTHERS:
      // A null sender reaches all views of the document, while passing this view leaves it out.
      // The hint travels in wParam and its object in lParam.
      if (document)
        document->UpdateAllViews(message == WM_VIEW_UPDATE_OTHERS ? this : nullptr, static_cast<LPARAM>(wParam),
                                 platform::PostedPointer<CObject>(lParam));
      *result = 0;
      return TRUE;
    // The barograph window sends this to its parent in BuildTraces to learn the current flight;
    // null is a valid answer.
    case WM_GET_CURRENT_FLIGHT: {
      const FFlightDocument* flights = GetFlightDocument();
      *result = reinterpret_cast<LRESULT>(flights ? flights->GetCurrentFlight() : nullptr);
      return TRUE;
    }
    case WM_SIZE:
      OnSize();
      break;
    case WM_MOUSEMOVE:
      PostPointerHint();
      break;
    case WM_DRAWITEM: {
      const auto* item = platform::MessagePointer<const DRAWITEMSTRUCT>(lParam);
      if (item && item->CtlID == kLeftButtonId) leftButton_->DrawItem(*item);
      if (item && item->CtlID == kRightButtonId) rightButton_->DrawItem(*item);
      // A drawn button ends the message here; items of other controls go on to the base class.
      if (item && (item->CtlID == kLeftButtonId || item->CtlID == kRightButtonId)) {
        *result = TRUE;
        return TRUE;
      }
      break;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kLeftButtonId || LOWORD(wParam) == kRightButtonId) {
        if (LOWORD(wParam) == kLeftButtonId) OnScrollEarlier();
        else OnScrollLater();
        *result = 0;
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FSkorvelanView::OnWndMsg(message, wParam, lParam, result);
}
