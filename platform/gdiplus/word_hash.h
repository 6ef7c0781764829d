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
  std::uint64_t lanes[4] = {kStart, kStart ^ 1, kStart ^ 2, kStart ^ 3};
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 4 <= words; i += 4) {
    std::uint64_t four[4];
    std::memcpy(four, bytes + i * 8, sizeof four);
    for (int k = 0; k < 4; ++k) lanes[k] = (lanes[k] ^ four[k]) * kPrime;
  }
  for (; i < words; ++i) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i * 8, sizeof word);
    lanes[i % 4] = (lanes[i % 4] ^ word) * kPrime;
  }
  return (((lanes[0] * kPrime) ^ lanes[1]) * kPrime ^ lanes[2]) * kPrime ^ lanes[3];
}

}  // namespace platform::gdiplus
