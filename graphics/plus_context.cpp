/*
 * Holds nested drawing attributes and works out their current values. Scalar attributes are packed
 * or scaled into one word and go through the shared Push, Pop and TopOr helpers, while the colours
 * and the zoom ratio use the methods of their own lists. The stacks are independent, so a push on
 * one has to be matched by a pop on that same one. Some readers combine stacks: widths depend on
 * the flags and the zoom ratio, and the FColour readers join a colour with the current alpha.
 * Readers leave the stacks unchanged, so Dump can trace them in the middle of a pass.
 */
#include "graphics/plus_context.h"

#include <algorithm>
#include <memory>

#include "foundation/colour_list.h"
#include "foundation/dword_list.h"
#include "foundation/integer_list.h"
#include "foundation/pointer_list.h"
#include "foundation/rounded_division.h"
#include "foundation/ularge_list.h"
#include "graphics/application.h"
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

// An empty stack gives 0 here whatever default its reader uses: PopCaps then returns 0 while
// GetCaps returns 0x20002. A pushed 0 gives the same result, so the return value can't tell
// whether something was popped.
DWORD Pop(FPointerList& stack) { return stack.IsEmpty() ? 0 : FDWORDList::FromElement(stack.PopHead()); }

// The fallback stands only for an empty stack; a pushed 0 is returned as 0.
DWORD TopOr(const FPointerList& stack, DWORD fallback) {
  return stack.IsEmpty() ? fallback : FDWORDList::FromElement(stack.GetHeadOrNull());
}

// The low half is masked because the sign bits of a negative value would otherwise overwrite the
// high half. Width 3 with spacing -1 packs to 0xFFFF0003. Each half holds -32768 to 32767; 40000
// would read back as -25536.
DWORD PackHalves(LONG low, LONG high) {
  return (static_cast<DWORD>(high) << 16) | (static_cast<DWORD>(low) & 0xFFFFu);
}

// The cast to SHORT brings the sign back: 0xFFFF reads as -1, not 65535.
LONG LowHalf(DWORD word) { return static_cast<SHORT>(word & 0xFFFFu); }
LONG HighHalf(DWORD word) { return static_cast<SHORT>(word >> 16); }

}  // namespace

struct FPlusContext::Stacks {
  FIntegerList style;
  FULargeList zoom;
  FColourList penColours;
  FColourList brushColours;
  FColourList thirdColours;
  FColourList fourthColours;
  FDWORDList flags;
  FDWORDList lineStyles;
  FDWORDList caps;
  FIntegerList alphas;
  FIntegerList tensions;
  FIntegerList angles;
  FDWORDList textSpacings;
};

FPlusContext::FPlusContext() : stacks_(std::make_unique<Stacks>()) {}

// The copy gets its own Stacks with the same depths, so it also takes over values whose pops are
// still due in the source.
FPlusContext::FPlusContext(const FPlusContext& other)
    : FObject(other), stacks_(std::make_unique<Stacks>(*other.stacks_)) {}

FPlusContext& FPlusContext::operator=(const FPlusContext& other) {
  FObject::operator=(other);
  *stacks_ = *other.stacks_;
  return *this;
}

// Defined here because unique_ptr needs the complete Stacks type to delete it, and the header only
// declares it.
FPlusContext::~FPlusContext() = default;

void FPlusContext::PushStyle(LONG width, LONG spacing) { Push(stacks_->style, PackHalves(width, spacing)); }

DWORD FPlusContext::PopStyle() { return Pop(stacks_->style); }

// The value comes back unscaled unless all three conditions hold. The flags are read through
// GetFlags, so an empty flag stack means no zoom. With ratio (5,2) and flag 4 set, a width of 4
// becomes 10.
LONG FPlusContext::ZoomIfAsked(LONG value, BOOL zoomed) const {
  if (!zoomed || !(GetFlags() & kPlusZoom) || !HasZoom()) return value;
  return GetZoom().Zoom(value);
}

