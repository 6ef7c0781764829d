/*
 * Holds one image together with the key it was drawn from, and finds it again only for an equal
 * key.
 */
#include "airspace_ui/kept_notam_margins.h"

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

std::unique_ptr<FAlphaImage> FKeptNotamMargins::Release() {
  key_ = Key{};
  // Moving the pointer out leaves image_ null, so a later Find gives null.
  return std::move(image_);
}

void FKeptNotamMargins::Clear() {
  key_ = Key{};
  image_.reset();
}
