#pragma once
// FMergeFootprint: what the border merge of a command list (FCommandList::MergeFlags) can
// touch, taken before it runs: the boxes of its lines and of its arcs, widened beyond anything
// a merge's cuts move (the pieces stay on their command within the merge's tolerance), and its
// outline as bytes, so that a pass over many outlines can tell an exact repeat.
#include <string>
#include <vector>

class FCommandList;

// Outlines digitised apart still share a border within this.
inline constexpr double kBorderMergeTolerance = 60.0;

class FMergeFootprint {
 public:
  explicit FMergeFootprint(const FCommandList& list);

  // Neither lines nor arcs: a merge with it changes nothing.
  bool IsEmpty() const { return lines_.empty() && arcs_.empty(); }
  // False when no line of one meets a line of the other and no arc an arc: the merge of the
  // two changes nothing.
  bool MayShareWith(const FMergeFootprint& other) const;
  // The commands' types and geometry (flags left out): equal for the same outline drawn alike.
  const std::string& GetOutline() const { return outline_; }

 private:
  struct Box {
    double left, bottom, right, top;
    bool Meets(const Box& o) const { return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top; }
  };
  static bool AnyMeet(const std::vector<Box>& ones, const std::vector<Box>& others);

  std::vector<Box> lines_;
  std::vector<Box> arcs_;
  std::string outline_;
};
