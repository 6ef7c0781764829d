/*
 * Builds the main tool bar and paints parts of it in the colours of the active map document. A
 * paint has two stages: the base class draws the buttons, then PaintOverlays draws symbols and
 * swaps pixels on top of that result. The blink flag and the layer colour hints do not draw by
 * themselves; they invalidate buttons and let WM_PAINT do the work. Buttons are named by command
 * and turned into an index, and a command without a button ends in an undefined rectangle, which
 * the drawing and invalidating methods skip.
 */
#include "app/flight_tool_bar.h"

#include <algorithm>
#include <iterator>

#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "app/tool_bar_boxes.h"
#include "foundation/colour.h"
#include "foundation/dword_option.h"
#include "foundation/reporting.h"
#include "graphics/silhouette_set.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "messages/trace_text.h"
#include "messages/update_hints.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "shell/main_frame.h"
#include "shell/tool_manager.h"

namespace {

constexpr UINT kCmdImport = 32865;
constexpr UINT kCmdOpen = 32866;
constexpr UINT kCmdLogbook = 32875;
constexpr UINT kCmdFlightPosition = 32843;
constexpr UINT kCmdReplay = 32834;
constexpr UINT kCmdTemporaryWaypoint = 32881;
constexpr UINT kCmdNewTask = 32882;

constexpr UINT kToolBarStrip = 257;
constexpr SIZE kToolButtonSize{33, 33};
constexpr SIZE kToolImageSize{25, 25};
// Import and Flight Position carry this olive where the flight's colour shows.
constexpr COLORREF kOliveKey = RGB(128, 128, 0);
constexpr int kReplayProcessKind = 3;
constexpr LONG kFlightColourId = 3;

// A channel above 128 raised by its excess times numerator / denominator, at most 255.
BYTE BrightenedChannel(BYTE channel, int numerator, int denominator) {
  // Channels up to 128 stay as they are, so dark parts of a colour do not change with the button's
  // state.
  if (channel <= 128) return channel;
  // A channel of 150 has an excess of 22: 5/2 of it is 55 and gives 183, 5/3 of it is 36 and gives
  // 164. The limit is applied before the cast, since a larger value would wrap around in a BYTE.
  return static_cast<BYTE>(std::min(255, 128 + (channel - 128) * numerator / denominator));
}

// Every pixel of the colour in the rectangle painted in the other.
void ReplaceButtonPixels(CDC* dc, const FRect& rect, COLORREF from, COLORREF to) {
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    for (LONG x = rect.left; x < rect.right; ++x) {
      // The match is exact, so blended pixels at the edge of a shape keep their colour.
      if (dc->GetPixel(x, y) == from) dc->SetPixelV(x, y, to);
    }
  }
}

}  // namespace

// The order matters beyond looks: Zoom In at index 8 and Inspect at 16 are each followed by a 0,
// and these separators at 9 and 17 are the ones widened for the two boxes.
const UINT FFlightToolBar::kButtons[21] = {kCmdImport, kCmdOpen,   kCmdLogbook,           0,     kCmdFlightPosition, kCmdReplay, 32835,
                                           0,       kCmdZoomIn, 0,                  40030, 0,  kCmdTemporaryWaypoint,
                                           kCmdBrowseWaypoints, kCmdNewTask, 0, kCmdInspect, 0, kCmdViewLayers, 0, 57666};

FFlightToolBar::FFlightToolBar()
    : scaleBox_(std::make_unique<FScaleWindow>()), layerBox_(std::make_unique<FToolbarInspect>()) {}

FFlightToolBar::~FFlightToolBar() = default;

