#pragma once
// FKeptNotamMargins: the airspace layer's NOTAM margins as the alpha image of its last redraw,
// kept while nothing they are drawn from changes: a redraw of the same view then tints the
// kept image instead of stroking thousands of bands into a new one.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/rect.h"

class FAlphaImage;

class FKeptNotamMargins {
 public:
  // What the image was drawn from: the layer's preparation (0 serves no redraw), the view's
  // pixels it covers, and for each NOTAM in turn its feature, band width, pixel rectangle and
  // the command lists of its shape (address, count and first command).
  struct Key {
    std::uint64_t preparation = 0;
    FRect area;
    std::vector<std::uintptr_t> notams;
    bool operator==(const Key& other) const { return preparation == other.preparation && area == other.area && notams == other.notams; }
  };

  FKeptNotamMargins();
  ~FKeptNotamMargins();
  FKeptNotamMargins(const FKeptNotamMargins&) = delete;
  FKeptNotamMargins& operator=(const FKeptNotamMargins&) = delete;

  // The image kept for the key, else null.
  const FAlphaImage* Find(const Key& key) const;
  void Keep(Key key, std::unique_ptr<FAlphaImage> image);
  // The kept image handed over (null without one), nothing kept any more: a redraw of a new
  // view draws into it, when large enough, rather than into a new map-sized image.
  std::unique_ptr<FAlphaImage> Release();
  void Clear();

 private:
  Key key_;
  std::unique_ptr<FAlphaImage> image_;
};
