#pragma once
// FPlusContext: the attributes of an anti-aliased drawing pass as thirteen stacks (style, zoom
// ratio, four colours, flags, line style, caps, alpha, tension, angle, text spacing). Whoever
// draws pushes before and pops after, so nested drawing restores the outer attributes by
// itself. The top of a stack is the current value; an empty stack has a fixed default.
//
// Two signed 16-bit halves share one word in the style (width low, spacing high) and text
// spacing (character low, line high) stacks; the tension is kept × 1024 and the angle in
// radians × 65536, both rounded half away from zero.
#include <memory>

#include "foundation/colour.h"
#include "foundation/object.h"
#include "foundation/point.h"
#include "foundation/ularge.h"
#include "geo/angle.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// Flag bits.
constexpr DWORD kPlusAntiAlias = 1;
constexpr DWORD kPlusZoom = 4;
constexpr DWORD kPlusHatchMask = 0xFF00;

// Defaults of the empty stacks.
constexpr LONG kPlusDefaultWidth = 1;
constexpr LONG kPlusDefaultSpacing = -1;
constexpr DWORD kPlusDefaultCaps = 0x20002;  // round start and end
constexpr BYTE kPlusDefaultAlpha = 255;

class FPlusContext : public FObject {
 public:
  FPlusContext();
  FPlusContext(const FPlusContext& other);
  FPlusContext& operator=(const FPlusContext& other);
  ~FPlusContext() override;

  // Style: line width and spacing (most callers pass spacing -1).
  void PushStyle(LONG width, LONG spacing);
  DWORD PopStyle();
  // With zoomed set, scaled by the zoom ratio when flag 4 is set and the ratio has both values.
  LONG GetLineWidth(BOOL zoomed) const;
  LONG GetLineSpacing(BOOL zoomed) const;

  // Zoom ratio from a text "(5,2)": the first number multiplies, the second divides.
  void PushZoom(const CString& text);
  void PopZoom();
  FULarge GetZoom() const;
  BOOL HasZoom() const;

  // Colours: pushed opaque; the pops and readers give the RGB, -1 for none or an empty stack.
  void PushPenColour(COLORREF colour);
  COLORREF PopPenColour();
  COLORREF GetPenColour() const;
  void PushBrushColour(COLORREF colour);
  COLORREF PopBrushColour();
  COLORREF GetBrushColour() const;
  void PushThirdColour(COLORREF colour);
  COLORREF PopThirdColour();
  COLORREF GetThirdColour() const;
  void PushFourthColour(COLORREF colour);
  COLORREF PopFourthColour();
  COLORREF GetFourthColour() const;
  // The colour with the current alpha.
  FColour GetPenFColour() const;
  FColour GetBrushFColour() const;
  FColour GetThirdFColour() const;
  FColour GetFourthFColour() const;

  void PushFlags(DWORD flags);
  DWORD PopFlags();
  // 0 when empty.
  DWORD GetFlags() const;
  // All bits of the mask set; an empty stack counts as the word 1 (anti-aliased).
  BOOL HasFlags(DWORD mask) const;
  DWORD GetHatchFlags() const { return GetFlags() & kPlusHatchMask; }
  // Pushes (top | set) & ~clear, an empty stack counting as 0.
  void ChangeFlags(DWORD set, DWORD clear);

  void PushLineStyle(DWORD code);
  DWORD PopLineStyle();
  DWORD GetLineStyle() const;
  // The line style's low byte.
  int GetDashStyle() const { return static_cast<int>(GetLineStyle() & 0xFF); }

  // Start cap low 16 bits, end cap high 16 bits.
  void PushCaps(DWORD caps);
  DWORD PopCaps();
  DWORD GetCaps() const;
  UINT GetStartCap() const { return GetCaps() & 0xFFFF; }
  UINT GetEndCap() const { return GetCaps() >> 16; }

  // Keeps the low byte.
  void PushAlpha(int alpha);
  DWORD PopAlpha();
  BYTE GetAlpha() const;

  void PushTension(float tension);
  DWORD PopTension();
  float GetTension() const;

  void PushAngle(const FAngle& angle);
  DWORD PopAngle();
  FAngle GetAngle() const;

  void PushTextSpacing(LONG characterSpacing, LONG lineSpacing);
  DWORD PopTextSpacing();
  LONG GetCharacterSpacing() const;
  LONG GetTextLineSpacing() const;
  // (character spacing, line spacing).
  FPoint GetTextSpacing() const;

  // Two trace lines labelled "+cntxt"; returns the label.
  CString Dump(const CString& label) override;

 private:
  LONG ZoomIfAsked(LONG value, BOOL zoomed) const;

  // The stacks, kept apart so that drawing code need not see the list classes.
  struct Stacks;
  std::unique_ptr<Stacks> stacks_;
};

// "<width [pen colour] [flags]>", the width zoomed and the colour with the context's alpha.
CString StrDescribePlusContextFields(const FPlusContext& context);
// "<null>" for none.
CString StrDescribePlusContext(const FPlusContext* context);
