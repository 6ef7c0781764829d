#include "graphics/plus_context.h"

#include <algorithm>

#include "foundation/rounded_division.h"
#include "messages/application.h"
#include "messages/labelled_text.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/string_ids.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

namespace {

constexpr char kDumpLabel[] = "+cntxt";
constexpr double kTensionScale = 1024.0;
constexpr double kAngleScale = 65536.0;

// The stacks keep their values in the element words, pushed at the head.
void Push(FPointerList& stack, DWORD value) { stack.AddHeadAlways(FDWORDList::ToElement(value)); }

DWORD Pop(FPointerList& stack) { return stack.IsEmpty() ? 0 : FDWORDList::FromElement(stack.PopHead()); }

DWORD TopOr(const FPointerList& stack, DWORD fallback) {
  return stack.IsEmpty() ? fallback : FDWORDList::FromElement(stack.GetHeadOrNull());
}

DWORD PackHalves(LONG low, LONG high) {
  return (static_cast<DWORD>(high) << 16) | (static_cast<DWORD>(low) & 0xFFFFu);
}

LONG LowHalf(DWORD word) { return static_cast<SHORT>(word & 0xFFFFu); }
LONG HighHalf(DWORD word) { return static_cast<SHORT>(word >> 16); }

}  // namespace

FPlusContext::FPlusContext() = default;

FPlusContext::~FPlusContext() = default;

void FPlusContext::PushStyle(LONG width, LONG spacing) { Push(Style, PackHalves(width, spacing)); }

DWORD FPlusContext::PopStyle() { return Pop(Style); }

LONG FPlusContext::ZoomIfAsked(LONG value, BOOL zoomed) const {
  if (!zoomed || !(GetFlags() & kPlusZoom) || !HasZoom()) return value;
  return GetZoom().Zoom(value);
}

LONG FPlusContext::GetLineWidth(BOOL zoomed) const {
  const LONG width = Style.IsEmpty() ? kPlusDefaultWidth : LowHalf(TopOr(Style, 0));
  return ZoomIfAsked(width, zoomed);
}

LONG FPlusContext::GetLineSpacing(BOOL zoomed) const {
  const LONG spacing = Style.IsEmpty() ? kPlusDefaultSpacing : HighHalf(TopOr(Style, 0));
  return ZoomIfAsked(spacing, zoomed);
}

void FPlusContext::PushZoom(const CString& text) { Zoom.PrependCopy(FULarge::FromText(text)); }

void FPlusContext::PopZoom() { Zoom.PopHeadValue(); }

FULarge FPlusContext::GetZoom() const { return Zoom.GetHeadValue(); }

BOOL FPlusContext::HasZoom() const {
  const FULarge zoom = GetZoom();
  return zoom.GetLow() != 0 && zoom.GetHigh() != 0;
}

void FPlusContext::PushPenColour(COLORREF colour) { PenColours.PushColour(colour, 255); }
COLORREF FPlusContext::PopPenColour() { return PenColours.RemoveHeadRGB(); }
COLORREF FPlusContext::GetPenColour() const { return PenColours.GetHeadRGB(); }
void FPlusContext::PushBrushColour(COLORREF colour) { BrushColours.PushColour(colour, 255); }
COLORREF FPlusContext::PopBrushColour() { return BrushColours.RemoveHeadRGB(); }
COLORREF FPlusContext::GetBrushColour() const { return BrushColours.GetHeadRGB(); }
void FPlusContext::PushThirdColour(COLORREF colour) { ThirdColours.PushColour(colour, 255); }
COLORREF FPlusContext::PopThirdColour() { return ThirdColours.RemoveHeadRGB(); }
COLORREF FPlusContext::GetThirdColour() const { return ThirdColours.GetHeadRGB(); }
void FPlusContext::PushFourthColour(COLORREF colour) { FourthColours.PushColour(colour, 255); }
COLORREF FPlusContext::PopFourthColour() { return FourthColours.RemoveHeadRGB(); }
COLORREF FPlusContext::GetFourthColour() const { return FourthColours.GetHeadRGB(); }

FColour FPlusContext::GetPenFColour() const { return FColour(GetPenColour(), GetAlpha()); }
FColour FPlusContext::GetBrushFColour() const { return FColour(GetBrushColour(), GetAlpha()); }
FColour FPlusContext::GetThirdFColour() const { return FColour(GetThirdColour(), GetAlpha()); }
FColour FPlusContext::GetFourthFColour() const { return FColour(GetFourthColour(), GetAlpha()); }

