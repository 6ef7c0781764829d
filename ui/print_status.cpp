/*
 * Builds layout states from a body rectangle or from an earlier state. The deriving constructors
 * copy the whole state first and then override a few fields, so the page size and the clip region
 * pointer carry over.
 */
#include "ui/print_status.h"

#include <cstdlib>

#include "graphics/application.h"

// The height is made positive because the bottom may lie below zero: top 0 and bottom -2800 give
// 2800.
FPrintStatus::FPrintStatus(const RECT& body)
    : SIZE{0, 0}, pageSize_{body.right - body.left, std::abs(body.bottom - body.top)} {}

FPrintStatus::FPrintStatus(const FPrintStatus& status, const POINT& origin) : FPrintStatus(status) {
  cx = origin.x;
  cy = origin.y;
  pageOrigin_ = origin;
}

// A null paragraph here yields a status that IsComplete reports as finished.
FPrintStatus::FPrintStatus(const FPrintStatus& status, FParagraph* paragraph) : FPrintStatus(status) {
  resumeParagraph_ = paragraph;
  resumeLine_ = -1;
}

void FPrintStatus::Trace() const {
  FApplication* app = GetApplication();
  if (!app) return;
  CString line;
  line.Format("print status %ld,%ld page %ldx%ld origin %ld,%ld clip %p resume %p line %ld", static_cast<long>(cx),
              static_cast<long>(cy), static_cast<long>(pageSize_.cx), static_cast<long>(pageSize_.cy),
              static_cast<long>(pageOrigin_.x), static_cast<long>(pageOrigin_.y), static_cast<const void*>(clipRegion_),
              static_cast<const void*>(resumeParagraph_), static_cast<long>(resumeLine_));
  app->WriteTraceLine(line, 0);
}

// Adds no fields of its own, so copying it into a plain FPrintStatus loses nothing.
FPrintError::FPrintError(const FPrintStatus& status) : FPrintStatus(status) {
  SetClipRegion(nullptr);
  SetComplete();
}
