#pragma once
// For tests: DIB blocks (header, colour table, rows) built from pictures given top row first.
#include <cstring>
#include <vector>

#include "platform/gdi/dib.h"

namespace platform::gdi::testing {

// The pixels are colours, or indices into the table at 1 to 8 bits; biClrUsed is the table's
// length.
inline std::vector<BYTE> MakeDibBlock(const std::vector<std::vector<COLORREF>>& rows, WORD bitCount,
                                      const std::vector<COLORREF>& table = {}, bool topDown = false) {
  const int width = static_cast<int>(rows[0].size());
  const int height = static_cast<int>(rows.size());
  const int stride = static_cast<int>(DibStride(width, bitCount));
  const BITMAPINFOHEADER header{
      40, width, topDown ? -height : height,       1, bitCount, BI_RGB, static_cast<DWORD>(stride * height),
      0,  0,     static_cast<DWORD>(table.size()), 0};
  std::vector<BYTE> block(40 + 4 * table.size() + static_cast<std::size_t>(stride * height), 0);
  std::memcpy(block.data(), &header, 40);
  for (std::size_t i = 0; i < table.size(); ++i) {
    BYTE* entry = block.data() + 40 + 4 * i;
    entry[0] = GetBValue(table[i]);
    entry[1] = GetGValue(table[i]);
    entry[2] = GetRValue(table[i]);
  }
  BYTE* bits = block.data() + 40 + 4 * table.size();
  for (int y = 0; y < height; ++y) {
    BYTE* row = bits + stride * (topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const COLORREF c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (bitCount <= 8) {
        const int perByte = 8 / bitCount;
        row[x / perByte] |= static_cast<BYTE>(c << ((perByte - 1 - x % perByte) * bitCount));
        continue;
      }
      BYTE* p = row + x * (bitCount / 8);
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  return block;
}

// A picture of two rows of three colours, and its blocks in the depths DIBs are drawn in.
inline const std::vector<std::vector<COLORREF>>& SamplePicture() {
  static const std::vector<std::vector<COLORREF>> picture{{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                                          {RGB(90, 80, 70), RGB(255, 255, 255), RGB(255, 0, 0)}};
  return picture;
}

struct NamedBlock {
  const char* name;
  std::vector<BYTE> block;
};

inline std::vector<NamedBlock> SampleBlocks() {
  const std::vector<COLORREF> table{RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                    RGB(90, 80, 70)};
  return {{"24 bits", MakeDibBlock(SamplePicture(), 24)},
          {"32 bits", MakeDibBlock(SamplePicture(), 32)},
          {"8 bits", MakeDibBlock({{1, 2, 3}, {4, 0, 1}}, 8, table)}};
}

inline BITMAPINFOHEADER& HeaderOf(std::vector<BYTE>& block) {
  return *reinterpret_cast<BITMAPINFOHEADER*>(block.data());
}

}  // namespace platform::gdi::testing
