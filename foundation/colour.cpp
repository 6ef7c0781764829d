/*
 * Converts, compares and recolours colour values. Most of the work rests on weighted brightness:
 * VaryBrightness scales the channels towards a target and hands over to FixChannel when one would
 * pass 255, and FixChannel pins that channel and spreads the remaining brightness over the other
 * two. Results that cannot be reached come back as no colour, while a result that merely misses
 * its target through rounding is reported and still returned. The blending and ratio methods work
 * channel by channel and ignore brightness.
 */
#include "foundation/colour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/csv_list.h"
#include "foundation/decimal.h"
#include "foundation/p_decimal.h"
#include "foundation/reporting.h"
#include "foundation/ularge.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

namespace {

// The weights add up to 1, so a grey (v, v, v) has luminance v.
constexpr double kWeights[3] = {0.30, 0.59, 0.11};
// 255 × (1 - weight), as the brightness rules give them.
constexpr double kLowerBounds[3] = {178.5, 104.55, 226.95};
// The band forgives small arithmetic errors: -0.01 still rounds to 0 and 255.01 to 255. Values
// further out must be stopped before ToByte, because 255.6 would round to 256 and wrap to 0.
constexpr double kBandLow = -0.01;
constexpr double kBandHigh = 255.01;
// Keeps the pinned value's range test from failing on the last bit of a quotient: blue pinned at
// 255 for brightness 255 gives (255 - 226.95) / 0.11 = 255.0000000000001.
constexpr double kRangeSlack = 1e-9;
constexpr DWORD kPaletteRelative = 0x02000000u;

const char* const kFixSites[3][5] = {
    {"Clr:FixRed:E001", "Clr:FixRed:E002", "Clr:FixRed:E003A", "Clr:FixRed:E003B", "Clr:FixRed:E004"},
    {"Clr:FixGrn:E001", "Clr:FixGrn:E002", "Clr:FixGrn:E003A", "Clr:FixGrn:E003B", "Clr:FixGrn:E004"},
    {"Clr:FixBlu:E001", "Clr:FixBlu:E002", "Clr:FixBlu:E003A", "Clr:FixBlu:E003B", "Clr:FixBlu:E004"},
};

BYTE ToByte(double value) { return PDecimal(value).ToByte(); }
BOOL InBand(double value) { return value >= kBandLow && value <= kBandHigh; }

COLORREF RGBOf(const BYTE channels[3]) { return RGB(channels[0], channels[1], channels[2]); }
COLORREF PaletteRelative(int red, int green, int blue) {
  return kPaletteRelative | RGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue));
}

CString Reals(double a, double b, double c = 0.0, double d = 0.0) {
  return StrJoin(StrTraceDouble(a), StrTraceDouble(b), StrTraceDouble(c), StrTraceDouble(d));
}

}  // namespace

FColour::FColour(double red, double green, double blue)
    : colour_(RGB(ToByte(red), ToByte(green), ToByte(blue))), opacity_(255) {}

FColour FColour::Parse(const CString& text) {
  const FCSVList items(text, TRUE);
  if (!items.IsAllDigits()) return FColour();
  BYTE channels[3] = {};
  for (int i = 0; i < 3; ++i) {
    // Digits only, so a whole number; its low byte, however large.
    const double value = FDecimal::FromText(items.GetAt(i), 0, CString(), kDecimalPicture).GetValue();
    // The remainder is taken before the cast because converting a double outside the byte range is
    // undefined; 300 becomes 44.
    channels[i] = static_cast<BYTE>(std::fmod(std::floor(value + 0.5), 256.0));
  }
  return FColour(RGBOf(channels), 255);
}

CString FColour::Format(BOOL brackets) const {
  if (IsNone()) return StrLoad(kIdsNullWord);
  FStringList parts;
  parts.AddInt(GetRed());
  parts.AddInt(GetGreen());
  parts.AddInt(GetBlue());
  return parts.GetCommaText(brackets);
}

DWORD FColour::GetPacked() const {
  return IsNone() ? kPackedNoColour : (static_cast<DWORD>(opacity_) << 24) | (colour_ & 0x00FFFFFFu);
}

double FColour::GetLuminance() const {
  return kWeights[0] * GetRed() + kWeights[1] * GetGreen() + kWeights[2] * GetBlue();
}

BYTE FColour::GetBrightness() const { return ToByte(GetLuminance()); }

// Compares plain channel sums, not weighted brightness, so pure green and pure blue rank equal at
// 255. No colour as the other side counts as white, 765, and nothing is brighter than that.
BOOL FColour::IsBrighterThan(COLORREF other) const { return FColour(other, 255).GetChannelSum() < GetChannelSum(); }