BOOL FFlightToolBar::Create(CWnd* frame) {
  // Only the lowest bit counts, so a setting of 2 hides the bar and 3 shows it.
  const BOOL visible = FDwordOption("SETTINGS", "ToolBar", 1).GetValue() & 1;
  const DWORD style = WS_CHILD | WS_CLIPCHILDREN | CBRS_GRIPPER | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY |
                      CBRS_SIZE_DYNAMIC | (visible ? WS_VISIBLE : 0);
  // Formatted before the frame is tested, so that a report about a null frame also has its
  // details.
  CString detail;
  detail.Format("parent %p, style 0x%08X, id 0x%X", static_cast<void*>(platform::SafeHwnd(frame)),
                static_cast<unsigned>(style), AFX_IDW_TOOLBAR);
  if (!frame || !frame->m_hWnd || !CreateEx(frame, TBSTYLE_FLAT, style, RECT{0, 0, 0, 0}, AFX_IDW_TOOLBAR)) {
    ReportSystem("FliToolBar:Crt:E001A", detail);
    return FALSE;
  }
  if (!LoadToolBar(kToolBarStrip)) {
    detail.Format("parent %p, tool bar %u", static_cast<void*>(frame->m_hWnd), kToolBarStrip);
    ReportSystem("FliToolBar:Crt:E001C", detail);
    return FALSE;
  }
  if (!SetButtons(kButtons, static_cast<int>(std::size(kButtons)))) {
    detail.Format("parent %p, %d buttons", static_cast<void*>(frame->m_hWnd), static_cast<int>(std::size(kButtons)));
    ReportSystem("FliToolBar:Crt:E001B", detail);
    return FALSE;
  }
  SetSizes(kToolButtonSize, kToolImageSize);
  CreateBoxes();
  return TRUE;
}

BOOL FFlightToolBar::Create(CWnd* parent, UINT id, const UINT* commands, int count) {
  return CreateEx(parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, RECT{0, 0, 0, 0}, id) &&
         SetButtons(commands, count);
}

BOOL FFlightToolBar::CreateBoxes() {
  const BOOL scale = scaleBox_->Create(FScaleWindow::kControlId, this, kCmdZoomIn, 4, "9999.99WWW");
  const BOOL layer = layerBox_->Create(FToolbarInspect::kControlId, this, kCmdInspect, 4, " Waypoints ");
  return scale && layer;
}

