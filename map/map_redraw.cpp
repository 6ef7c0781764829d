// The map window's redraw pipeline: a quick drawing at once over the snapshots that may be
// reused, the full drawing 50 ms later or from the drawing thread, and the screen copies of
// the window and pointer bitmaps.
#include "foundation/dword_option.h"
#include "foundation/mutex_lock.h"
#include "foundation/nested_csv_list.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "graphics/device_contexts.h"
#include "graphics/oro_context.h"
#include "graphics/rect_plus_drawing.h"
#include "map/backdrop_style.h"
#include "map/drawing_thread.h"
#include "map/map_document.h"
#include "map/map_redraw_batch.h"
#include "map/oro_window.h"
#include "messages/memory_describers.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/sync_object.h"
#include "platform/win/application_state.h"
#include "platform/win/timers.h"

namespace {

// Reused when valid at full quality, or at any quality for a quick drawing.
bool Reusable(const FWindowBits& bits, DWORD flags) {
  // A snapshot with kBitsValid alone, as a quick drawing leaves it, serves quick drawings but not
  // a full one.
  if ((bits.state & ROroWindow::kBitsFull) && (bits.state & ROroWindow::kBitsValid)) return true;
  return (flags & ROroWindow::kRedrawQuick) && (bits.state & ROroWindow::kBitsValid);
}

DWORD TakenState(DWORD flags) {
  return (flags & ROroWindow::kRedrawQuick) ? ROroWindow::kBitsValid : ROroWindow::kBitsValid | ROroWindow::kBitsFull;
}

}  // namespace

// Offers the request to an open batch, then to a busy drawing thread, and draws here if neither
// takes it. Without a quality flag it draws quickly now and, in a kWindowDeferred window, arranges
// the full drawing for later. TRUE means the request was dealt with, not that a picture is on the
// screen.
BOOL ROroWindow::RedrawPaint(DWORD flags) {
  if (!transform_) return FALSE;
  if (FMapRedrawBatch::Hold(this, flags)) return TRUE;
  if (SignalThreadRedraw(flags)) return TRUE;
  if ((flags & kRedrawQuick) && (flags & kRedrawFull)) {
    ReportLogic("MapWnd:RdrwPnt:E001", StrJoin(StrTraceHex(flags), StrTraceHex(windowFlags_), Describe()));
    return TRUE;
  }
  const BOOL noQuality = !(flags & (kRedrawQuick | kRedrawFull));
  DWORD extra = noQuality ? kRedrawQuick : 0;
  if ((flags & kRedrawFull) && (pendingFlags_ & kRedrawPrepare)) extra |= kRedrawPrepare;
  UpdateWindowBitmap(flags | extra);
  // An abandoned drawing leaves kWindowOutstanding set, and its half-made picture is not shown.
  if (!(windowFlags_ & kWindowOutstanding)) PresentRedraw(flags);
  if (((windowFlags_ & kWindowDeferred) && noQuality) || (windowFlags_ & kWindowOutstanding)) {
    if (windowFlags_ & kWindowThreaded) {
      PostMessage(WM_MAPTHREAD_START, flags, 0);
    } else {
      windowFlags_ |= kWindowOutstanding;
      // The repeat drops the quick flag, and the 0x2000 within 0x6000 makes it a full drawing.
      // Setting the same timer id again restarts the wait, so a run of requests pushes the full
      // drawing back.
      pendingFlags_ = (flags & ~kRedrawQuick) | 0x6000;
      redrawTimer_ = SetTimer(kRedrawTimer, kRedrawDelay);
    }
  }
  return TRUE;
}

void ROroWindow::OnTimer(UINT_PTR id) {
  if (id != kRedrawTimer) return;
  if ((windowFlags_ & kWindowThreaded) && thread_) {
    ReportLogic("MapWnd:nTimer:E001", Describe());
    return;
  }
  // Killed before drawing, since a Windows timer repeats and RedrawPaint may set this one anew.
  if (!::KillTimer(m_hWnd, kRedrawTimer)) {
    ReportSystem("MapWnd:nTimer:E002", StrJoin(StrTraceLong(static_cast<LONG>(redrawTimer_)), Describe()));
    return;
  }
  redrawTimer_ = 0;
  if (windowFlags_ & kWindowOutstanding) RedrawPaint(pendingFlags_);
}

// Draws on a bitmap of its own, so an abandoned drawing leaves the window's last picture
// untouched. A finished one goes to both bitmaps, which gives later pointer drawing the same
// ground.
void ROroWindow::UpdateWindowBitmap(DWORD flags) {
  if (!transform_) return;
  if (!windowBitmap_.m_hObject) RecreateBitmaps();
  FWindowBitmap drawing;
  if (!drawing.CreateForWindow(this, windowBitmap_.GetRectangle())) return;
  {
    FBitmapDC dc(this, &drawing, FRect());
    DrawLayersOnWindow(&dc, &drawing, transform_->GetPixelRect(), flags);
  }
  if (windowFlags_ & kWindowOutstanding) return;
  CopyPicture(windowBitmap_, drawing);
  CopyPicture(pointerBitmap_, drawing);
}

