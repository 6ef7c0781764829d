#include "platform/win/sliding_rows.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {

struct SlidingRows::Buffer {
  std::unique_ptr<uchar[]> bytes_;
  int width_ = 0;  // of the image it holds
  int height_ = 0;
  int pixelBytes_ = 0;
  int spareRows_ = 0;     // above and below the middle
  int spareColumns_ = 0;  // left and right of the middle
  qsizetype bytesPerLine_ = 0;

  int Rows() const { return height_ + 2 * spareRows_; }
  uchar* At(int x, int y) const {
    return bytes_.get() + static_cast<std::ptrdiff_t>(y) * bytesPerLine_ + static_cast<std::ptrdiff_t>(x) * pixelBytes_;
  }
  // The bytes a view starting at the last row and column may reach: Qt takes each of its rows,
  // the last too, as bytesPerLine long.
  std::size_t Size() const {
    return static_cast<std::size_t>(Rows()) * static_cast<std::size_t>(bytesPerLine_) +
           static_cast<std::size_t>(2 * spareColumns_) * static_cast<std::size_t>(pixelBytes_);
  }

  struct Place {
    int x;
    int y;
  };
  // Where in the buffer the image starts, or nothing when the image is not a view of it.
  std::optional<Place> PlaceOf(const QImage& image) const {
    const auto at = reinterpret_cast<std::uintptr_t>(image.constBits());
    const auto base = reinterpret_cast<std::uintptr_t>(bytes_.get());
    if (image.bytesPerLine() != bytesPerLine_ || image.width() != width_ || image.height() != height_ || at < base) {
      return std::nullopt;
    }
    const std::uintptr_t offset = at - base;
    const auto stride = static_cast<std::uintptr_t>(bytesPerLine_);
    const std::uintptr_t column = offset % stride;
    const std::uintptr_t row = offset / stride;
    if (column % static_cast<std::uintptr_t>(pixelBytes_) != 0 ||
        column / static_cast<std::uintptr_t>(pixelBytes_) > static_cast<std::uintptr_t>(2 * spareColumns_) ||
        row > static_cast<std::uintptr_t>(2 * spareRows_)) {
      return std::nullopt;
    }
    return Place{static_cast<int>(column / static_cast<std::uintptr_t>(pixelBytes_)), static_cast<int>(row)};
  }

  // Copies the pixels [x, x + width) of rows [y, y + height) of a view at from to the same place
  // in a view at to.
  void Copy(Place from, Place to, int x, int y, int width, int height) const {
    const std::size_t length = static_cast<std::size_t>(width) * static_cast<std::size_t>(pixelBytes_);
    for (int row = y; row < y + height; ++row) {
      std::memcpy(At(to.x + x, to.y + row), At(from.x + x, from.y + row), length);
    }
  }
};

namespace {

using Buffer = SlidingRows::Buffer;

void ReleaseView(void* info) { delete static_cast<std::shared_ptr<Buffer>*>(info); }

// The image at place in the buffer, shaped as like; the view keeps the buffer alive.
QImage View(const std::shared_ptr<Buffer>& buffer, Buffer::Place place, const QImage& like) {
  QImage view(buffer->At(place.x, place.y), like.width(), like.height(), buffer->bytesPerLine_, like.format(),
              ReleaseView, new std::shared_ptr<Buffer>(buffer));
  view.setDevicePixelRatio(like.devicePixelRatio());
  view.setDotsPerMeterX(like.dotsPerMeterX());
  view.setDotsPerMeterY(like.dotsPerMeterY());
  return view;
}

}  // namespace

bool SlidingRows::Shift(QImage& image, int dx, int dy) {
  const int width = image.width();
  const int height = image.height();
  // Spare rows: a quarter of the height each side. Spare columns about as many pixels: an eighth
  // of the width each side, and only where a view moved sideways stays aligned for Qt.
  const int spareRows = std::max(height / 4, 16);
  const int spareColumns = image.depth() == 32 ? std::max(width / 8, 16) : 0;
  if (image.isNull() || image.colorCount() != 0 || image.depth() % 8 != 0 || (dx == 0 && dy == 0) ||
      std::abs(dy) > spareRows || std::abs(dy) >= height || std::abs(dx) > spareColumns || std::abs(dx) >= width) {
    return false;
  }
  // The pixels are written behind Qt's back: a copy sharing them would change too.
  if (!image.isDetached()) return false;
  std::shared_ptr<Buffer> buffer = buffer_.lock();
  std::optional<Buffer::Place> found = buffer ? buffer->PlaceOf(image) : std::nullopt;
  const Buffer::Place middle{spareColumns, spareRows};
  if (!found) {
    buffer = std::make_shared<Buffer>();
    buffer->width_ = width;
    buffer->height_ = height;
    buffer->pixelBytes_ = image.depth() / 8;
    buffer->spareRows_ = spareRows;
    buffer->spareColumns_ = spareColumns;
    buffer->bytesPerLine_ = image.bytesPerLine() + static_cast<qsizetype>(2 * spareColumns * buffer->pixelBytes_);
    buffer->bytes_ = std::make_unique_for_overwrite<uchar[]>(buffer->Size());
    for (int y = 0; y < height; ++y) {
      std::memcpy(buffer->At(middle.x, middle.y + y), image.constScanLine(y), static_cast<std::size_t>(image.bytesPerLine()));
    }
    found = middle;
    buffer_ = buffer;
  }
  Buffer::Place at = *found;
  Buffer::Place next{at.x - dx, at.y - dy};
  if (next.x < 0 || next.x > 2 * spareColumns || next.y < 0 || next.y > 2 * spareRows) {
    // Out of spare on this side: the view goes back to the middle first, in one move of the
    // block from its first pixel to its last (what lies between its rows is spare).
    const std::size_t block = static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(buffer->bytesPerLine_) +
                              static_cast<std::size_t>(width) * static_cast<std::size_t>(buffer->pixelBytes_);
    std::memmove(buffer->At(middle.x, middle.y), buffer->At(at.x, at.y), block);
    at = middle;
    next = {at.x - dx, at.y - dy};
  }
  // The pixels uncovered keep what they held: the rows, then the columns of the rows left.
  const int keptTop = std::max(dy, 0);
  const int keptBottom = height + std::min(dy, 0);
  if (dy > 0) buffer->Copy(at, next, 0, 0, width, dy);
  if (dy < 0) buffer->Copy(at, next, 0, keptBottom, width, -dy);
  if (dx > 0) buffer->Copy(at, next, 0, keptTop, dx, keptBottom - keptTop);
  if (dx < 0) buffer->Copy(at, next, width + dx, keptTop, -dx, keptBottom - keptTop);
  image = View(buffer, next, image);
  return true;
}

}  // namespace platform
