#pragma once
// For the layer tests: an image report read back from its file, pixel by pixel, as the BMP
// format describes it (bottom-up rows padded to 4 bytes; 1 bit a pixel through its colour
// table, else blue, green, red), independently of the writer.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/application.h"
#include "platform/core/types.h"

namespace airspace_testing {

class ReportImage {
 public:
  // The report of the title beside the capture file; empty when there is none.
  static ReportImage Named(const std::string& title) {
    const std::filesystem::path capture(GetApplication()->GetCapturePath().GetString());
    return ReportImage(capture.parent_path() / (title + ".bmp"));
  }
  explicit ReportImage(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (bytes_.size() < 54 || bytes_[0] != 'B' || bytes_[1] != 'M') {
      bytes_.clear();
      return;
    }
    offset_ = Word(10, 4);
    width_ = static_cast<int>(Word(18, 4));
    height_ = static_cast<int>(Word(22, 4));
    depth_ = static_cast<int>(Word(28, 2));
    stride_ = ((width_ * depth_ + 31) / 32) * 4;
  }

  bool IsRead() const { return !bytes_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel as RGB; -1 outside the picture.
  COLORREF At(int x, int y) const {
    if (!IsRead() || x < 0 || y < 0 || x >= width_ || y >= height_) return static_cast<COLORREF>(-1);
    const std::size_t row = offset_ + static_cast<std::size_t>(height_ - 1 - y) * stride_;
    if (depth_ == 1) {
      const int index = (bytes_.at(row + x / 8) >> (7 - x % 8)) & 1;
      const std::size_t entry = 54 + 4 * static_cast<std::size_t>(index);
      return RGB(bytes_.at(entry + 2), bytes_.at(entry + 1), bytes_.at(entry));
    }
    const std::size_t at = row + static_cast<std::size_t>(x) * (depth_ / 8);
    return RGB(bytes_.at(at + 2), bytes_.at(at + 1), bytes_.at(at));
  }

 private:
  std::uint32_t Word(std::size_t at, int length) const {
    std::uint32_t value = 0;
    for (int i = length - 1; i >= 0; --i) value = (value << 8) | bytes_.at(at + i);
    return value;
  }

  std::vector<unsigned char> bytes_;
  std::size_t offset_ = 0;
  int width_ = 0;
  int height_ = 0;
  int depth_ = 0;
  int stride_ = 0;
};

}  // namespace airspace_testing
