#include "platform/win/sliding_rows.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {

struct SlidingRows::Buffer {
  std::unique_ptr<uchar[]> bytes_;
  int rows_ = 0;
  qsizetype bytesPerLine_ = 0;

  uchar* Row(int y) const { return bytes_.get() + static_cast<std::ptrdiff_t>(y) * bytesPerLine_; }
  std::size_t Bytes(int count) const { return static_cast<std::size_t>(count) * static_cast<std::size_t>(bytesPerLine_); }

  // The buffer row where the image starts, or -1 when the image is not a view of this buffer.
  int TopOf(const QImage& image) const {
    const auto at = reinterpret_cast<std::uintptr_t>(image.constBits());
    const auto base = reinterpret_cast<std::uintptr_t>(bytes_.get());
    if (image.bytesPerLine() != bytesPerLine_ || at < base) return -1;
    const std::uintptr_t offset = at - base;
    const auto stride = static_cast<std::uintptr_t>(bytesPerLine_);
    if (offset % stride != 0 || offset / stride + static_cast<std::uintptr_t>(image.height()) > static_cast<std::uintptr_t>(rows_)) {
      return -1;
    }
    return static_cast<int>(offset / stride);
  }
};

namespace {

using Buffer = SlidingRows::Buffer;

void ReleaseView(void* info) { delete static_cast<std::shared_ptr<Buffer>*>(info); }

// The image rows [top, top + height of like) of the buffer, shaped as like; the view keeps the
// buffer alive.
QImage View(const std::shared_ptr<Buffer>& buffer, int top, const QImage& like) {
  QImage view(buffer->Row(top), like.width(), like.height(), buffer->bytesPerLine_, like.format(), ReleaseView,
              new std::shared_ptr<Buffer>(buffer));
  view.setDevicePixelRatio(like.devicePixelRatio());
  view.setDotsPerMeterX(like.dotsPerMeterX());
  view.setDotsPerMeterY(like.dotsPerMeterY());
  return view;
}

}  // namespace

bool SlidingRows::Shift(QImage& image, int dy) {
  const int height = image.height();
  // Spare rows above and below the view: a quarter more memory each side for scrolling.
  const int spare = std::max(height / 4, 16);
  if (image.isNull() || image.colorCount() != 0 || dy == 0 || std::abs(dy) > spare || std::abs(dy) >= height) {
    return false;
  }
  // The pixels are written behind Qt's back: a copy sharing them would change too.
  if (!image.isDetached()) return false;
  std::shared_ptr<Buffer> buffer = buffer_.lock();
  int top = buffer ? buffer->TopOf(image) : -1;
  if (top < 0) {
    buffer = std::make_shared<Buffer>();
    buffer->rows_ = height + 2 * spare;
    buffer->bytesPerLine_ = image.bytesPerLine();
    buffer->bytes_ = std::make_unique_for_overwrite<uchar[]>(buffer->Bytes(buffer->rows_));
    top = spare;
    std::memcpy(buffer->Row(top), image.constBits(), buffer->Bytes(height));
    buffer_ = buffer;
  }
  int next = top - dy;
  if (next < 0 || next + height > buffer->rows_) {
    // Out of spare rows on this side: the view goes back to the middle first.
    std::memmove(buffer->Row(spare), buffer->Row(top), buffer->Bytes(height));
    top = spare;
    next = top - dy;
  }
  // The rows uncovered keep what they held.
  if (dy > 0) {
    std::memcpy(buffer->Row(next), buffer->Row(top), buffer->Bytes(dy));
  } else {
    std::memcpy(buffer->Row(top + height), buffer->Row(top + height + dy), buffer->Bytes(-dy));
  }
  image = View(buffer, next, image);
  return true;
}

}  // namespace platform
