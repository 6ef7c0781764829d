#pragma once
// FLineCap: the program's own start cap (cap code 0x8100 of the drawing context): a head h
// pixels long along the line, narrowing to the pen's width less one at the line's start and
// rounded off there; GPen::SetStartCap puts it on a pen.
#include "foundation/object.h"
#include "graphics/graphics_path.h"

class FPlusContext;
class FRect;

// The GDI+ custom cap, on GDI+'s heap.
class GCustomLineCap {
 public:
  GCustomLineCap(const GGraphicsPath& fill, GpLineCap baseCap, REAL baseInset);
  GCustomLineCap(const GCustomLineCap&) = delete;
  GCustomLineCap& operator=(const GCustomLineCap&) = delete;
  virtual ~GCustomLineCap();

  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* block);

  GpCustomLineCap* GetNative() const { return native_; }
  GpStatus GetLastStatus() const { return lastStatus_; }

 private:
  GpCustomLineCap* native_ = nullptr;
  GpStatus lastStatus_ = Ok;
};

class FLineCap : public FObject {
 public:
  // line: from (left, top) to (right, bottom).
  FLineCap(const FRect& line, const FPlusContext* context);
  ~FLineCap() override;

  const GCustomLineCap* GetCap() const { return cap_; }
  const GGraphicsPath& GetPath() const { return path_; }

 private:
  GGraphicsPath path_{0};
  GCustomLineCap* cap_ = nullptr;
};