FColour FColour::Difference(const FColour& other) const {
  auto difference = [](BYTE a, BYTE b) { return static_cast<BYTE>(std::abs(a - b)); };
  return FColour(RGB(difference(GetRed(), other.GetRed()), difference(GetGreen(), other.GetGreen()),
                     difference(GetBlue(), other.GetBlue())),
                 255);
}

int FColour::GetHueClass() const {
  if (IsNone()) return 0;
  if (IsGrey()) return 1;
  const BYTE r = GetRed();
  const BYTE g = GetGreen();
  const BYTE b = GetBlue();
  if (r < g && r < b) return 5;
  if (g < r && g < b) return 7;
  if (b < r && b < g) return 3;
  // Greys and a single smallest channel are already handled, so here exactly two channels tie for
  // smallest. The last return is the remaining tie, red = green < blue.
  if (g == b && g < r) return 2;
  if (r == b && r < g) return 4;
  return 6;
}

COLORREF FColour::Saturate() const {
  // Which channels each hue class clears: red, green, blue.
  static constexpr bool kCleared[8][3] = {{false, false, false}, {false, false, false}, {false, true, true},
                                          {false, false, true},  {true, false, true},   {true, false, false},
                                          {true, true, false},   {false, true, false}};
  // The channels cleared are the smallest ones: (200, 50, 50) is class 2 and becomes (200, 0, 0).
  // Classes 0 and 1 clear nothing.
  const bool* cleared = kCleared[GetHueClass()];
  return RGB(cleared[0] ? 0 : GetRed(), cleared[1] ? 0 : GetGreen(), cleared[2] ? 0 : GetBlue());
}

COLORREF FColour::VaryBrightness(BYTE target) const {
  if (IsNone()) return kNoColour;
  if (IsGrey()) return RGB(target, target, target);
  const double luminance = GetLuminance();
  // One common factor keeps the channel ratios, and so the hue: (100, 50, 50) has luminance 65, so
  // target 130 doubles it to (200, 100, 100).
  auto scaled = [&](BYTE channel) { return luminance == 0 ? 0.0 : static_cast<double>(target) * channel / luminance; };
  const double red = scaled(GetRed());
  const double green = scaled(GetGreen());
  const double blue = scaled(GetBlue());
  // A channel past 255 cannot carry its share, so it is pinned at 255 and the others make up the
  // lost brightness. The hue then moves towards grey.
  if (red > 255) return FixRed(255, target);
  if (green > 255) return FixGreen(255, target);
  if (blue > 255) return FixBlue(255, target);
  const COLORREF result = RGB(ToByte(red), ToByte(green), ToByte(blue));
  if (FColour(result, 255).GetBrightness() != target) {
    const CString colours = StrJoin(StrDescribeColour(*this), StrDescribeColour(FColour(result, 255)));
    ReportLogic("Clr:VryBrght:E001", StrJoin(StrTraceInt(target), colours, Reals(red, green, blue, luminance)));
  }
  return result;
}

COLORREF FColour::FixRed(BYTE value, BYTE target) const { return FixChannel(0, value, target); }
COLORREF FColour::FixGreen(BYTE value, BYTE target) const { return FixChannel(1, value, target); }
COLORREF FColour::FixBlue(BYTE value, BYTE target) const { return FixChannel(2, value, target); }

