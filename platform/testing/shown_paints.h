#pragma once
// Counts the times the window system paints a window's widget on the screen: a window whose
// thread is busy is painted only where the work shows its drawing at once, not by its loop.
#include <memory>

#include "platform/win/window_types.h"

namespace platform::testing {

class ShownPaints {
 public:
  explicit ShownPaints(HWND hwnd);
  ~ShownPaints();
  ShownPaints(const ShownPaints&) = delete;
  ShownPaints& operator=(const ShownPaints&) = delete;

  // Paint events the widget received since the count began.
  int Count() const;

 private:
  struct Filter;
  std::unique_ptr<Filter> filter_;
};

}  // namespace platform::testing
