/*
 * Keeps decoded images in a list ordered by last use, found by a linear search for the piece's
 * address. A hit moves to the front and a miss is decoded and put there, so the drawing always
 * takes the front entry. One mutex is held through decoding and drawing, so no other thread can
 * evict the image in use.
 */
#include "charts/decoded_tile_cache.h"

#include "graphics/image.h"

struct FDecodedTileCache::Entry {
  // Only compared, never followed. A piece must be forgotten before its address is reused or its
  // data changes, or the old image is drawn.
  const void* piece;
  std::unique_ptr<FImage> image;
  std::size_t pixels;
};

FDecodedTileCache::FDecodedTileCache(std::size_t pixelBudget) : budget_(pixelBudget) {}

FDecodedTileCache::~FDecodedTileCache() = default;

int FDecodedTileCache::DrawKeyed(const void* piece, const void* data, std::size_t length, const CString& name,
                                  CDC* dc, const FRect& source, const FRect& destination) {
  std::lock_guard lock(mutex_);
  auto found = entries_.begin();
  while (found != entries_.end() && found->piece != piece) ++found;
  if (found != entries_.end()) {
    entries_.splice(entries_.begin(), entries_, found);
  } else {
    auto image = std::make_unique<FImage>(data, length, name);
    // A failed decode is not stored, so the next draw tries again.
    if (!image->GetBitmap() || image->GetWidth() <= 0) return 0;
    const std::size_t pixels = static_cast<std::size_t>(image->GetWidth()) * static_cast<std::size_t>(image->GetHeight());
    entries_.push_front(Entry{piece, std::move(image), pixels});
    pixels_ += pixels;
    // The newest entry stays even when it alone exceeds the budget, since it is drawn below.
    while (pixels_ > budget_ && entries_.size() > 1) {
      pixels_ -= entries_.back().pixels;
      entries_.pop_back();
    }
  }
  return entries_.front().image->DrawSectionKeyed(dc, source, destination);
}

void FDecodedTileCache::Forget(const void* piece) {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->piece != piece) continue;
    pixels_ -= it->pixels;
    entries_.erase(it);
    return;
  }
}

void FDecodedTileCache::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  pixels_ = 0;
}

std::size_t FDecodedTileCache::GetCount() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}
