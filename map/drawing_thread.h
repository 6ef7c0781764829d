#pragma once
// ROroDrawingThread: the worker of a map window made with window flag 0x10. It draws the
// window's layers into a bitmap of its own and hands back three snapshots (after the base
// group, after the fixed group, after all layers), while the user-interface thread stays free
// and may abandon a drawing that a newer request has made useless (the cancel event).
//
// Protocol: the window fills the request fields while "thread done" is set, resets "thread
// done" and the cancel event and signals "thread redraw". The thread draws, resets the request
// fields, sets "thread done" and posts WM_MAPTHREAD_DONE (flags, status). Status bit 0: the
// drawing was abandoned; bit 1: nothing could be drawn (no layers or no bitmap), so the
// snapshots are not a picture. "thread close" ends the thread after it signals "thread exit".
#include <memory>

#include "foundation/event.h"
#include "foundation/item.h"
#include "geo/oro_transform.h"
#include "graphics/bitmap.h"
#include "platform/core/window_handle.h"

class ROroLayerList;
namespace platform {
class WorkerThread;
}

class ROroDrawingThread : public FItem {
 public:
  static constexpr LONG kStatusAbandoned = 1;
  static constexpr LONG kStatusNotDrawn = 2;
  static constexpr DWORD kStartWait = 20000;

  explicit ROroDrawingThread(HWND window = nullptr);
  // Closes and joins a thread that was begun.
  ~ROroDrawingThread() override;
  ROroDrawingThread(const ROroDrawingThread&) = delete;
  ROroDrawingThread& operator=(const ROroDrawingThread&) = delete;

  // Non-zero when the thread runs and has signalled "thread start".
  int Begin();
  // The thread's body.
  void Run();
  // The drawing pass.
  void DrawLayers();
  BOOL PrepareBitmap();
  // Whether "thread exit" came within the time (always for a thread never begun).
  BOOL HasEnded(DWORD timeout);

  // The request, written by the window while "thread done" is set.
  void SetRequest(ROroLayerList* layers, const ROroTransform& transform, const FRect& wanted, COLORREF background,
                  DWORD flags);

  FEvent& GetCancelEvent() { return cancel_; }
  FEvent& GetRedrawEvent() { return redraw_; }
  FEvent& GetCloseEvent() { return close_; }
  FEvent& GetDoneEvent() { return done_; }
  FWindowBits& GetBaseBits() { return baseBits_; }
  FWindowBits& GetFixedBits() { return fixedBits_; }
  FWindowBits& GetFullBits() { return fullBits_; }
  FWindowBitmap& GetBitmap() { return bitmap_; }
  DWORD GetThreadId() const { return threadId_; }
  DWORD GetRedrawFlags() const { return redrawFlags_; }
  ROroLayerList* GetRequestLayers() const { return layers_; }

 private:
  // The request fields back to idle.
  void ResetRequest();

  HWND window_;
  ROroLayerList* layers_ = nullptr;
  ROroTransform transform_;
  FWindowBitmap bitmap_;
  FRect wanted_;
  COLORREF background_ = static_cast<COLORREF>(-1);
  DWORD redrawFlags_ = 0;
  FWindowBits baseBits_;
  FWindowBits fixedBits_;
  FWindowBits fullBits_;
  std::unique_ptr<platform::WorkerThread> thread_;
  DWORD threadId_ = 0;
  FAutoEvent redraw_;
  FManualEvent cancel_;
  FAutoEvent close_;
  FEventList events_;
  FAutoEvent start_;
  FManualEvent done_;
  FAutoEvent exit_;
  BOOL exited_ = FALSE;
};

// "<description [thread id] bitmap>", or "<null>" without a thread.
CString StrDescribeDrawingThread(const ROroDrawingThread* thread);
