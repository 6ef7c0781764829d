#include "graphics/alpha_image.h"

#include "foundation/reporting.h"
#include "foundation/rle_list.h"
#include "graphics/gdiplus_graphics.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "storage/block_buffer.h"

namespace {

constexpr DWORD kLongestRun = 255;
constexpr int kLargestSide = 0xFFFF;

FRLEList RunsOf(const std::vector<BYTE>& opacity) {
  FRLEList runs;
  for (BYTE value : opacity) {
    if (runs.TailValueIs(value) && runs.TailRunAtMost(static_cast<int>(kLongestRun) - 1)) {
      runs.ExtendLastRun();
    } else {
      runs.AddRun(value, 1);
    }
  }
  return runs;
}

LONG ReadLe32(const BYTE* at) {
  return static_cast<LONG>(static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 |
                           static_cast<DWORD>(at[2]) << 16 | static_cast<DWORD>(at[3]) << 24);
}

void WriteLe32(BYTE* at, DWORD value) {
  for (int k = 0; k < 4; ++k) at[k] = static_cast<BYTE>(value >> (8 * k));
}

}  // namespace

FAlphaImage::FAlphaImage(int width, int height) : FAlphaImage() {
  if (width <= 0 || height <= 0) {
    ReportLogic(width <= 0 ? "AlphaImg:Cstr1:E001A" : "AlphaImg:Cstr1:E001B", StrJoinInts(width, height));
    return;
  }
  width_ = width;
  height_ = height;
  opacity_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  if (GdiPlusAvailable()) MakeBitmap(width, height, 0, 0);
}

BYTE FAlphaImage::GetOpacity(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || opacity_.empty()) return 0;
  return opacity_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void FAlphaImage::SetOpacity(int x, int y, BYTE opacity) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || opacity_.empty()) return;
  opacity_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = opacity;
}

int FAlphaImage::GetItemBufferLength() const {
  if (opacity_.empty() || width_ > kLargestSide || height_ > kLargestSide) return 0;
  const int raw = static_cast<int>(opacity_.size());
  const int runs = RunsOf(opacity_).GetCompressedLength();
  return kAlphaBufferHeader + (runs < raw ? runs : raw);
}

int FAlphaImage::CompressTo(FBuffer* buffer) const {
  if (opacity_.empty()) return 0;
  // The header holds 16 bits a side: a larger image cannot be stored faithfully.
  if (width_ > kLargestSide || height_ > kLargestSide) {
    ReportLogic("AlphaImg:CmprsTo:E004", StrJoinInts(width_, height_));
    return 0;
  }
  const int start = buffer ? buffer->GetPosition() : 0;
  BYTE* header = buffer ? buffer->Reserve(kAlphaBufferHeader) : nullptr;
  if (!header) {
    ReportLogic("AlphaImg:CmprsTo:E002", DescribeBuffer(buffer));
    return 0;
  }
  const FRLEList runs = RunsOf(opacity_);
  const int raw = static_cast<int>(opacity_.size());
  const int packed = runs.GetCompressedLength();
  const bool useRuns = packed < raw;
  if (!(useRuns ? runs.CompressTo(buffer) : runs.AssignTo(buffer))) return 0;
  WriteLe32(header, static_cast<DWORD>(buffer->GetPosition() - start));
  WriteLe32(header + 4, useRuns ? kAlphaBufferRuns : kAlphaBufferRaw);
  header[8] = static_cast<BYTE>(width_);
  header[9] = static_cast<BYTE>(width_ >> 8);
  header[10] = static_cast<BYTE>(height_);
  header[11] = static_cast<BYTE>(height_ >> 8);
  return 1;
}

int FAlphaImage::DecompressFrom(FBuffer* buffer) {
  opacity_.clear();
  width_ = height_ = 0;
  BYTE header[kAlphaBufferHeader] = {};
  if (!buffer || !buffer->ReadBytes(header, kAlphaBufferHeader)) {
    ReportCorruptIn(buffer, "AlphaImg:DcmprsFrm:E001", StrJoin(StrTraceInt(kAlphaBufferHeader), DescribeBuffer(buffer)));
    return 0;
  }
  const DWORD kind = static_cast<DWORD>(ReadLe32(header + 4));
  const bool raw = (kind & kAlphaBufferRaw) != 0;
  if (raw == ((kind & kAlphaBufferRuns) != 0)) {
    ReportCorruptIn(buffer, "AlphaImg:DcmprsFrm:E002", StrJoin(StrTraceHex(kind), StrTraceInt(ReadLe32(header))));
    return 0;
  }
  const int width = header[8] | header[9] << 8;
  const int height = header[10] | header[11] << 8;
  // No bitmap can be made of no pixels: refused as a bitmap of that size would be.
  if (width == 0 || height == 0) {
    ReportLogic("Bmpp:Cstr:E001", StrJoinInts(width, height));
    return 0;
  }
  // The size comes from the file: pixels the remaining bytes cannot hold (one byte each raw,
  // at most 255 per two-byte item) are refused before anything is allocated.
  const std::size_t total = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::size_t left = static_cast<std::size_t>(buffer->GetRemaining());
  if (total > (raw ? left : left / 2 * 255)) {
    ReportCorruptIn(buffer, raw ? "AlphaImg:DcmprsFrm:E008" : "AlphaImg:DcmprsFrm:E004",
                    StrJoin(StrTraceInt(0), DescribeBuffer(buffer), StrJoinInts(width, height)));
    return 0;
  }
  std::vector<BYTE> pixels(total, 0);
  auto fail = [&](const char* site, std::size_t at) {
    ReportCorruptIn(buffer, site, StrJoin(StrTraceInt(static_cast<int>(at)), DescribeBuffer(buffer),
                                          StrJoinInts(width, height)));
    return 0;
  };
  for (std::size_t i = 0; i < total;) {
    if (raw) {
      if (!buffer->ReadByte(pixels[i])) return fail("AlphaImg:DcmprsFrm:E008", i);
      ++i;
      continue;
    }
    WORD item = 0;
    if (!buffer->ReadWord(item)) return fail("AlphaImg:DcmprsFrm:E004", i);
    const std::size_t count = item & 0xFFu;
    const BYTE value = static_cast<BYTE>(item >> 8);
    if (count != 0) {
      if (count > total - i) return fail("AlphaImg:DcmprsFrm:E005", i);
      for (std::size_t k = 0; k < count; ++k) pixels[i + k] = value;
      i += count;
      continue;
    }
    // A literal block: the writer ends a long group with blocks of 1 or 2, so any length from
    // 1 is read; 0, or more than the pixels left, is corrupt.
    if (value == 0 || value > total - i) return fail("AlphaImg:DcmprsFrm:E007", i);
    for (std::size_t k = 0; k < value; ++k, ++i) {
      if (!buffer->ReadByte(pixels[i])) return fail("AlphaImg:DcmprsFrm:E006", i);
    }
  }
  width_ = width;
  height_ = height;
  colour_ = kind & 0xFFFFFFu;
  opacity_ = std::move(pixels);
  return 1;
}
