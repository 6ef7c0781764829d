#pragma once
// FTextDocumentWindow: a text document shown on screen as one tall page in a scrolling child
// window, laid out in the parent's font. A document smaller than the window shrinks the window to
// it; a larger one gets scroll bars over the part that does not fit.
#include "foundation/rect.h"
#include "ui/window.h"

class CDC;
class FTextDocument;

class FTextDocumentWindow : public FWindow {
 public:
  static constexpr UINT kId = 9102;

  // Creates the window (id 9102, text "Text Document"), measures the document and sets up the
  // scroll bars.
  FTextDocumentWindow(const RECT& rect, FTextDocument* document, CWnd* parent);

  const FRect& GetContentRect() const { return content_; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Measure();
  void SetUpScrollBars();
  void Paint(CDC* dc);
  // One step of a scroll bar: line and page fractions of the range along the bar.
  void Scroll(int bar, int code, int thumbPosition);

  FTextDocument* document_;  // not owned
  FRect content_;
};
