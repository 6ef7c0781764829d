#pragma once
// FRepeatedLine: the last line of a kind kept to tell whether the next one repeats it. Every fix
// of a long flight passes here, and consecutive fixes differ within their first sixteen
// characters (the time), so a line of recorder length is compared and kept sixteen bytes at a
// time in place, without the library's calls; a longer one goes through a string.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

class FRepeatedLine {
 public:
  // Whether line is the same as the last one given (at first, the empty line); when it is not,
  // it becomes the last one.
  bool Repeats(std::string_view line) {
    if (line.size() == size_ && Same(line)) return true;
    Keep(line);
    return false;
  }

 private:
  static constexpr std::size_t kChunk = 16;
  static constexpr std::size_t kShortest = kChunk;
  static constexpr std::size_t kLongest = 4 * kChunk;

  static bool InPlace(std::size_t size) { return size >= kShortest && size <= kLongest; }

#ifdef __SSE2__
  static __m128i Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
  static bool SameChunk(const char* a, const char* b) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(Load(a), Load(b))) == 0xFFFF;
  }
  static void CopyChunk(char* to, const char* from) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), Load(from));
  }
#else
  static bool SameChunk(const char* a, const char* b) { return std::memcmp(a, b, kChunk) == 0; }
  static void CopyChunk(char* to, const char* from) { std::memcpy(to, from, kChunk); }
#endif

  // Sizes equal. The last chunk is taken where the line ends, over bytes already compared.
  bool Same(std::string_view line) const {
    if (!InPlace(size_)) return line.empty() || std::memcmp(line.data(), long_.data(), size_) == 0;
    const char* text = line.data();
    if (!SameChunk(text, short_)) return false;
    for (std::size_t at = kChunk; at + kChunk < size_; at += kChunk) {
      if (!SameChunk(text + at, short_ + at)) return false;
    }
    return SameChunk(text + size_ - kChunk, short_ + size_ - kChunk);
  }

  void Keep(std::string_view line) {
    // The size from the line, not the member: the copies' stores would make it be read again.
    const std::size_t size = line.size();
    size_ = size;
    if (!InPlace(size)) {
      long_.assign(line);
      return;
    }
    const char* text = line.data();
    for (std::size_t at = 0; at + kChunk < size; at += kChunk) CopyChunk(short_ + at, text + at);
    CopyChunk(short_ + size - kChunk, text + size - kChunk);
  }

  std::size_t size_ = 0;
  char short_[kLongest] = {};
  std::string long_;
};
