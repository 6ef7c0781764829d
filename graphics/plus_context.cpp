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

void FPlusContext::PushStyle(LONG width, LONG spacing) { Push(style_, PackHalves(width, spacing)); }

DWORD FPlusContext::PopStyle() { return Pop(style_); }

LONG FPlusContext::ZoomIfAsked(LONG value, BOOL zoomed) const {
  if (!zoomed || !(GetFlags() & kPlusZoom) || !HasZoom()) return value;
  return GetZoom().Zoom(value);
}

LONG FPlusContext::GetLineWidth(BOOL zoomed) const {
  const LONG width = style_.IsEmpty() ? kPlusDefaultWidth : LowHalf(TopOr(style_, 0));
  return ZoomIfAsked(width, zoomed);
}

LONG FPlusContext::GetLineSpacing(BOOL zoomed) const {
  const LONG spacing = style_.IsEmpty() ? kPlusDefaultSpacing : HighHalf(TopOr(style_, 0));
  return ZoomIfAsked(spacing, zoomed);
}

void FPlusContext::PushZoom(const CString& text) { zoom_.PrependCopy(FULarge::FromText(text)); }

void FPlusContext::PopZoom() { zoom_.PopHeadValue(); }

FULarge FPlusContext::GetZoom() const { return zoom_.GetHeadValue(); }

BOOL FPlusContext::HasZoom() const {
  const FULarge zoom = GetZoom();
  return zoom.GetLow() != 0 && zoom.GetHigh() != 0;
}

void FPlusContext::PushPenColour(COLORREF colour) { penColours_.PushColour(colour, 255); }
COLORREF FPlusContext::PopPenColour() { return penColours_.RemoveHeadRGB(); }
COLORREF FPlusContext::GetPenColour() const { return penColours_.GetHeadRGB(); }
void FPlusContext::PushBrushColour(COLORREF colour) { brushColours_.PushColour(colour, 255); }
COLORREF FPlusContext::PopBrushColour() { return brushColours_.RemoveHeadRGB(); }
COLORREF FPlusContext::GetBrushColour() const { return brushColours_.GetHeadRGB(); }
void FPlusContext::PushThirdColour(COLORREF colour) { thirdColours_.PushColour(colour, 255); }
COLORREF FPlusContext::PopThirdColour() { return thirdColours_.RemoveHeadRGB(); }
COLORREF FPlusContext::GetThirdColour() const { return thirdColours_.GetHeadRGB(); }
void FPlusContext::PushFourthColour(COLORREF colour) { fourthColours_.PushColour(colour, 255); }
COLORREF FPlusContext::PopFourthColour() { return fourthColours_.RemoveHeadRGB(); }
COLORREF FPlusContext::GetFourthColour() const { return fourthColours_.GetHeadRGB(); }

FColour FPlusContext::GetPenFColour() const { return FColour(GetPenColour(), GetAlpha()); }
FColour FPlusContext::GetBrushFColour() const { return FColour(GetBrushColour(), GetAlpha()); }
FColour FPlusContext::GetThirdFColour() const { return FColour(GetThirdColour(), GetAlpha()); }
FColour FPlusContext::GetFourthFColour() const { return FColour(GetFourthColour(), GetAlpha()); }

void FPlusContext::PushFlags(DWORD flags) { Push(flags_, flags); }
DWORD FPlusContext::PopFlags() { return Pop(flags_); }
DWORD FPlusContext::GetFlags() const { return TopOr(flags_, 0); }

BOOL FPlusContext::HasFlags(DWORD mask) const { return (TopOr(flags_, kPlusAntiAlias) & mask) == mask; }

void FPlusContext::ChangeFlags(DWORD set, DWORD clear) { PushFlags((GetFlags() | set) & ~clear); }

void FPlusContext::PushLineStyle(DWORD code) { Push(lineStyles_, code); }
DWORD FPlusContext::PopLineStyle() { return Pop(lineStyles_); }
DWORD FPlusContext::GetLineStyle() const { return TopOr(lineStyles_, 0); }

void FPlusContext::PushCaps(DWORD caps) { Push(caps_, caps); }
DWORD FPlusContext::PopCaps() { return Pop(caps_); }
DWORD FPlusContext::GetCaps() const { return TopOr(caps_, kPlusDefaultCaps); }

void FPlusContext::PushAlpha(int alpha) { Push(alphas_, static_cast<DWORD>(alpha) & 0xFFu); }
DWORD FPlusContext::PopAlpha() { return Pop(alphas_); }
BYTE FPlusContext::GetAlpha() const { return static_cast<BYTE>(TopOr(alphas_, kPlusDefaultAlpha) & 0xFFu); }

void FPlusContext::PushTension(float tension) {
  Push(tensions_, static_cast<DWORD>(RoundToNearestInt(static_cast<double>(tension) * kTensionScale)));
}
DWORD FPlusContext::PopTension() { return Pop(tensions_); }
float FPlusContext::GetTension() const {
  return static_cast<float>(static_cast<LONG>(TopOr(tensions_, 0)) / kTensionScale);
}

void FPlusContext::PushAngle(const FAngle& angle) {
  Push(angles_, static_cast<DWORD>(RoundToNearestInt(angle.GetValue() * kAngleScale)));
}
DWORD FPlusContext::PopAngle() { return Pop(angles_); }
FAngle FPlusContext::GetAngle() const { return FAngle(static_cast<LONG>(TopOr(angles_, 0)) / kAngleScale); }

void FPlusContext::PushTextSpacing(LONG characterSpacing, LONG lineSpacing) {
  Push(textSpacings_, PackHalves(characterSpacing, lineSpacing));
}
DWORD FPlusContext::PopTextSpacing() { return Pop(textSpacings_); }
LONG FPlusContext::GetCharacterSpacing() const { return LowHalf(TopOr(textSpacings_, 0)); }
LONG FPlusContext::GetTextLineSpacing() const { return HighHalf(TopOr(textSpacings_, 0)); }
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
