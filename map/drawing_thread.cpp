// The map drawing thread: its events, its body and its drawing pass.
#include "map/drawing_thread.h"

#include "foundation/mutex_lock.h"
#include "foundation/reporting.h"
#include "graphics/device_contexts.h"
#include "graphics/oro_context.h"
#include "map/oro_layer.h"
#include "messages/object_describers.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/trace_format.h"
#include "platform/sys/sync_object.h"
#include "platform/sys/threads.h"
#include "platform/win/message_queue.h"

namespace {

unsigned MapDrawingThreadProc(ROroDrawingThread* thread) {
  if (thread) thread->Run();
  return 0;
}

}  // namespace

ROroDrawingThread::ROroDrawingThread(HWND window) : window_(window) {
  // Clear until a drawing is asked for: a context polling it then draws on.
  cancel_.Reset();
  redraw_.SetName("thread redraw");
  close_.SetName("thread close");
  start_.SetName("thread start");
  done_.SetName("thread done");
  exit_.SetName("thread exit");
  bitmap_.GetIdentity().SetName("thread");
}

// Joins the thread so that the members it uses stay alive until Run has returned. A pass under way
// ends first, because close_ is looked at only between passes.
ROroDrawingThread::~ROroDrawingThread() {
  if (!thread_) return;
  // A thread still waiting for work is told to end rather than joined for ever.
  close_.Set();
  thread_->Join();
}

int ROroDrawingThread::Begin() {
  // The order fixes the indexes Run tests: redraw_ is 0 and close_ is 1.
  events_.Add(&redraw_);
  events_.Add(&close_);
  thread_ = std::make_unique<platform::WorkerThread>();
  if (!thread_->Start([this] { MapDrawingThreadProc(this); })) {
    ReportSystem("MapDrwThrd:Bgn:E002A", StrDescribeDrawingThread(this));
    thread_.reset();
    return 0;
  }
  // Run stores threadId_ before it sets start_, so the id is valid once this wait succeeds.
  if (!start_.Wait(kStartWait)) {
    ReportSystem("MapDrwThrd:Bgn:E002B", StrDescribeDrawingThread(this));
    return 0;
  }
  return 1;
}

BOOL ROroDrawingThread::HasEnded(DWORD timeout) {
  // A successful wait is remembered in exited_, so later calls answer without waiting on the event
  // again.
  if (!thread_ || exited_) return TRUE;
  exited_ = exit_.Wait(timeout);
  return exited_;
}

// Each wake by redraw_ leads to one pass and one completion message; each way out sets exit_ for
// HasEnded.
void ROroDrawingThread::Run() {
  threadId_ = platform::GetCurrentThreadId();
  start_.Set();
  for (;;) {
    const int index = events_.WaitAny(platform::INFINITE);
    if (index < 0) {
      ReportSystem("MapDrwThrd:Run:E001", StrDescribeDrawingThread(this));
      exit_.Set();
      return;
    }
    if (index == 1) {
      exit_.Set();
      return;
    }
    if (index != 0) {
      ReportSystem("MapDrwThrd:Run:E002", StrJoin(StrTraceInt(index), StrDescribeDrawingThread(this)));
      exit_.Set();
      return;
    }
    SetId(GetId() & ~(kStatusAbandoned | kStatusNotDrawn));
    DrawLayers();
    // Copied because ResetRequest clears redrawFlags_ before the message is posted.
    const WPARAM flags = redrawFlags_;
    const LPARAM status = GetId();
    // Idle again before "thread done": the window may write the next request from then on.
    ResetRequest();
    done_.Set();
    ::PostMessage(window_, WM_MAPTHREAD_DONE, flags, status);
  }
}

// Only stores the request; the thread draws once redraw_ is set. The fields have no lock, so write
// them only while the thread is idle. The layer list is kept by pointer and must last through the
// pass.
void ROroDrawingThread::SetRequest(ROroLayerList* layers, const ROroTransform& transform, const FRect& wanted,
                                   COLORREF background, DWORD flags) {
  layers_ = layers;
  transform_ = transform;
  wanted_ = wanted;
  background_ = background;
  redrawFlags_ = flags;
}

void ROroDrawingThread::ResetRequest() {
  layers_ = nullptr;
  transform_ = ROroTransform();
  wanted_ = FRect();
  background_ = static_cast<COLORREF>(-1);
  redrawFlags_ = 0;
}

BOOL ROroDrawingThread::PrepareBitmap() {
  if (bitmap_.m_hObject && bitmap_.GetRectangle() == wanted_) return TRUE;
  return bitmap_.CreateForDisplay(wanted_);
}

// Draws the layers in list order and saves copies of the bitmap at certain stages. A cancelled
// pass returns before fullBits_ is assigned.
void ROroDrawingThread::DrawLayers() {
  if (!layers_ || !PrepareBitmap()) {
    SetId(GetId() | kStatusNotDrawn);
    return;
  }
  FBitmapDC dc(&bitmap_, FRect());
  const FRect rect = bitmap_.GetRect();
  dc.FillSolidRect(&rect, background_);
  ROroContext context(&cancel_, &transform_, &dc, kContextMayAbort);
  BOOL fixedTaken = FALSE;
  for (int i = 0; ROroLayer* layer = static_cast<ROroLayer*>(layers_->GetItemAt(i)); ++i) {
    const BOOL fixedGroup = (layer->GetLayerFlags() & 0x10000000) != 0;
    // The copy is due just before the first layer lacking 0x10000000. With layers fixed, fixed,
    // other, fixed it is taken before the third, so the last one is missing from fixedBits_.
    if (!fixedGroup && !fixedTaken) {
      bitmap_.AssignBits(&fixedBits_);
      fixedTaken = TRUE;
    }
    FMutexLock lock(&layer->GetMutex());
    if (!lock.Lock(platform::INFINITE)) continue;
    if (redrawFlags_ & 0x2) layer->Prepare(&context);
    if (!context.IsCancelled()) layer->DrawFeatures(&context, rect);
    // Tested again because the cancel may come during DrawFeatures, leaving the layer partly
    // drawn.
    if (context.IsCancelled()) {
      SetId(GetId() | kStatusAbandoned);
      return;
    }
    // Each flagged layer in the leading fixed run replaces baseBits_, so the last of them decides.
    if (!fixedTaken && (layer->GetLayerFlags() & 0x20000000)) bitmap_.AssignBits(&baseBits_);
  }
  // Still due when no layer outside the fixed group was met, as with an empty list.
  if (!fixedTaken) bitmap_.AssignBits(&fixedBits_);
  bitmap_.AssignBits(&fullBits_);
}

CString StrDescribeDrawingThread(const ROroDrawingThread* thread) {
  if (!thread) return StrAngleBracket(StrLoad(kIdsNullWord), CString());
  return StrAngleBracket(StrJoin(StrDescribeItemFields(*thread), StrTraceHex(thread->GetThreadId()),
                                 const_cast<ROroDrawingThread*>(thread)->GetBitmap().Describe()),
                         CString());
}