LONG FPlusContext::GetLineWidth(BOOL zoomed) const {
  // Emptiness is tested first because one word carries two defaults, 1 for the width and -1 for
  // the spacing, which a single fallback of 0 could not give. The default width is zoomed like a
  // pushed one.
  const LONG width = stacks_->style.IsEmpty() ? kPlusDefaultWidth : LowHalf(TopOr(stacks_->style, 0));
  return ZoomIfAsked(width, zoomed);
}

LONG FPlusContext::GetLineSpacing(BOOL zoomed) const {
  const LONG spacing = stacks_->style.IsEmpty() ? kPlusDefaultSpacing : HighHalf(TopOr(stacks_->style, 0));
  return ZoomIfAsked(spacing, zoomed);
}

void FPlusContext::PushZoom(const CString& text) { stacks_->zoom.PrependCopy(FULarge::FromText(text)); }

void FPlusContext::PopZoom() { stacks_->zoom.PopHeadValue(); }

FULarge FPlusContext::GetZoom() const { return stacks_->zoom.GetHeadValue(); }

// A ratio with a zero half counts as none, which keeps ZoomIfAsked from dividing by zero or
// shrinking a width to nothing.
BOOL FPlusContext::HasZoom() const {
  const FULarge zoom = GetZoom();
  return zoom.GetLow() != 0 && zoom.GetHigh() != 0;
}

void FPlusContext::PushPenColour(COLORREF colour) { stacks_->penColours.PushColour(colour, 255); }
COLORREF FPlusContext::PopPenColour() { return stacks_->penColours.RemoveHeadRGB(); }
COLORREF FPlusContext::GetPenColour() const { return stacks_->penColours.GetHeadRGB(); }
void FPlusContext::PushBrushColour(COLORREF colour) { stacks_->brushColours.PushColour(colour, 255); }
COLORREF FPlusContext::PopBrushColour() { return stacks_->brushColours.RemoveHeadRGB(); }
COLORREF FPlusContext::GetBrushColour() const { return stacks_->brushColours.GetHeadRGB(); }
void FPlusContext::PushThirdColour(COLORREF colour) { stacks_->thirdColours.PushColour(colour, 255); }
COLORREF FPlusContext::PopThirdColour() { return stacks_->thirdColours.RemoveHeadRGB(); }
COLORREF FPlusContext::GetThirdColour() const { return stacks_->thirdColours.GetHeadRGB(); }
void FPlusContext::PushFourthColour(COLORREF colour) { stacks_->fourthColours.PushColour(colour, 255); }
COLORREF FPlusContext::PopFourthColour() { return stacks_->fourthColours.RemoveHeadRGB(); }
COLORREF FPlusContext::GetFourthColour() const { return stacks_->fourthColours.GetHeadRGB(); }

// The alpha is taken at the time of reading, not when the colour was pushed, so a later PushAlpha
// also changes colours already on the stacks.
FColour FPlusContext::GetPenFColour() const { return FColour(GetPenColour(), GetAlpha()); }
FColour FPlusContext::GetBrushFColour() const { return FColour(GetBrushColour(), GetAlpha()); }
FColour FPlusContext::GetThirdFColour() const { return FColour(GetThirdColour(), GetAlpha()); }
FColour FPlusContext::GetFourthFColour() const { return FColour(GetFourthColour(), GetAlpha()); }

void FPlusContext::PushFlags(DWORD flags) { Push(stacks_->flags, flags); }
DWORD FPlusContext::PopFlags() { return Pop(stacks_->flags); }
DWORD FPlusContext::GetFlags() const { return TopOr(stacks_->flags, 0); }

// An empty stack reads as 1 here but as 0 in GetFlags. Once any word is pushed the implied bit is
// gone: after PushFlags(4), HasFlags(1) is false.
BOOL FPlusContext::HasFlags(DWORD mask) const { return (TopOr(stacks_->flags, kPlusAntiAlias) & mask) == mask; }

// A bit in both masks ends up cleared. This adds an entry rather than altering the top one, so it
// needs its own PopFlags.
void FPlusContext::ChangeFlags(DWORD set, DWORD clear) { PushFlags((GetFlags() | set) & ~clear); }

void FPlusContext::PushLineStyle(DWORD code) { Push(stacks_->lineStyles, code); }
DWORD FPlusContext::PopLineStyle() { return Pop(stacks_->lineStyles); }
DWORD FPlusContext::GetLineStyle() const { return TopOr(stacks_->lineStyles, 0); }

