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

  CDC* GetDC() const { return DC; }
  void SetDC(CDC* dc) { DC = dc; }
  FImage* GetTargetImage() const { return TargetImage; }
  void SetTargetImage(FImage* image) { TargetImage = image; }
  FPlusContext& GetPlusContext() { return Plus; }
  const FPlusContext& GetPlusContext() const { return Plus; }

  // The pen colour; -1 for none.
  COLORREF GetColour() const { return Plus.GetPenColour(); }
  // The fourth colour; -1 for none.
  COLORREF GetSecondColour() const { return Plus.GetFourthColour(); }

  // The alpha onto the drawing attributes, the second alpha onto this context's own stack.
  void PushAlphas(int alpha, int secondAlpha);
  void PopAlphas();
  BYTE GetAlpha() const { return Plus.GetAlpha(); }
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
  CDC* DC = nullptr;
  FImage* TargetImage = nullptr;
  FPlusContext Plus;
  std::vector<BYTE> SecondAlphas;
  std::vector<FPoint> Offsets;
};

// All bits of the mask in the drawing attributes' flag word; false without a context.
BOOL ContextHasFlags(const ROroContext* context, DWORD mask);
// "<[flags] [scale step] width [pen colour] [flags]>", "<null>" for none.
CString StrDescribeMapContextFields(const ROroContext& context);
CString StrDescribeMapContext(const ROroContext* context);
