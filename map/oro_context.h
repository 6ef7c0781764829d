#pragma once
// ROroContext: the map drawing context handed to every drawing call of a drawing pass. A map
// transform with the anti-aliased drawing attributes (FPlusContext), the device context being
// drawn on (may be none), the target image (none until images draw through it) and stacks of
// its own: the secondary alpha (polygon fills) and the pixel offset (doubled track lines).
// One drawing thread uses a context at a time; nothing here locks.
#include <vector>

#include "geo/oro_transform.h"
#include "graphics/plus_context.h"

class CDC;
class FImage;

class ROroContext : public ROroTransform {
 public:
  explicit ROroContext(CDC* dc = nullptr, const ROroTransform* transform = nullptr);
  ~ROroContext() override = default;

  CDC* GetDC() const { return dc_; }
  void SetDC(CDC* dc) { dc_ = dc; }
  FImage* GetTargetImage() const { return targetImage_; }
  void SetTargetImage(FImage* image) { targetImage_ = image; }
  FPlusContext& GetPlusContext() { return plus_; }
  const FPlusContext& GetPlusContext() const { return plus_; }

  // The pen colour; -1 for none.
  COLORREF GetColour() const { return plus_.GetPenColour(); }
  // The fourth colour; -1 for none.
  COLORREF GetSecondColour() const { return plus_.GetFourthColour(); }

  // The alpha onto the drawing attributes, the second alpha onto this context's own stack.
  void PushAlphas(int alpha, int secondAlpha);
  void PopAlphas();
  BYTE GetAlpha() const { return plus_.GetAlpha(); }
  // 255 when none was pushed.
  BYTE GetSecondAlpha() const;

  void PushOffset(const FPoint& offset);
  void PopOffset();
  // (0, 0) when none was pushed; zoomed (when asked), by the attributes' ratio while they zoom.
  FPoint GetOffset(BOOL zoomed) const;

  // The flag word and scale step of the map engine's own stacks, which come with the layers.
  DWORD GetFlags() const { return 0; }
  int GetScaleStep() const { return 0; }

 private:
  CDC* dc_ = nullptr;
  FImage* targetImage_ = nullptr;
  FPlusContext plus_;
  std::vector<BYTE> secondAlphas_;
  std::vector<FPoint> offsets_;
};

// All bits of the mask in the drawing attributes' flag word; false without a context.
BOOL ContextHasFlags(const ROroContext* context, DWORD mask);
// "<[flags] [scale step] width [pen colour] [flags]>", "<null>" for none.
CString StrDescribeMapContextFields(const ROroContext& context);
CString StrDescribeMapContext(const ROroContext* context);
