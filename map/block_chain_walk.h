#pragma once
// A walk along a chain of blocks each of which begins with the 8-byte link to the next. Every
// link must lie inside the file, hold at least its own 8 bytes and lead to a block not met
// before, so that a damaged file ends the walk instead of looping or reading past its end.
// Walked through bytes read ahead, a block's buffer views them in place.
#include "drawing/visited_positions.h"
#include "foundation/block_header.h"

class FBinaryFile;
class FBuffer;
class FReadAhead;

class FBlockChainWalk {
 public:
  enum Step { kEnd, kLoaded, kReadFailed, kBadLink };

  FBlockChainWalk(FBinaryFile* file, const FBlockHeader32& head) : file_(file), link_(head) {}
  FBlockChainWalk(FReadAhead& bytes, const FBlockHeader32& head);

  // Reads the next block whole into the buffer, its position behind the block's own link,
  // which becomes the link followed next.
  Step Next(FBuffer& buffer);
  const FBlockHeader32& GetLink() const { return link_; }

 private:
  FBinaryFile* file_;
  FReadAhead* bytes_ = nullptr;
  FBlockHeader32 link_;
  FVisitedPositions visited_;
};
