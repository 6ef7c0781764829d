#pragma once
// FGraphics: the one GDI+ graphics through which a drawing pass of a map drawing context
// draws, on the context's target image before its device context. Its owner draws through
// GetGraphics; null means nothing can be drawn.
#include "foundation/item.h"

class GGraphics;
class ROroContext;

class FGraphics : public FItem {
 public:
  // Nothing, silently, for no context; "FGphcs:Cstr:E001" for a context with neither target.
  explicit FGraphics(const ROroContext* context);
  FGraphics(const FGraphics&) = delete;
  FGraphics& operator=(const FGraphics&) = delete;
  ~FGraphics() override;

  GGraphics* GetGraphics() const { return graphics_; }

 private:
  GGraphics* graphics_ = nullptr;
};
