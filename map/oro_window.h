#pragma once
// ROroWindow: a map window, so far what the document asks of the main map: the map transform
// its drawing uses (none until the window is first sized).
#include <memory>

#include "geo/oro_transform.h"
#include "platform/mfc/wnd.h"

class ROroWindow : public CWnd {
 public:
  ROroWindow() = default;
  ~ROroWindow() override = default;

  // Window flags; 0x10: the window draws through a drawing thread.
  static constexpr DWORD kWindowThreaded = 0x10;
  DWORD GetWindowFlags() const { return windowFlags_; }
  void SetWindowFlags(DWORD flags) { windowFlags_ = flags; }

  const ROroTransform* GetMapTransform() const { return transform_.get(); }
  void SetMapTransform(const ROroTransform& transform) { transform_ = std::make_unique<ROroTransform>(transform); }

 private:
  std::unique_ptr<ROroTransform> transform_;
  DWORD windowFlags_ = 0;
};
