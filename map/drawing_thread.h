#pragma once
// ROroDrawingThread: the drawing thread of a map window made to draw on one. So far what a map
// context asks of it: the cancel event, set when the drawing under way is to be abandoned.
#include "foundation/event.h"

class ROroDrawingThread {
 public:
  // The cancel event starts clear here: no drawing has been asked for yet.
  ROroDrawingThread() { cancel_.Reset(); }
  ROroDrawingThread(const ROroDrawingThread&) = delete;
  ROroDrawingThread& operator=(const ROroDrawingThread&) = delete;

  FEvent& GetCancelEvent() { return cancel_; }

 private:
  FManualEvent cancel_;
};
