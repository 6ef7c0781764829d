#pragma once
// FPrintStatus: the layout state carried from paragraph to paragraph and page to page. The
// size's cx is the used width (the largest right edge placed on the page), cy the depth (the
// vertical position in the page body: 0 at the top, moving by signed steps, so negative on the
// printer). A status naming no resume paragraph marks the document complete.
#include "platform/core/types.h"

class CRgn;
class FParagraph;

class FPrintStatus : public SIZE {
 public:
  // The start of a document on a body rectangle: nothing used, no clip, nothing to resume.
  explicit FPrintStatus(const RECT& body);
  // The start of a new page at the origin: position and origin both set to it.
  FPrintStatus(const FPrintStatus& status, const POINT& origin);
  // A copy that resumes at the paragraph, with no line pending.
  FPrintStatus(const FPrintStatus& status, FParagraph* paragraph);
  FPrintStatus(const FPrintStatus&) = default;
  FPrintStatus& operator=(const FPrintStatus&) = default;
  virtual ~FPrintStatus() = default;

  // One trace line of every field.
  virtual void Trace() const;

  void SetComplete() {
    resumeParagraph_ = nullptr;
    resumeLine_ = -1;
  }
  BOOL IsComplete() const { return resumeParagraph_ == nullptr; }

  LONG GetUsedWidth() const { return cx; }
  void IncludeWidth(LONG right) { cx = right > cx ? right : cx; }
  LONG GetDepth() const { return cy; }
  void SetDepth(LONG depth) { cy = depth; }
  const SIZE& GetPageSize() const { return pageSize_; }
  const POINT& GetPageOrigin() const { return pageOrigin_; }
  CRgn* GetClipRegion() const { return clipRegion_; }
  void SetClipRegion(CRgn* region) { clipRegion_ = region; }
  FParagraph* GetResumeParagraph() const { return resumeParagraph_; }
  void SetResumeParagraph(FParagraph* paragraph) { resumeParagraph_ = paragraph; }
  LONG GetResumeLine() const { return resumeLine_; }
  void SetResumeLine(LONG line) { resumeLine_ = line; }

 private:
  SIZE pageSize_{0, 0};
  POINT pageOrigin_{0, 0};
  CRgn* clipRegion_ = nullptr;  // not owned
  FParagraph* resumeParagraph_ = nullptr;
  LONG resumeLine_ = -1;
};

// A status that ends a print run after the current page.
class FPrintError : public FPrintStatus {
 public:
  explicit FPrintError(const FPrintStatus& status);
};
