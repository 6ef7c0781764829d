#pragma once
// FLastMade: the last value made, kept beside what it was made from, for work a program repeats
// with the same input many times (every import's texts). Held per thread by its user; the value
// is made again whenever the input differs, so it never goes stale.
#include <utility>

template <class From, class Value>
class FLastMade {
 public:
  // The value for from: make() when from is not the one it was last made for.
  template <class Make>
  const Value& Get(const From& from, Make&& make) {
    if (!made_ || !(from == from_)) {
      value_ = std::forward<Make>(make)();
      from_ = from;
      made_ = true;
    }
    return value_;
  }

 private:
  bool made_ = false;
  From from_{};
  Value value_{};
};