BOOL ROroWindow::CopyPicture(FBitmap& target, FBitmap& source) {
  if (::CopyBitmapPixels(target, source)) return TRUE;
  return target.CopyFromBitmap(&source);
}

// Builds the picture in three groups, each followed by a snapshot that also holds the groups
// beneath it; a stale lower snapshot therefore makes those above it stale. With groups ending at
// 3, 6 and 10, a reusable fixed snapshot leaves layers 6 to 9 to draw, a reusable base one 3 to 9,
// and neither means all ten on the background colour.
void ROroWindow::DrawLayersOnWindow(CDC* dc, FBitmap* bitmap, const FRect& rect, DWORD flags) {
  const BOOL reuseBase = Reusable(baseBits_, flags) && !(flags & (kRedrawBaseChanged | kRedrawPrepare)) &&
                         FindLayerById(kBaseLayerId) != nullptr;
  if (!reuseBase) baseBits_.state = fixedBits_.state = fullBits_.state = 0;
  const BOOL reuseFixed =
      reuseBase && Reusable(fixedBits_, flags) && !(flags & (kRedrawFixedChanged | kRedrawPrepare));
  if (reuseFixed) {
    bitmap->CopyFromBits(&fixedBits_);
  } else {
    fixedBits_.state = fullBits_.state = 0;
    if (reuseBase) {
      bitmap->CopyFromBits(&baseBits_);
    } else {
      const FRect whole = bitmap->GetRect();
      dc->FillSolidRect(&whole, background_);
    }
  }
  DWORD contextFlags = GetContextFlags();
  if (flags & kRedrawQuick) contextFlags |= kContextQuick;
  if (flags & kRedrawAbandonable) contextFlags |= kContextMayAbort;
  ROroContext context(this, transform_.get(), dc, contextFlags);
  const int baseEnd = GetBaseGroupEnd();
  const int fixedEnd = GetFixedGroupEnd();
  // Snapshots of groups finished before the cancellation keep their state, so the next try can
  // start from them.
  auto abandon = [&] { windowFlags_ |= kWindowOutstanding; };
  if (!reuseBase) {
    if (!DrawLayerGroup(context, 0, baseEnd, rect, flags)) return abandon();
    // Taken before the next group is drawn on top. If the copy fails the state stays 0, and the
    // group is drawn again next time.
    if (bitmap->AssignBits(&baseBits_)) baseBits_.state = TakenState(flags);
  }
  if (!reuseFixed) {
    if (!DrawLayerGroup(context, baseEnd, fixedEnd, rect, flags)) return abandon();
    if (bitmap->AssignBits(&fixedBits_)) fixedBits_.state = TakenState(flags);
  }
  if (!DrawLayerGroup(context, fixedEnd, static_cast<int>(layers_.GetCount()), rect, flags)) return abandon();
  if (bitmap->AssignBits(&fullBits_)) fullBits_.state = TakenState(flags);
  ++drawings_[(flags & kRedrawQuick) ? 0 : 1];
  // Selections go on after the full snapshot is taken, so RedrawSelections can start from a
  // picture without them.
  ForEachLockedLayer([&](ROroLayer* layer) {
    layer->DrawSelection(&context, rect);
    return false;
  });
  // A pending kRedrawPrepare is settled by a full drawing that prepares the layers; a quick one
  // leaves it and kWindowOutstanding in place.
  if (!(pendingFlags_ & kRedrawPrepare) || ((flags & kRedrawFull) && (flags & kRedrawPrepare))) {
    windowFlags_ &= ~kWindowOutstanding;
    pendingFlags_ = 0;
  }
}

// Holds a layer's mutex just while that layer works, and skips a layer whose lock fails. FALSE
// means cancelled; the context is asked after Prepare and again after drawing, so a cancelled
// group does not pass for a complete one.
BOOL ROroWindow::DrawLayerGroup(ROroContext& context, int first, int end, const FRect& rect, DWORD flags) {
  for (int i = first; i < end; ++i) {
    ROroLayer* layer = LayerAt(i);
    FMutexLock lock(&layer->GetMutex());
    if (!lock.Lock(platform::INFINITE)) continue;
    if (flags & kRedrawPrepare) layer->Prepare(&context);
    if (context.IsCancelled()) return FALSE;
    DrawEmphasisVeil(context, layer->GetId());
    layer->DrawFeatures(&context, rect);
    if (context.IsCancelled()) return FALSE;
  }
  return TRUE;
}

