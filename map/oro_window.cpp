// The map window's life, its layers and the messages and hints it passes to them.
#include "map/oro_window.h"

#include "foundation/mutex_lock.h"
#include "foundation/reporting.h"
#include "graphics/device_contexts.h"
#include "graphics/oro_context.h"
#include "map/drawing_thread.h"
#include "map/map_document.h"
#include "map/map_redraw_batch.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/sys/sync_object.h"
#include "platform/win/painting.h"
#include "platform/win/timers.h"

namespace {
// How long a closing window waits for its drawing thread to end.
constexpr DWORD kThreadExitWait = 5000;
}  // namespace

// No window handle exists yet; CreateMapWindow makes it. A null chart is allowed and makes
// GetChart follow the active document.
ROroWindow::ROroWindow(const CString& name, const FChart* chart, DWORD flags)
    : chart_(chart), windowFlags_(flags), name_(name) {
  windowBitmap_.GetIdentity().SetName("window");
  pointerBitmap_.GetIdentity().SetName("mouse");
}

// The thread is stopped in the body because members are destroyed after it, and the thread works
// with the layers. The redraw batch drops its pointer to this window first.
ROroWindow::~ROroWindow() {
  FMapRedrawBatch::Forget(this);
  StopSubthread();
  if (redrawTimer_ && m_hWnd) ::KillTimer(m_hWnd, redrawTimer_);
}

void ROroWindow::StopSubthread() {
  if (!thread_) return;
  thread_->GetCancelEvent().Set();
  thread_->GetCloseEvent().Set();
  // Blocks the calling thread until the drawing thread ends, for at most 5000 ms.
  if (!thread_->HasEnded(kThreadExitWait)) {
    ReportSystem("MapWnd:StpSbthrd:E001", StrDescribeDrawingThread(thread_.get()));
    // The thread still reads the layers: they and the thread outlive the window rather than
    // be freed under it.
    layers_.SetOwnsElements(FALSE);
    (void)thread_.release();
    // The pointer was released above and is null now, so a further call returns at once.
    return;
  }
  thread_.reset();
}

// When Create fails nothing has been measured or started. The thread comes last because it is
// given the finished window's handle.
BOOL ROroWindow::CreateMapWindow(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
  if (!Create(name_, style | WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, rect, parent, id, 0)) return FALSE;
  ResetClientRects();
  if (windowFlags_ & kWindowThreaded) StartSubthread();
  return TRUE;
}

void ROroWindow::StartSubthread() {
  if (!(windowFlags_ & kWindowThreaded)) return;
  thread_ = std::make_unique<ROroDrawingThread>(m_hWnd);
  if (!thread_->Begin()) {
    ReportSystem("MapWnd:StrtSbthrd:E001", StrDescribeWindow(this));
    // The window goes on without a thread, but kWindowThreaded stays set, so the flag alone does
    // not prove that a thread exists.
    thread_.reset();
  }
}

// The order matters: the new size is measured after the move, and the bitmaps of the old size are
// dropped before the redraw. 0x502 is 0x400 + 0x100 + 0x2: tell the parent, lay the scroll bars
// out, prepare every layer.
void ROroWindow::OnSizeChanged(const FRect& rect) {
  MoveTo(rect, TRUE);
  ResetClientRects();
  ResetBitmaps();
  RedrawPaint(0x502);
}

void ROroWindow::MeasureClient(FRect& rect) const { rect = GetClientRect(); }

void ROroWindow::ShowScrollBars(BOOL show) { ::ShowScrollBar(m_hWnd, SB_BOTH, show); }

// Both sizes are found by really showing and hiding the bars, with redrawing suspended so that the
// switch is not seen. The bars end up hidden, and the transform takes the larger rectangle to
// match.
void ROroWindow::ResetClientRects() {
  SuspendRedraw();
  ShowScrollBars(TRUE);
  MeasureClient(clientWithBars_);
  ShowScrollBars(FALSE);
  MeasureClient(clientWithoutBars_);
  if (transform_) SetTransformPixels(clientWithoutBars_);
  ResumeRedraw();
}

