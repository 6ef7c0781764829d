#pragma once
// FEngineNoise: the engine-noise value of every fix of a flight, as the recorder gave it.
#include <vector>

#include "platform/core/types.h"

class CFlight;

class FEngineNoise {
 public:
  explicit FEngineNoise(CFlight* flight) : flight_(flight) {}

  CFlight* GetFlight() const { return flight_; }
  void Append(int value) { values_.push_back(value); }
  int GetCount() const { return static_cast<int>(values_.size()); }
  // 0 outside the values.
  int GetValue(int i) const { return i >= 0 && i < GetCount() ? values_[static_cast<size_t>(i)] : 0; }

 private:
  CFlight* flight_;
  std::vector<int> values_;
};
