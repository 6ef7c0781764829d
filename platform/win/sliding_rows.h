#pragma once
// A window's backing image that scrolls without moving its pixels: the image is a view into a
// larger buffer, with spare rows above and below and spare columns left and right, and a scroll
// moves the view. A full-window scroll then copies only the rows and columns it uncovers instead
// of the whole image.
#include <memory>

class QImage;

namespace platform {

class SlidingRows {
 public:
  // Moves the pixels of image by (dx, dy) as a move of rows inside it would: pixel (x, y) takes
  // what (x - dx, y - dy) held, and the pixels uncovered keep what they held. False, with the
  // image untouched, when this cannot be done by moving the view (a copy of the image is held
  // elsewhere, or a step is beyond the spare rows or columns); the caller then moves the rows
  // itself.
  bool Shift(QImage& image, int dx, int dy);

  struct Buffer;

 private:
  std::weak_ptr<Buffer> buffer_;  // kept alive by the views of it
};

}  // namespace platform
