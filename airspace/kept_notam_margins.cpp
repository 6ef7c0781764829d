/*
 * Holds a single image with the key it was made for; Find hands it out only for an equal key whose
 * preparation is not 0.
 */
#include "airspace/kept_notam_margins.h"

#include <utility>

#include "graphics/alpha_image.h"

FKeptNotamMargins::FKeptNotamMargins() = default;
FKeptNotamMargins::~FKeptNotamMargins() = default;

const FAlphaImage* FKeptNotamMargins::Find(const Key& key) const {
  return image_ && key.preparation != 0 && key == key_ ? image_.get() : nullptr;
}

void FKeptNotamMargins::Keep(Key key, std::unique_ptr<FAlphaImage> image) {
  key_ = std::move(key);
  image_ = std::move(image);
}

void FKeptNotamMargins::Clear() {
  key_ = Key{};
  image_.reset();
}