void FPlusContext::PushFlags(DWORD flags) { Push(Flags, flags); }
DWORD FPlusContext::PopFlags() { return Pop(Flags); }
DWORD FPlusContext::GetFlags() const { return TopOr(Flags, 0); }

BOOL FPlusContext::HasFlags(DWORD mask) const { return (TopOr(Flags, kPlusAntiAlias) & mask) == mask; }

void FPlusContext::ChangeFlags(DWORD set, DWORD clear) { PushFlags((GetFlags() | set) & ~clear); }

void FPlusContext::PushLineStyle(DWORD code) { Push(LineStyles, code); }
DWORD FPlusContext::PopLineStyle() { return Pop(LineStyles); }
DWORD FPlusContext::GetLineStyle() const { return TopOr(LineStyles, 0); }

void FPlusContext::PushCaps(DWORD caps) { Push(Caps, caps); }
DWORD FPlusContext::PopCaps() { return Pop(Caps); }
DWORD FPlusContext::GetCaps() const { return TopOr(Caps, kPlusDefaultCaps); }

void FPlusContext::PushAlpha(int alpha) { Push(Alphas, static_cast<DWORD>(alpha) & 0xFFu); }
DWORD FPlusContext::PopAlpha() { return Pop(Alphas); }
BYTE FPlusContext::GetAlpha() const { return static_cast<BYTE>(TopOr(Alphas, kPlusDefaultAlpha) & 0xFFu); }

void FPlusContext::PushTension(float tension) {
  Push(Tensions, static_cast<DWORD>(RoundToNearestInt(static_cast<double>(tension) * kTensionScale)));
}
DWORD FPlusContext::PopTension() { return Pop(Tensions); }
float FPlusContext::GetTension() const {
  return static_cast<float>(static_cast<LONG>(TopOr(Tensions, 0)) / kTensionScale);
}

void FPlusContext::PushAngle(const FAngle& angle) {
  Push(Angles, static_cast<DWORD>(RoundToNearestInt(angle.GetValue() * kAngleScale)));
}
DWORD FPlusContext::PopAngle() { return Pop(Angles); }
FAngle FPlusContext::GetAngle() const { return FAngle(static_cast<LONG>(TopOr(Angles, 0)) / kAngleScale); }

void FPlusContext::PushTextSpacing(LONG characterSpacing, LONG lineSpacing) {
  Push(TextSpacings, PackHalves(characterSpacing, lineSpacing));
}
DWORD FPlusContext::PopTextSpacing() { return Pop(TextSpacings); }
LONG FPlusContext::GetCharacterSpacing() const { return LowHalf(TopOr(TextSpacings, 0)); }
LONG FPlusContext::GetTextLineSpacing() const { return HighHalf(TopOr(TextSpacings, 0)); }
FPoint FPlusContext::GetTextSpacing() const { return FPoint(GetCharacterSpacing(), GetTextLineSpacing()); }

CString FPlusContext::Dump(const CString& label) {
  const int width = std::max(label.GetLength(), StrLabelled(kDumpLabel, CString(), true).GetLength());
  CString description = StrDescribePlusContextFields(*this);
  const FULarge zoom = GetZoom();
  const CString first = StrJoin(StrStripAngleBrackets(description), StrTraceInt(GetLineWidth(FALSE)),
                                StrTraceInt(GetLineSpacing(FALSE)), StrDescribeRatioFields(zoom),
                                StrDescribeColour(GetBrushFColour()));
  const FPoint spacing = GetTextSpacing();
  const CString second =
      StrJoin(StrTraceHex(GetLineStyle()), StrTraceWordPair(GetCaps()), StrTraceByte(GetAlpha()),
              StrDescribeColour(GetThirdFColour()), StrDescribeColour(GetFourthFColour()),
              StrTracePair(spacing.x, spacing.y), StrTraceFloat(GetTension()), StrDescribeAngle(GetAngle()));
  FApplication* app = GetApplication();
  if (app && app->GetTrace()) {
    app->GetTrace()->Write(StrLabelled(kDumpLabel, first, true, width), 0);
    app->GetTrace()->Write(StrLabelled(kDumpLabel, second, true, width), 0);
  }
  return label;
}

CString StrDescribePlusContextFields(const FPlusContext& context) {
  return StrAngleBracket(StrJoin(StrTraceInt(context.GetLineWidth(TRUE)), StrDescribeColour(context.GetPenFColour()),
                                 StrTraceHex(context.GetFlags())),
                         CString());
}

CString StrDescribePlusContext(const FPlusContext* context) {
  return context ? StrDescribePlusContextFields(*context) : StrAngleBracket(StrLoad(kIdsNullWord), CString());
}
