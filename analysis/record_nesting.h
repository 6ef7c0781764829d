#pragma once
// FRecordNesting: the depth of nested record formats followed on this thread. A format read
// from a file may name itself as a nested record; the walk gives up past 8 levels.
class FRecordNesting {
 public:
  FRecordNesting() { ++depth_; }
  ~FRecordNesting() { --depth_; }
  FRecordNesting(const FRecordNesting&) = delete;
  FRecordNesting& operator=(const FRecordNesting&) = delete;

  bool IsTooDeep() const { return depth_ > 9; }

 private:
  static inline thread_local int depth_ = 0;
};
