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

  const ROroTransform* GetMapTransform() const { return transform_.get(); }
  void SetMapTransform(const ROroTransform& transform) { transform_ = std::make_unique<ROroTransform>(transform); }

 private:
  std::unique_ptr<ROroTransform> transform_;
};
