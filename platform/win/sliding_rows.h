#pragma once
// A window's backing image that scrolls up and down without moving its pixels: the image is a
// view into a taller buffer, and a scroll moves the view. A full-window vertical scroll then
// copies only the rows it uncovers instead of the whole image.
#include <memory>

class QImage;

namespace platform {

class SlidingRows {
 public:
  // Moves the whole rows of image by dy as a move of rows inside it would: row y takes what row
  // y - dy held, and the rows uncovered keep what they held. False, with the image untouched,
  // when this cannot be done by moving the view (a copy of the image is held elsewhere, or dy
  // is beyond the spare rows); the caller then moves the rows itself.
  bool Shift(QImage& image, int dy);

  struct Buffer;

 private:
  std::weak_ptr<Buffer> buffer_;  // kept alive by the views of it
};

}  // namespace platform