void ROroWindow::SetTransformPixels(const FRect& pixels) {
  if (!transform_ || !transform_->GetChart()) return;
  // Origin and scale are read before ZoomDefine sets up the view anew for the pixels, and put back
  // afterwards, so a resize keeps the place and scale on show.
  const FGridPoint origin = transform_->GetOrigin();
  const double scale = transform_->GetScale().GetValue();
  transform_->ZoomDefine(origin, pixels, transform_->GetChart());
  transform_->SetScale(scale);
  transform_->SetOrigin(origin);
}

void ROroWindow::ResetBitmaps() {
  // Clearing the states drops both the valid and the full-quality bit, so no snapshot of the old
  // picture can be restored.
  baseBits_.state = fixedBits_.state = fullBits_.state = 0;
  windowBitmap_.Reset();
  pointerBitmap_.Reset();
}

void ROroWindow::RecreateBitmaps() {
  ResetBitmaps();
  const FRect client = GetClientRect();
  windowBitmap_.CreateForWindow(this, client);
  pointerBitmap_.CreateForWindow(this, client);
}

// Returns the window to its state before the first view. With the transform gone, the layer
// messages below answer 0 and redraw requests are refused until a new one is set. The parent is
// told by a posted message, so it reacts after the reset is complete.
void ROroWindow::ResetView() {
  SuspendRedraw();
  ShowScrollBars(FALSE);
  ResumeRedraw();
  homeRect_ = FGridRect();
  extent_ = FGridRect();
  transform_.reset();
  ResetBitmaps();
  PostParentMessage(WM_MAP_EXTENT_CHANGED, 0, 0);
}

// The window's own chart goes before the document's. The result is null when there is neither.
const FChart* ROroWindow::GetChart() const {
  if (chart_) return chart_;
  const ROroDocument* document = GetActiveMapDocument();
  return document ? document->GetCurrentChart() : nullptr;
}

ROroLayer* ROroWindow::AddLayer(ROroLayer* layer) {
  if (layer) layers_.AddLayer(layer);
  return layer;
}

DWORD ROroWindow::GetContextFlags() const {
  DWORD flags = 0;
  if (windowFlags_ & kWindowContext10) flags |= 0x10;
  if (windowFlags_ & kWindowContext8) flags |= 0x8;
  return flags;
}

FGridRect ROroWindow::GetViewGridRect() const { return transform_ ? transform_->GetGridRect() : FGridRect(); }

FScale ROroWindow::GetScale() const { return transform_ ? transform_->GetScale() : FScale(1.0); }

// Zero stands for no view yet, so a caller must check before dividing by it.
double ROroWindow::GetMetresPerPixel() const { return transform_ ? transform_->GetMetresPerPixelY() : 0; }

// The extent only grows here; a rectangle already inside leaves it as it is.
void ROroWindow::IncludeInExtent(const FGridRect& rect) {
  if (!extent_.IsUndefined() && extent_.ContainsRect(rect)) return;
  extent_.Include(rect);
}

// The loops over the layers end on the null that an index past the last layer gives.
ROroLayer* ROroWindow::LayerAt(int index) const { return static_cast<ROroLayer*>(layers_.GetItemAt(index)); }

// Counts the unbroken run of base layers from the bottom. For flags base, base, fixed, moving it
// gives 2, and GetFixedGroupEnd gives 3. A base layer added above another kind is not counted.
int ROroWindow::GetBaseGroupEnd() const {
  int index = 0;
  while (LayerAt(index) && (LayerAt(index)->GetLayerFlags() & 0x20000000)) ++index;
  return index;
}

int ROroWindow::GetFixedGroupEnd() const {
  // Starting where the base group ends keeps the groups adjacent; with no fixed layers both ends
  // are the same index.
  int index = GetBaseGroupEnd();
  while (LayerAt(index) && (LayerAt(index)->GetLayerFlags() & 0x10000000)) ++index;
  return index;
}

void ROroWindow::ForEachLockedLayer(const std::function<bool(ROroLayer*)>& call) {
  for (int i = 0; ROroLayer* layer = LayerAt(i); ++i) {
    // The lock belongs to one pass of the loop, so no two layers are held by it at once. The wait
    // has no time limit: a layer that the drawing thread holds delays the caller.
    FMutexLock lock(&layer->GetMutex());
    // A layer whose lock cannot be had is passed over and the rest are still called.
    if (!lock.Lock(platform::INFINITE)) continue;
    if (call(layer)) break;
  }
}