// Called just before a layer draws its features, so the veil covers what lies beneath the
// emphasised layer and not that layer or those after it. Level 0 turns it off. Brush and alpha are
// popped in reverse order, as the same context serves the later layers.
void ROroWindow::DrawEmphasisVeil(ROroContext& context, LONG layerId) {
  if (emphasisLevel_ == 0 || layerId == -1 || layerId != emphasisLayer_) return;
  const FRect pixels = context.GetPixelRect();
  if (pixels.IsUndefined() || pixels.IsEmpty()) return;
  const ROroDocument* document = GetActiveMapDocument();
  if (!document) return;
  const COLORREF colour = document->GetSchemeColour(GetBackdropScheme(&context), "background");
  FPlusContext& plus = context.GetPlusContext();
  plus.PushBrushColour(colour);
  plus.PushAlpha(static_cast<int>(emphasisLevel_));
  FillPlus(pixels, context.GetDC(), &plus);
  plus.PopAlpha();
  plus.PopBrushColour();
}

void ROroWindow::PresentRedraw(DWORD flags) {
  if (!transform_) return;
  {
    FClientDC client(this);
    PaintBitmap(&client, transform_->GetPixelRect());
  }
  // After a zoom, 0x502 carries 0x100: the bars are hidden and shown afresh, with redrawing
  // suspended until RefreshScrollBars resumes it. After a scroll, 0x602 carries 0x200, which just
  // moves the thumbs. Both carry 0x400, which tells the parent.
  if (flags & 0x100) {
    SuspendRedraw();
    ShowScrollBars(FALSE);
    RefreshScrollBars();
  }
  if (flags & 0x200) UpdateScrollPositions();
  if (flags & 0x400) PostParentMessage(WM_MAP_EXTENT_CHANGED, 0, 0);
}

void ROroWindow::PaintBitmap(CDC* dc, const FRect& rect) {
  if (!dc) return;
  if (windowBitmap_.m_hObject) {
    windowBitmap_.PaintArea(dc, rect);
  } else {
    const FRect client = GetClientRect();
    dc->FillSolidRect(&client, background_);
  }
}

// Has the layers reset their transient drawing and hands back the last position, so that
// RedrawSelections can restore it. The result is undefined without a view or when a failed copy to
// the screen is reported.
FPoint ROroWindow::MouseLost(int mode) {
  const FPoint position = pointer_;
  pointer_ = FPoint();
  if (!transform_) return FPoint();
  const FRect pixels = transform_->GetPixelRect();
  BOOL copied = TRUE;
  {
    FBitmapDC dc(this, &pointerBitmap_, pixels);
    ROroContext context(this, transform_.get(), &dc, GetContextFlags());
    ForEachLockedLayer([&](ROroLayer* layer) {
      layer->ResetTransients(&context, mode);
      return false;
    });
    // Before the first drawing after the bitmaps were made anew (a size change, a document
    // being reopened) and while the window is hidden, nothing of the pointer's is on the
    // screen: there is nothing to copy, and nothing failed. Nor is there in a map squeezed
    // to no height or width.
    if (pointerBitmap_.m_hObject && IsWindowVisible() && !pixels.IsEmpty()) {
      FClientDC client(this);
      copied = client.BitBlt(pixels.left, pixels.top, pixels.Size().x, pixels.Size().y, &dc, pixels.left, pixels.top,
                             SRCCOPY);
    }
  }
  if (!copied && platform::IsApplicationActive()) {
    ReportSystem("MapWnd:MseLost:E001", StrJoin(StrDescribeRect(pixels), pointerBitmap_.Describe(), Describe()));
    return FPoint();
  }
  return position;
}

// MouseLost comes first and yields the position to restore. The selections are then drawn on the
// full snapshot, and the last pointer move is replayed at the end, because the copy to the pointer
// bitmap has wiped what the layers drew there.
BOOL ROroWindow::RedrawSelections(CDC* dc) {
  if (!transform_) return FALSE;
  const FPoint position = MouseLost(1);
  if (!windowBitmap_.CopyFromBits(&fullBits_)) return FALSE;
  const FRect pixels = transform_->GetPixelRect();
  {
    FBitmapDC bits(this, &windowBitmap_, pixels);
    ROroContext context(this, transform_.get(), &bits, GetContextFlags());
    ForEachLockedLayer([&](ROroLayer* layer) {
      layer->DrawSelection(&context, pixels);
      return false;
    });
  }
  if (!CopyPicture(pointerBitmap_, windowBitmap_)) return FALSE;
  if (!windowBitmap_.PaintArea(dc, pixels))
    ReportSystem("MapWnd:RdrwSelns:E001", StrJoin(StrDescribeRect(pixels), windowBitmap_.Describe(), Describe()));
  pointer_ = position;
  if (!pointer_.IsUndefined()) ROroWindow::OnMouseMove(pointerKeys_, pointer_.x, pointer_.y);
  return TRUE;
}

