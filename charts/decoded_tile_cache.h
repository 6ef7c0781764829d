#pragma once
// FDecodedTileCache: the decoded images of a chart's JPEG tile pieces, most recently drawn
// first, within a budget of pixels. Decoding dominates drawing a view, and a view redrawn shows
// the same pieces. The pieces' heap buffers keep their own states and eviction: this only spares
// the decoder. Safe from the drawing and user-interface threads.
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>

#include "foundation/rect.h"

class CDC;
class FImage;

class FDecodedTileCache {
 public:
  explicit FDecodedTileCache(std::size_t pixelBudget);
  ~FDecodedTileCache();
  FDecodedTileCache(const FDecodedTileCache&) = delete;
  FDecodedTileCache& operator=(const FDecodedTileCache&) = delete;

  // The piece's image (decoded from the data when not held) drawn keyed; the result of the
  // drawing, 0 when the data does not decode.
  int DrawKeyed(const void* piece, const void* data, std::size_t length, const CString& name, CDC* dc,
                const FRect& source, const FRect& destination);
  void Forget(const void* piece);
  void Clear();
  std::size_t GetCount() const;

 private:
  struct Entry;
  mutable std::mutex mutex_;
  std::list<Entry> entries_;
  std::size_t budget_;
  std::size_t pixels_ = 0;
};