// --- Messages.

LRESULT ROroWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The cast to short keeps the sign: a pointer dragged left of the window can give 0xFFFB, which
  // must read as -5 and not 65531.
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // OnPaint covers the whole client area
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_HSCROLL:
      OnHScroll(LOWORD(wParam), HIWORD(wParam), nullptr);
      return 0;
    case WM_VSCROLL:
      OnVScroll(LOWORD(wParam), HIWORD(wParam), nullptr);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(static_cast<DWORD>(wParam), x, y);
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(static_cast<DWORD>(wParam), x, y);
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(static_cast<DWORD>(wParam), x, y);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(static_cast<DWORD>(wParam), x, y);
      return 0;
    case WM_NCHITTEST:
      return OnNcHitTest(lParam);
    case WM_INSPECT_FEATURE:
      return OnLayersMessage(wParam, lParam);
    case WM_LAYER_MESSAGE:
      return OnLayerMessage(wParam, lParam);
    case WM_MAP_REDRAW:
      return OnDrawOnClientDC(wParam, lParam);
    case WM_MAPTHREAD_START:
      return OnStartThreadDrawing(wParam, lParam);
    case WM_MAPTHREAD_DONE:
      return OnThreadDone(wParam, lParam);
    case WM_MAP_MOVE_TO_POINT:
      return OnMoveToPoint(wParam, lParam);
    case WM_VIEW_UPDATE_ALL:
    case WM_VIEW_UPDATE_OTHERS:
      // Answered here without any work, so these two do not reach the base class.
      return 0;
    default:
      return FWindow::WindowProc(message, wParam, lParam);
  }
}

void ROroWindow::OnPaint() {
  // The drawing that follows the pointer is taken off before the picture is painted, and its
  // position kept to draw it again afterwards.
  const FPoint position = MouseLost(1);
  {
    PAINTSTRUCT paint;
    HDC hdc = ::BeginPaint(m_hWnd, &paint);
    PaintBitmap(CDC::FromHandle(hdc), FRect());
    ::EndPaint(m_hWnd, &paint);
  }
  pointer_ = position;
  // Named with its class to bypass an override: this is a redraw at the old place with the old
  // keys, not a move by the user.
  if (!pointer_.IsUndefined()) ROroWindow::OnMouseMove(pointerKeys_, pointer_.x, pointer_.y);
}

LRESULT ROroWindow::OnLayersMessage(WPARAM wParam, LPARAM lParam) {
  if (!transform_) return 0;
  FClientDC client(this);
  ROroContext context(this, transform_.get(), &client, GetContextFlags());
  // Answering false carries the message on to every layer; OnLayerMessage below is for a single
  // one, found by its id.
  ForEachLockedLayer([&](ROroLayer* layer) {
    layer->OnLayersMessage(&context, wParam, lParam);
    return false;
  });
  return 0;
}

LRESULT ROroWindow::OnLayerMessage(WPARAM wParam, LPARAM lParam) {
  if (!transform_) return 0;
  ROroLayer* layer = FindLayerById(static_cast<LONG>(wParam));
  if (!layer) return 0;
  FClientDC client(this);
  ROroContext context(this, transform_.get(), &client, GetContextFlags());
  // Calls outside ForEachLockedLayer must take the layer's lock themselves, as here.
  FMutexLock lock(&layer->GetMutex());
  if (lock.Lock(platform::INFINITE)) layer->OnLayerMessage(&context, lParam);
  return 0;
}

LRESULT ROroWindow::OnDrawOnClientDC(WPARAM wParam, LPARAM lParam) {
  if (!transform_) return 0;
  if (wParam == 1) {
    RedrawPaint(0);
  } else {
    FClientDC client(this);
    RedrawSelections(&client);
  }
  // An lParam of -1 keeps the request in this window. Any other value is posted on to the parent,
  // with wParam 0, which asks for the selections alone.
  if (lParam != -1 && GetParent()) GetParent()->PostMessage(WM_MAP_REDRAW, 0, lParam);
  return 0;
}