// Copies the opposite way from RedrawSelections: the pointer bitmap, with what the layers drew on
// it, becomes the window picture, and the highlights go on top.
BOOL ROroWindow::RedrawTransients(CDC* dc) {
  if (!transform_) return FALSE;
  if (!CopyPicture(windowBitmap_, pointerBitmap_)) return FALSE;
  const FRect pixels = transform_->GetPixelRect();
  {
    FBitmapDC bits(this, &windowBitmap_, pixels);
    ROroContext context(this, transform_.get(), &bits, GetContextFlags());
    ForEachLockedLayer([&](ROroLayer* layer) {
      layer->DrawHighlights(&context, pixels);
      return false;
    });
  }
  if (!windowBitmap_.PaintArea(dc, pixels))
    ReportSystem("MapWnd:RdrwTrans:E001", StrJoin(StrDescribeRect(pixels), windowBitmap_.Describe(), Describe()));
  return TRUE;
}

// --- The drawing thread's side.

BOOL ROroWindow::SignalThreadRedraw(DWORD flags) {
  if (!(windowFlags_ & kWindowThreaded) || !thread_ || thread_->GetDoneEvent().IsSignalled()) return FALSE;
  // The thread is still drawing, so the flags wait in pendingFlags_, replacing earlier ones, and
  // the drawing is cancelled. OnThreadDone takes them up when the thread reports it abandoned.
  windowFlags_ |= kWindowThreadWaiting;
  pendingFlags_ = flags;
  thread_->GetCancelEvent().Set();
  return TRUE;
}

LRESULT ROroWindow::OnStartThreadDrawing(WPARAM flags, LPARAM) {
  if (!(windowFlags_ & kWindowThreaded) || !thread_ || !transform_) return 0;
  thread_->SetRequest(&layers_, *transform_, windowBitmap_.GetRectangle(), background_, static_cast<DWORD>(flags));
  thread_->GetDoneEvent().Reset();
  thread_->GetCancelEvent().Reset();
  // Set last: by now the request is complete, the cleared done event marks the thread as busy for
  // SignalThreadRedraw, and an old cancellation cannot stop the new drawing.
  thread_->GetRedrawEvent().Set();
  return 0;
}

LRESULT ROroWindow::OnThreadDone(WPARAM flags, LPARAM status) {
  if (!(windowFlags_ & kWindowThreaded) || !thread_ || !thread_->GetDoneEvent().IsSignalled()) return 0;
  if (status & ROroDrawingThread::kStatusAbandoned) {
    if (windowFlags_ & kWindowThreadWaiting) {
      thread_->GetCancelEvent().Reset();
      windowFlags_ &= ~kWindowThreadWaiting;
      // Taken out before the call, as RedrawPaint may set pendingFlags_ itself. The done event is
      // signalled here, so SignalThreadRedraw lets the request through.
      const DWORD taken = pendingFlags_;
      pendingFlags_ = 0;
      RedrawPaint(taken);
    }
    return 0;
  }
  // Nothing was drawn: the snapshots are no picture and the full drawing stays outstanding.
  if (status & ROroDrawingThread::kStatusNotDrawn) {
    windowFlags_ |= kWindowOutstanding;
    return 0;
  }
  const struct {
    FWindowBits* window;
    FWindowBits* thread;
    const char* site;
  } copies[] = {{&baseBits_, &thread_->GetBaseBits(), "MapWnd:nThrdDone:E001A"},
                {&fixedBits_, &thread_->GetFixedBits(), "MapWnd:nThrdDone:E001B"},
                {&fullBits_, &thread_->GetFullBits(), "MapWnd:nThrdDone:E001C"}};
  // The states and kWindowOutstanding change after all three copies have succeeded; a failure
  // returns early and leaves them as they were.
  for (const auto& copy : copies) {
    if (!copy.window->CopyFrom(*copy.thread)) {
      ReportMemory(copy.site, StrJoin(StrDescribeVirtual(copy.window), StrDescribeVirtual(copy.thread), Describe()));
      return 0;
    }
  }
  baseBits_.state = fixedBits_.state = fullBits_.state = kBitsValid | kBitsFull;
  ++drawings_[1];
  windowFlags_ &= ~kWindowOutstanding;
  {
    FClientDC client(this);
    // The copied snapshots are not on the screen yet; this builds the window and pointer bitmaps
    // from the full one and paints the result.
    RedrawSelections(&client);
  }
  if (flags & 0x100) {
    ShowScrollBars(FALSE);
    RefreshScrollBars();
  }
  return 0;
}