void FPlusContext::PushCaps(DWORD caps) { Push(stacks_->caps, caps); }
DWORD FPlusContext::PopCaps() { return Pop(stacks_->caps); }
DWORD FPlusContext::GetCaps() const { return TopOr(stacks_->caps, kPlusDefaultCaps); }

// Values outside 0 to 255 wrap rather than clamp: 256 is stored as 0 and -1 as 255.
void FPlusContext::PushAlpha(int alpha) { Push(stacks_->alphas, static_cast<DWORD>(alpha) & 0xFFu); }
DWORD FPlusContext::PopAlpha() { return Pop(stacks_->alphas); }
BYTE FPlusContext::GetAlpha() const { return static_cast<BYTE>(TopOr(stacks_->alphas, kPlusDefaultAlpha) & 0xFFu); }

// Stored in steps of 1/1024, so 0.5 becomes 512. PopTension returns this scaled word, not the
// tension.
void FPlusContext::PushTension(float tension) {
  Push(stacks_->tensions, static_cast<DWORD>(RoundToNearestInt(static_cast<double>(tension) * kTensionScale)));
}
DWORD FPlusContext::PopTension() { return Pop(stacks_->tensions); }
float FPlusContext::GetTension() const {
  // The cast to LONG must come before the division, or a negative tension would read as a large
  // positive one: -0.5 is stored as 0xFFFFFE00, which is -512 only when signed.
  return static_cast<float>(static_cast<LONG>(TopOr(stacks_->tensions, 0)) / kTensionScale);
}

void FPlusContext::PushAngle(const FAngle& angle) {
  // An angle of 1.5 radians is stored as 98304. The signed 32-bit word limits angles to just under
  // 32768 radians either way.
  Push(stacks_->angles, static_cast<DWORD>(RoundToNearestInt(angle.GetValue() * kAngleScale)));
}
DWORD FPlusContext::PopAngle() { return Pop(stacks_->angles); }
FAngle FPlusContext::GetAngle() const { return FAngle(static_cast<LONG>(TopOr(stacks_->angles, 0)) / kAngleScale); }

void FPlusContext::PushTextSpacing(LONG characterSpacing, LONG lineSpacing) {
  Push(stacks_->textSpacings, PackHalves(characterSpacing, lineSpacing));
}
DWORD FPlusContext::PopTextSpacing() { return Pop(stacks_->textSpacings); }
LONG FPlusContext::GetCharacterSpacing() const { return LowHalf(TopOr(stacks_->textSpacings, 0)); }
LONG FPlusContext::GetTextLineSpacing() const { return HighHalf(TopOr(stacks_->textSpacings, 0)); }
FPoint FPlusContext::GetTextSpacing() const { return FPoint(GetCharacterSpacing(), GetTextLineSpacing()); }

CString FPlusContext::Dump(const CString& label) {
  // The label passed in only widens the label column, so these lines align with the caller's; the
  // lines themselves carry kDumpLabel.
  const int width = std::max(label.GetLength(), StrLabelled(kDumpLabel, CString(), true).GetLength());
  CString description = StrDescribePlusContextFields(*this);
  const FULarge zoom = GetZoom();
  // The description already holds the zoomed width, so the plain width and spacing follow it for
  // comparison.
  const CString first = StrJoin(StrStripAngleBrackets(description), StrTraceInt(GetLineWidth(FALSE)),
                                StrTraceInt(GetLineSpacing(FALSE)), StrDescribeRatioFields(zoom),
                                StrDescribeColour(GetBrushFColour()));
  const FPoint spacing = GetTextSpacing();
  const CString second =
      StrJoin(StrTraceHex(GetLineStyle()), StrTraceWordPair(GetCaps()), StrTraceByte(GetAlpha()),
              StrDescribeColour(GetThirdFColour()), StrDescribeColour(GetFourthFColour()),
              StrTracePair(spacing.x, spacing.y), StrTraceFloat(GetTension()), StrDescribeAngle(GetAngle()));
  FApplication* app = GetApplication();
  // Without an application or a trace nothing is written, but the label is still returned.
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