// --- Update hints.

void ROroWindow::NotifyLayers(LPARAM hint, CObject* data, BOOL redrawAtOnce) {
  const DWORD result = TellLayers(hint, data, redrawAtOnce);
  // The widest request wins: 0x18 redraws the selections and leaves the transients branch out.
  // Group flags without one of the three request bits, such as 0x20 alone, draw nothing.
  if (result & 0x1) {
    RedrawPaint(result);
  } else if (result & 0x8) {
    FClientDC dc(this);
    RedrawSelections(&dc);
  } else if (result & 0x10) {
    FClientDC dc(this);
    RedrawTransients(&dc);
  }
}

DWORD ROroWindow::TellLayers(LPARAM hint, CObject* data, BOOL redrawAtOnce) {
  // Declared before the context, which uses it, so the context is destroyed first. Both stay null
  // before the first view, and the layers then get the hint with a null context.
  std::unique_ptr<FClientDC> client;
  std::unique_ptr<ROroContext> context;
  if (transform_) {
    client = std::make_unique<FClientDC>(this);
    context = std::make_unique<ROroContext>(this, transform_.get(), client.get(), GetContextFlags());
  }
  if (!redrawAtOnce) SuspendRedraw();
  DWORD result = 0;
  ForEachLockedLayer([&](ROroLayer* layer) {
    result |= layer->OnUpdateHint(context.get(), hint, data);
    // Tests the running total, not this layer's answer alone. A base layer answering 0x1 gives
    // 0x41, and a fixed layer after it makes that 0x61 even if it answers 0, since the fixed
    // snapshot also contains the base picture. A moving layer that asks later marks neither group.
    if (result) {
      if (layer->GetLayerFlags() & 0x20000000) result |= kRedrawBaseChanged;
      if (layer->GetLayerFlags() & 0x10000000) result |= kRedrawFixedChanged;
    }
    return false;
  });
  ResumeRedraw();
  return result;
}

// Rebuilds the features under each layer's lock but asks for no redraw; that is left to the
// caller.
void ROroWindow::ResetLayers() {
  ForEachLockedLayer([](ROroLayer* layer) {
    layer->BuildFeatures();
    return false;
  });
}

BOOL ROroWindow::OfferFixToLayers(const FObject* fix) {
  BOOL taken = FALSE;
  // The assignment both records the answer and ends the loop, so the lowest layer that takes the
  // fix gets it and those above are not asked. The three offers below work alike.
  ForEachLockedLayer([&](ROroLayer* layer) { return (taken = layer->CentreOnFix(fix)) != FALSE; });
  return taken;
}

BOOL ROroWindow::OfferObjectToLayers(const FObject* object) {
  BOOL taken = FALSE;
  ForEachLockedLayer([&](ROroLayer* layer) { return (taken = layer->CentreOnObject(object)) != FALSE; });
  return taken;
}

BOOL ROroWindow::OfferPointToLayers(const FGeoPoint& point) {
  BOOL taken = FALSE;
  ForEachLockedLayer([&](ROroLayer* layer) { return (taken = layer->CentreOnPoint(point)) != FALSE; });
  return taken;
}

BOOL ROroWindow::OfferRecordToLayers(LONG recordNumber) {
  BOOL taken = FALSE;
  ForEachLockedLayer([&](ROroLayer* layer) { return (taken = layer->ShowRecord(recordNumber)) != FALSE; });
  return taken;
}

void ROroWindow::RedrawLayer(LONG layerId) {
  const ROroLayer* layer = FindLayerById(layerId);
  if (!layer) {
    // With an unknown id any group may have changed: 0x2060 is full quality (0x2000) with the base
    // (0x40) and fixed (0x20) groups marked.
    RedrawPaint(0x2060);
    return;
  }
  // A layer in neither group sends this flag alone, so the snapshots beneath it can be restored
  // instead of drawn again.
  DWORD flags = kRedrawFull;
  if (layer->GetLayerFlags() & 0x10000000) flags |= kRedrawFixedChanged;
  if (layer->GetLayerFlags() & 0x20000000) flags |= kRedrawBaseChanged;
  RedrawPaint(flags);
}
