#pragma once
// A hash of 64-bit words (points by their coordinates' bits) for finding kept work again, in
// four chains side by side: a long track's points then cost a multiply's throughput, not a
// chain of its latency.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::gdiplus {

inline std::uint64_t HashWords(const void* data, std::size_t words) {
  constexpr std::uint64_t kPrime = 1099511628211u;
  constexpr std::uint64_t kStart = 1469598103934665603u;
  // The lanes as plain locals: held in an array, the compiler kept them in memory.
  std::uint64_t lane0 = kStart, lane1 = kStart ^ 1, lane2 = kStart ^ 2, lane3 = kStart ^ 3;
  const auto* bytes = static_cast<const unsigned char*>(data);
  auto word = [&](std::size_t i) {
    std::uint64_t value;
    std::memcpy(&value, bytes + i * 8, sizeof value);
    return value;
  };
  std::size_t i = 0;
  for (; i + 4 <= words; i += 4) {
    lane0 = (lane0 ^ word(i)) * kPrime;
    lane1 = (lane1 ^ word(i + 1)) * kPrime;
    lane2 = (lane2 ^ word(i + 2)) * kPrime;
    lane3 = (lane3 ^ word(i + 3)) * kPrime;
  }
  if (i < words) lane0 = (lane0 ^ word(i++)) * kPrime;
  if (i < words) lane1 = (lane1 ^ word(i++)) * kPrime;
  if (i < words) lane2 = (lane2 ^ word(i++)) * kPrime;
  return (((lane0 * kPrime) ^ lane1) * kPrime ^ lane2) * kPrime ^ lane3;
}

}  // namespace platform::gdiplus