COLORREF FColour::FixChannel(int pinned, BYTE value, BYTE target) const {
  if (IsNone()) return kNoColour;
  const double weight = kWeights[pinned];
  const double v = value;
  const double t = target;
  // The two free channels can add between 0 and 255 × (1 - weight), which limits the pinned value.
  // For red at target 200 the lowest is (200 - 178.5) / 0.30, about 71.7; at target 30 the highest
  // is 30 / 0.30 = 100. Values outside are refused without a report.
  if (v < (t - kLowerBounds[pinned]) / weight - kRangeSlack || v > t / weight + kRangeSlack) return kNoColour;

  const char* const* sites = kFixSites[pinned];
  // Written only for a report: a map varies a colour for each of thousands of labels a redraw.
  const auto known = [&] { return StrJoin(StrDescribeColour(*this), StrTraceInt(value), StrTraceInt(target)); };
  // The brightness the two free channels must supply. For (200, 10, 10) with red pinned at 255 and
  // target 100 it is 100 - 76.5 = 23.5; the total below is 7, so both become 10 × 23.5 / 7, about
  // 33.6, stored as 34.
  const double rest = t - weight * v;
  if (!InBand(rest)) {
    ReportLogic(sites[0], StrJoin(known(), StrTraceDouble(rest)));
    return kNoColour;
  }

  BYTE channels[3] = {GetRed(), GetGreen(), GetBlue()};
  // The two free channels in red, green, blue order: pinning green leaves 0 and 2.
  const int first = pinned == 0 ? 1 : 0;
  const int second = pinned == 2 ? 1 : 2;
  double a = channels[first];
  double b = channels[second];
  // Two zero channels have no ratio to keep and would make the total 0, so equal values stand in
  // and the rest is shared evenly.
  if (rest > 0 && a == 0 && b == 0) a = b = 1;
  const double weightA = kWeights[first];
  const double weightB = kWeights[second];
  const double total = weightA * a + weightB * b;
  // Testing the product first avoids 0 / 0 when nothing is left to spread and both channels are 0.
  double newA = rest * a == 0 ? 0.0 : rest * a / total;
  double newB = rest * b == 0 ? 0.0 : rest * b / total;
  // Fails only when both are out of band; a single overflow can still be moved to the other
  // channel below.
  if (!InBand(newA) && !InBand(newB)) {
    ReportLogic(sites[1], StrJoin(known(), Reals(rest, total, newA, newB)));
    return kNoColour;
  }
  if (newA > 255) {
    // The excess is converted by the weights so that the brightness stays the same: 10 too much
    // red becomes 10 × 0.30 / 0.59, about 5.1 more green.
    newB += (newA - 255) * weightA / weightB;
    newA = 255;
    if (!InBand(newB)) {
      ReportLogic(sites[2], StrJoin(known(), Reals(rest, total, newA, newB)));
      return kNoColour;
    }
  } else if (newB > 255) {
    newA += (newB - 255) * weightB / weightA;
    newB = 255;
    if (!InBand(newA)) {
      ReportLogic(sites[3], StrJoin(known(), Reals(rest, total, newA, newB)));
      return kNoColour;
    }
  }

  channels[pinned] = value;
  channels[first] = ToByte(newA);
  channels[second] = ToByte(newB);
  const COLORREF result = RGBOf(channels);
  // Rounding to bytes can shift the brightness, so this checks the final bytes rather than the
  // real values. A mismatch is reported, but the colour is still returned.
  if (FColour(result, 255).GetBrightness() != target) {
    ReportLogic(sites[4], StrJoin(known(), StrDescribeColour(FColour(result, 255)), Reals(rest, total, newA, newB)));
  }
  return result;
}

COLORREF FColour::Blend(COLORREF other, int percent) const {
  if (percent < 0 || percent > 100) {
    ReportLogic("Clr:Blnd:E001", CString());
    return kNoColour;
  }
  const FColour mixer(other, 255);
  auto mix = [percent](int mine, int theirs) {
    // Integer division drops the fraction: 10 and 15 mixed at 50 percent give 1250 / 100 = 12.
    return std::clamp((mine * (100 - percent) + theirs * percent) / 100, 0, 255);
  };
  return PaletteRelative(mix(GetRed(), mixer.GetRed()), mix(GetGreen(), mixer.GetGreen()),
                         mix(GetBlue(), mixer.GetBlue()));
}

COLORREF FColour::ScaleByRatio(COLORREF numerator, COLORREF denominator) const {
  const FColour n(numerator, 255);
  const FColour d(denominator, 255);
  auto scale = [](int channel, int by, int over) {
    // Multiplies before dividing, so precision is lost only once: channel 100 with 60 over 50 is
    // 6000 / 50 = 120.
    const int scaled = PDecimal(PDecimal(static_cast<double>(channel) * by).DivideBy(over, kDivisionLimit)).ToInt();
    return std::clamp(scaled, -128, 127) & 0xFF;
  };
  return PaletteRelative(scale(GetRed(), n.GetRed(), d.GetRed()), scale(GetGreen(), n.GetGreen(), d.GetGreen()),
                         scale(GetBlue(), n.GetBlue(), d.GetBlue()));
}

COLORREF FColour::StretchAbove(BYTE level, const FULarge& ratio) const {
  if (IsNone()) return kNoColour;
  auto stretch = [&](BYTE channel) -> BYTE {
    if (channel <= level) return channel;
    // Only the distance above the level is scaled, so channels at the level stay put: with level
    // 100 and ratio 3/2, 150 becomes 175. The sum is 64-bit, so it is clamped before it is
    // narrowed to a byte.
    return static_cast<BYTE>(std::clamp<LONGLONG>(static_cast<LONGLONG>(level) + ratio.Zoom(channel - level), 0, 255));
  };
  return RGB(stretch(GetRed()), stretch(GetGreen()), stretch(GetBlue()));
}

int ColourDistance(COLORREF first, COLORREF second) {
  // Being weighted, equal channel differences count differently: black to pure green is 150, black
  // to pure blue 28. No colour is measured as white.
  return FColour(first, 255).Difference(FColour(second, 255)).GetBrightness();
}