void FFlightToolBar::RefreshBoxes() {
  // A bar made by the Create that takes a command list has no box windows, so each box is tested
  // before it is redrawn.
  if (scaleBox_->m_hWnd) ::RedrawWindow(scaleBox_->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  if (layerBox_->m_hWnd) ::InvalidateRect(layerBox_->m_hWnd, nullptr, TRUE);
}

void FFlightToolBar::ToggleReplayBlink() {
  replayBlink_ = !replayBlink_;
  // The button is only marked here; UpdateWindow then sends the paint at once, so the blink keeps
  // pace with the replay instead of waiting for the message queue.
  InvalidateButton(CommandToIndex(kCmdReplay));
  if (m_hWnd) ::UpdateWindow(m_hWnd);
}

void FFlightToolBar::StopReplayBlink() {
  // Zero is the brighter of the two states, so a paused replay leaves its button bright whatever
  // the blink showed last.
  replayBlink_ = 0;
  InvalidateButton(CommandToIndex(kCmdReplay));
  if (m_hWnd) ::UpdateWindow(m_hWnd);
}

BOOL FFlightToolBar::IsButtonDown(UINT command) const {
  const int index = CommandToIndex(command);
  // The index test comes first because a command without a button has a negative index, which must
  // not reach GetButtonStyle.
  return index >= 0 && (GetButtonStyle(index) & TBBS_CHECKED) ? TRUE : FALSE;
}

void FFlightToolBar::InvalidateButton(int index) {
  const FRect rect = GetButtonRect(index);
  // Nothing is erased, as the base class and the overlays paint the button again; erasing would
  // only add flicker.
  if (m_hWnd && !rect.IsUndefined()) ::InvalidateRect(m_hWnd, &rect, FALSE);
}

FRect FFlightToolBar::GetButtonRect(int index) const {
  FRect rect;
  // An index out of range leaves the rectangle as constructed, and callers recognise that with
  // IsUndefined.
  if (index >= 0 && index < GetCount()) GetItemRect(index, &rect);
  return rect;
}

void FFlightToolBar::SetButtonInfo(int index, UINT id, UINT style, int image) {
  if (index >= 0 && index < GetCount()) CToolBar::SetButtonInfo(index, id, style, image);
}

COLORREF FFlightToolBar::GetButtonColour(LONG colourId, BOOL down) const {
  const ROroDocument* doc = GetActiveMapDocument();
  // Without a map document the hue is black, and black passes through the brightening unchanged.
  const COLORREF hue = doc ? FColour(doc->LookupColour(colourId).Saturate(), 255).GetRGB() : RGB(0, 0, 0);
  const int denominator = down ? 3 : 2;
  return RGB(BrightenedChannel(GetRValue(hue), 5, denominator), BrightenedChannel(GetGValue(hue), 5, denominator),
             BrightenedChannel(GetBValue(hue), 5, denominator));
}

FRect FFlightToolBar::VisibleButtonRect(CDC* dc, UINT command) const {
  const FRect rect = GetButtonRect(CommandToIndex(command));
  // A button outside the clip region is treated like a missing one, which spares its drawing and
  // the slow pixel loops.
  if (!dc || rect.IsUndefined() || !dc->RectVisible(&rect)) return FRect();
  return rect;
}

void FFlightToolBar::RedrawButton(CDC* dc, UINT command, LONG symbolId, LONG colourId, LONG secondColourId, int width,
                                  int height, int xOffset, int yOffset, int outlineX, int outlineY) {
  const FRect button = VisibleButtonRect(dc, command);
  const ROroDocument* doc = GetActiveMapDocument();
  if (button.IsUndefined() || !doc) return;
  if (width == 0 && height == 0) width = height = kToolImageSize.cx;
  const UINT style = GetButtonStyle(CommandToIndex(command));
  const BOOL down = (style & (TBBS_CHECKED | TBBS_PRESSED)) ? TRUE : FALSE;
  // The 4 is the margin between a button of 33 and its image of 25, (33 - 25) / 2. Offsets of 11
  // and 11 therefore put the centre 15 pixels from the button's corner; with both offsets 0 it is
  // the button's own centre.
  FPoint centre = (xOffset || yOffset) ? FPoint(button.left + 4 + xOffset, button.top + 4 + yOffset) : button.Centre();
  // The image of a button that is down moves by one pixel, and the symbol has to move with it.
  if (down) centre = FPoint(centre.x + 1, centre.y + 1);
  const FSilhouetteSet* shape = doc->GetSymbolShape(symbolId);
  if (!shape) {
    ReportLogic("FliToolBar:RdrwBtn:E001", StrHex(static_cast<DWORD>(symbolId)));
    return;
  }
  // A second colour of 0 means none. It is drawn first so that the button colour covers it and
  // leaves it visible only where the shapes differ in place or at their edges.
  if (secondColourId) {
    const COLORREF second = doc->LookupColour(secondColourId).GetRGB();
    if (outlineX || outlineY) {
      // The three copies lie to the right, diagonally and below. With an outline of 1 and 1 they
      // show as a one-pixel shadow at the lower right of the symbol.
      shape->Draw(dc, FPoint(centre.x + outlineX, centre.y), width, second);
      shape->Draw(dc, FPoint(centre.x + outlineX, centre.y + outlineY), width, second);
      shape->Draw(dc, FPoint(centre.x, centre.y + outlineY), width, second);
    } else {
      shape->Draw(dc, centre, width, second);
    }
  }
  shape->Draw(dc, centre, width, GetButtonColour(colourId, down));
}

void FFlightToolBar::RecolourButton(CDC* dc, UINT command, COLORREF replace, LONG colourId) {
  const FRect button = VisibleButtonRect(dc, command);
  if (button.IsUndefined()) return;
  const UINT style = GetButtonStyle(CommandToIndex(command));
  // Works on the pixels already in the window, so the strip's image must have been drawn before
  // this call.
  ReplaceButtonPixels(dc, button, replace, GetButtonColour(colourId, (style & (TBBS_CHECKED | TBBS_PRESSED)) ? TRUE : FALSE));
}

int FFlightToolBar::GetActiveProcessKind() const {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  const FProcessManager* manager = document ? document->GetProcessManager() : nullptr;
  // A missing document or manager counts as kind 0, which is not the replay's, so the highlight
  // stays off.
  return manager ? manager->GetProcessKind() : 0;
}

void FFlightToolBar::PaintReplayHighlight(CDC* dc) {
  const ROroDocument* doc = GetActiveMapDocument();
  const FRect button = VisibleButtonRect(dc, kCmdReplay);
  if (!doc || button.IsUndefined() || GetActiveProcessKind() != kReplayProcessKind || !IsButtonDown(kCmdReplay)) return;
  // The blink flag starts at 1, so the first highlight is the darker one at 192; 0 gives 240.
  const COLORREF colour = doc->LookupColour(kFlightColourId).VaryBrightness(replayBlink_ ? 192 : 240);
  // Both the face and the highlight colour are replaced, and pixels of the image that happen to
  // have either colour change with them.
  ReplaceButtonPixels(dc, button, GetSysColor(COLOR_BTNFACE), colour);
  ReplaceButtonPixels(dc, button, GetSysColor(COLOR_BTNHIGHLIGHT), colour);
}

void FFlightToolBar::PaintOverlays() {
  CClientDC dc(this);
  RECT client;
  GetClientRect(&client);
  ::IntersectClipRect(dc.GetSafeHdc(), client.left, client.top, client.right, client.bottom);
  RedrawButton(&dc, kCmdOpen, 300, 3, 4, 20, 20, 0, 0, 0, 0);
  RedrawButton(&dc, kCmdLogbook, 300, 3, 4, 9, 9, 11, 11, 0, 0);
  RecolourButton(&dc, kCmdImport, kOliveKey, 3);
  RecolourButton(&dc, kCmdFlightPosition, kOliveKey, 3);
  RedrawButton(&dc, kCmdTemporaryWaypoint, 103, 7, 8, 19, 19, 0, 0, 1, 1);
  RedrawButton(&dc, kCmdBrowseWaypoints, 103, 7, 0, 11, 11, 11, 11, 0, 0);
  RedrawButton(&dc, kCmdNewTask, 301, 11, 12, 19, 19, 0, 0, 0, 0);
  PaintReplayHighlight(&dc);
}

void FFlightToolBar::OnPostUpdateHint(WPARAM hint, LPARAM layer) {
  if (static_cast<LPARAM>(hint) != kHintLayerColour) return;
  switch (layer) {
    case kLayerFlight:
      // The buttons are only collected here; the single UpdateWindow after the switch paints them
      // in one pass.
      for (UINT command : {kCmdImport, kCmdOpen, kCmdLogbook, kCmdFlightPosition, kCmdReplay}) InvalidateButton(CommandToIndex(command));
      break;
    case kLayerTask:
      InvalidateButton(CommandToIndex(kCmdNewTask));
      break;
    case kLayerWaypoints:
      InvalidateButton(CommandToIndex(kCmdTemporaryWaypoint));
      break;
    default:
      // Returning skips the UpdateWindow, so a hint for another layer does not force out paints
      // that are pending for other reasons.
      return;
  }
  ::UpdateWindow(m_hWnd);
}

BOOL FFlightToolBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (FMainFrame::IsReady()) {
        FMainFrame* frame = GetMainFrame();
        FDocument* doc = GetActiveMapDocument();
        // A pointer over the bar is no longer over the map, and the views learn of it by an update
        // with hint 0. The message then still goes to the base class.
        if (frame && frame->IsApplicationActive() && doc) doc->CallUpdateAllViews(nullptr, 0, nullptr);
      }
      break;
    case WM_PAINT:
      SetSizes(kToolButtonSize, kToolImageSize);
      // The base class must paint first: the overlays read and replace the pixels it leaves, and
      // would be covered if they came before it.
      FToolBar::OnWndMsg(message, wParam, lParam, result);
      if (FMainFrame::IsReady()) PaintOverlays();
      return TRUE;
    case WM_POST_UPDATE_HINT:
      OnPostUpdateHint(wParam, lParam);
      *result = 0;
      return TRUE;
  }
  return FToolBar::OnWndMsg(message, wParam, lParam, result);
}
